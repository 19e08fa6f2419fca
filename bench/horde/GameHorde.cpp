// The horde scenes through the game's own code (variant=game): the mob templates with `Mob`,
// `MobMovement`, `PlayerDetector` and `MobAnim`, handed out by the game's `PoolManager`; the
// hero template with its six launchers at their highest upgrade; the attack, effect and orb
// pools of `PlayerAttackPoolManager` as the level scene defines them; a run started through
// `GameManager`. The bench keeps only the scene's own rules: the ground, the hero's path, where
// mobs are set out and set out again (bench/README.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "../AllocationCount.h"
#include "GameScene.h"
#include "HordeScene.h"
#include "Measure.h"
#include "Variants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TemplateLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenSettings.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Core/GameManager.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobMovement.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PoolManager.h"

using namespace engine;
using MobType = LevelPlatformHolder::Step::MobType;

namespace horde {
namespace {

// The melee kinds, set out in turn (mob i is of kind i % 5). The one-eyed mob stays out: it
// stands off at 9 units and throws meteors, which is not the scene's chase-and-strike.
struct Kind {
    MobType type;
    const char* templatePath;
};
constexpr Kind kKinds[] = {{MobType::Treant, "templates/mobs/Treant"},
                           {MobType::Spider, "templates/mobs/Spider"},
                           {MobType::WereRat, "templates/mobs/WereRat"},
                           {MobType::Orc, "templates/mobs/Orc"},
                           {MobType::Hand, "templates/mobs/Hand"}};
constexpr int kKindCount = int(std::size(kKinds));
constexpr int kProjectiles = 3;  // per volley, for every launcher that fires projectiles

// Sets the mobs out, sets killed ones out again, steers the hero along the scene's path.
class HordeDirector : public Behaviour {
public:
    GameScene* scene = nullptr;

    void OnEnable() override { Mob::Death.Add(this, &HordeDirector::OnMobDeath); }
    void OnDisable() override { Mob::Death.Remove(this, &HordeDirector::OnMobDeath); }
    void Start() override {
        // The pools made their mobs at their own Start, just before this one.
        for (const PoolManager::Pool& pool : PoolManager::I->pools)
            for (const auto& mob : pool.pooledObjects) {
                kindOf[mob->gameObject()] = pool.mobType;
                scene->mobs.push_back(static_cast<Mob*>(mob.Get()));
            }
        UpgradeLaunchers();
        for (int i = 0; i < scene->n; ++i) SetOut(kKinds[i % kKindCount].type, place.Start(i));
    }
    void Update() override {
        // Killed mobs are set out again the frame after their death, as a fresh hand-out.
        for (MobType type : killed) SetOut(type, place.Respawn(scene->hero->position()));
        killed.clear();
        scene->heroBody->SetVelocity(path.Velocity(scene->hero->position(), Time::deltaTime()));
        scene->hero->SetRotation(glm::angleAxis(path.heading(), glm::vec3(0, 1, 0)));
    }

    Placement place;
    HeroPath path{kHeroStart};
    std::unordered_map<const GameObject*, MobType> kindOf;  // filled when the pools are made
    std::vector<MobType> killed;                            // in the steps since the last frame
    long long kills = 0;

private:
    void OnMobDeath(GameObject* mob) {
        ++kills;
        if (auto it = kindOf.find(mob); it != kindOf.end()) killed.push_back(it->second);
    }
    void SetOut(MobType type, const glm::vec3& at) {
        // The game's pool hands its mobs out in turn, whatever their state; the scene sets out
        // a mob out of play (never used, or dead and back in its pool), so its ring is first
        // turned past the mobs still in play. A long run then needs only as many spare mobs as
        // are dying at once, not one for every kill.
        for (PoolManager::Pool& pool : PoolManager::I->pools) {
            if (pool.mobType != type) continue;
            auto& ring = pool.pooledObjects;
            const auto out = std::find_if(ring.begin(), ring.end(), [](const auto& m) {
                return m && !m->gameObject()->activeSelf();
            });
            if (out != ring.end()) std::rotate(ring.begin(), out, ring.end());
            break;
        }
        auto* mob = static_cast<Mob*>(PoolManager::I->GetMob(type));
        mob->transform()->SetPosition(at);
        if (place.ring) mob->movement()->ChasePlayer(scene->hero);
    }
    // As the abilities system takes an ability and then every upgrade its cards offer: the
    // unlock, then the steps up to MaxLevel. The projectile launchers then fire three a volley.
    void UpgradeLaunchers() {
        for (AbilityBase* ability : scene->activeAbilities) {
            ability->OnActivated();
            while (ability->level < ability->MaxLevel) ability->OnUpgraded();
        }
        for (PlayerAttack* launcher : scene->launchers)
            if (launcher->attackStyle != AttackStyles::ChainLightning &&
                launcher->attackStyle != AttackStyles::Nova)
                launcher->projectileCount = kProjectiles;
    }
};

// An object of the level scene made from the scene's own entry for it (the run's manager with
// its settings, the attack pools with their definition).
GameObject* FromLevelScene(const char* name) {
    const std::string file = "scenes/" + std::string(GameManager::kLevelSceneName) + ".json";
    const nlohmann::json scene = ReadJsonFile(Assets::Root() / file, Assets::DisplayName(file));
    for (const nlohmann::json& object : scene.at("objects")) {
        if (object.value("name", "") != name) continue;
        const std::string path = "scenes/" + std::string(GameManager::kLevelSceneName) + "/" + name;
        return Instantiate(
            Prefab{TemplateLoader::LoadTemplate(object, path, Assets::DisplayName(file)), path});
    }
    std::fprintf(stderr, "horde: no object \"%s\" in %s\n", name, file.c_str());
    std::exit(2);
}

}  // namespace

int SpareMobs(int n) {
    // A killed mob is out of play for the two seconds of its death, then back in its pool: a
    // spare for each mob dying at once. The launchers kill about one mob a frame at ring-2000
    // (120 dying at once, up to a third of them of the frailest kind); 32 a kind and a tenth
    // of N hold that with room to spare (a hand-out that meets a mob in play is reported).
    return kKindCount * 32 + n / 2;
}

void BuildGameScene(GameScene& scene, int n, bool ring, int spare) {
    scene.n = n;
    Scene& world = Runtime::Current().scene();
    world.BeginConstruction();

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f * kGroundSize.y, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize(kGroundSize);

    // The level's tween capacity is the level's fights'; a horde's labels need more: each mob
    // hit keeps its label's fades, and a gravity ball starts a one-second shake on every mob in
    // its field each step. Two records a mob hold the fades of every mob and most shakes; past
    // them the fixed pool completes its oldest tweens for new ones, so no run grows it.
    auto* tweens = FromLevelScene("GameManager")->GetComponent<TweenSettings>();
    tweens->capacity = std::max(tweens->capacity, 2 * n);
    FromLevelScene("PlayerAttackPoolManager");

    GameObject* hero = Instantiate(Assets::LoadTemplate("templates/Hero"), kHeroStart);
    scene.hero = hero->transform();
    scene.heroBody = hero->GetComponent<Rigidbody>();
    PlayerController* controller = hero->GetComponent<PlayerController>();
    controller->isShieldActive = true;  // strikes land and are counted; the hero lives on
    // No steering target: the director moves the hero along the scene's path instead.
    controller->targetPosition = nullptr;
    hero->GetComponentsInChildren<AbilityBase>(scene.activeAbilities, true);
    std::erase_if(scene.activeAbilities, [](AbilityBase* a) { return !a->isAnActiveAbility; });
    hero->GetComponentsInChildren<PlayerAttack>(scene.launchers, true);

    auto* pools = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    const int perKind = (n + kKindCount - 1) / kKindCount;
    for (const Kind& kind : kKinds) {
        PoolManager::Pool pool;
        pool.mobType = kind.type;
        pool.objectTemplate = Assets::LoadTemplate(kind.templatePath);
        pool.poolSize = perKind + (spare + kKindCount - 1) / kKindCount;
        pools->pools.push_back(std::move(pool));
    }
    auto* director = GameObject::Create("HordeDirector")->AddComponent<HordeDirector>();
    director->scene = &scene;
    director->place.ring = ring;
    director->killed.reserve(std::size_t(n));
    scene.director = director;
    world.EndConstruction();

    // The pools make their mobs at their Start, in the first frame; the director, made after
    // them, sets the mobs out at its own Start.
    GameManager::PrepareScene();
    GameManager::OnGameStarted();
}

double RunGame(bool ring, int n, const Options& o) {
    Runtime rt;
    // The game's own draws (a label's shake, an effect's spread) from the same seed in every
    // run, whatever ran before it in this process.
    engine::Random::InitState(kSeed);
    GameScene scene;
    const long long heapBefore = bench::LiveBytes();
    BuildGameScene(scene, n, ring, SpareMobs(n));
    const auto* director = static_cast<const HordeDirector*>(scene.director);
    Run run;
    run.ring = ring;
    run.n = n;
    run.variant = "game";
    run.counters = [&] {
        Counters c;
        for (const PlayerAttack* launcher : scene.launchers) c.shots += launcher->shotsFired();
        for (const Mob* mob : scene.mobs) c.strikes += mob->strikesLanded();
        c.kills = director->kills;
        return c;
    };
    run.awake = [&] {
        int awake = 0;
        for (const Mob* mob : scene.mobs)
            awake += mob->gameObject()->activeSelf() && !mob->isDead() &&
                     mob->movement()->state() != MobMovement::State::Waiting;
        return awake;
    };
    const double mean = MeasureAndPrint(rt, run, o);
    PrintPerMob(run, mean, bench::LiveBytes() - heapBefore, scene.mobs.size());
    int inPlay = 0;
    for (const Mob* mob : scene.mobs) inPlay += mob->handOutsInPlay();
    if (inPlay > 0)
        std::fprintf(stderr, "horde: %d hand-outs took a mob still in play (pools too small)\n",
                     inPlay);
    return mean;
}

}  // namespace horde
