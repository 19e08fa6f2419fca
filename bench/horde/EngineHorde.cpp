// The horde scenes with the engine's bodies alone (variant=engine): the behaviours below drive
// plain Rigidbody, collider and trigger components on the game's layers, paired by the game's
// layer matrix (assets/settings/physics.json).
//
// The mobs are crowd bodies (Rigidbody "crowd"), as the game's mob templates have them, moved
// by MovePosition as the game's MobMovement moves them. For comparison:
//   horde --dynamic       mobs as plain dynamic bodies driven by their velocity (Bullet keeps
//                         them apart): variant=engine-dynamic
//   horde --kinematic     mobs as kinematic bodies moved by MovePosition: they then pass
//                         through one another (nothing separates them): variant=engine-kinematic
#include <algorithm>
#include <cmath>
#include <vector>

#include "../AllocationCount.h"
#include "HordeScene.h"
#include "Measure.h"
#include "Variants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace horde {
namespace {

// -- this variant's numbers -----------------------------------------------------------------

constexpr float kMobSpeed = 2.0f, kMobReach = 1.5f, kStrikeEvery = 1.0f;
constexpr int kMobHealth = 30;
constexpr float kDetectRadius = 6.0f;
constexpr int kLaunchers = 6, kShotsPerVolley = 3, kPoolSize = 300;
constexpr float kRange = 8.0f, kCooldown = 1.0f, kVolleyGap = 0.2f;
constexpr float kShotSpeed = 10.0f, kShotLife = 3.0f, kShotRadius = 0.25f;
constexpr int kShotDamage = 10;
constexpr glm::vec3 kParked{0.0f, -1000.0f, 0.0f};  // where free shots wait

Counters g_count;

class Mob;
class Shot;

enum class BodyKind { Crowd, Dynamic, Kinematic };
const char* VariantName(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic:
            return "engine-dynamic";
        case BodyKind::Kinematic:
            return "engine-kinematic";
        case BodyKind::Crowd:
            break;
    }
    return "engine";
}

// The run's shared state: the hero, the shot pool, the respawn rule.
struct Horde {
    BodyKind body = BodyKind::Crowd;
    Transform* hero = nullptr;
    std::vector<Shot*> freeShots;
    std::vector<Mob*> mobs;
    std::vector<Mob*> dying;  // killed in this step, placed again at the next frame
    Placement place;
};
Horde* g_horde = nullptr;

// -- the hero -------------------------------------------------------------------------------

// The hero's and the mobs' bodies do not turn (their rotation is locked): what faces where it
// goes is a child of theirs with nothing on it, turned about +y, as the Godot peer does it.
void Face(Transform* visual, float heading) {
    visual->SetLocalRotation(glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
}

class Hero : public Behaviour {
public:
    Rigidbody* rb = nullptr;
    Transform* visual = nullptr;
    HeroPath path{kHeroStart};

    void Awake() override { rb = GetComponent<Rigidbody>(); }
    void Update() override {
        rb->SetVelocity(path.Velocity(transform()->position(), Time::deltaTime()));
        Face(visual, path.heading());
    }
};

// -- mobs -----------------------------------------------------------------------------------

class Mob : public Behaviour {
public:
    Rigidbody* rb = nullptr;
    Transform* visual = nullptr;
    int health = kMobHealth;
    bool awake = false;
    float strikeTimer = 0.0f;

    void Awake() override { rb = GetComponent<Rigidbody>(); }
    void Update() override {
        if (!awake || health <= 0) return;
        const glm::vec3 to = Flat(g_horde->hero->position() - transform()->position());
        const float distance = glm::length(to);
        if (distance > 1e-4f) Face(visual, std::atan2(to.x, to.z));  // faces the hero
        if (distance > kMobReach) {
            const glm::vec3 velocity = to * (kMobSpeed / distance);
            if (g_horde->body == BodyKind::Dynamic)
                rb->SetVelocity(velocity);
            else
                rb->MovePosition(rb->position() + velocity * Time::deltaTime());
            strikeTimer = 0.0f;
            return;
        }
        if (g_horde->body == BodyKind::Dynamic) rb->SetVelocity(glm::vec3(0.0f));
        strikeTimer -= Time::deltaTime();
        if (strikeTimer <= 0.0f) {
            ++g_count.strikes;
            strikeTimer = kStrikeEvery;
        }
    }
    // A hit; false when the mob was already dead (the shot is used up all the same).
    bool TakeHit(int damage) {
        if (health <= 0) return false;
        health -= damage;
        if (health <= 0) {
            ++g_count.kills;
            g_horde->dying.push_back(this);
        }
        return true;
    }
    void Respawn() {
        rb->SetPosition(g_horde->place.Respawn(g_horde->hero->position()));
        rb->SetVelocity(glm::vec3(0.0f));
        health = kMobHealth;
        awake = g_horde->place.ring;
        strikeTimer = 0.0f;
    }
};

// A mob's detection sphere: the hero coming in wakes it.
class Detector : public Behaviour {
public:
    Mob* mob = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (other.transform() == g_horde->hero) mob->awake = true;
    }
};

// -- attacks --------------------------------------------------------------------------------

class Shot : public Behaviour {
public:
    glm::vec3 velocity{0.0f};
    float life = 0.0f;
    bool flying = false;

    void Launch(const glm::vec3& from, const glm::vec3& to) {
        transform()->SetPosition(from);
        const glm::vec3 d = to - from;
        const float length = glm::length(d);
        velocity = length > 1e-4f ? d * (kShotSpeed / length) : glm::vec3(0, 0, kShotSpeed);
        life = kShotLife;
        flying = true;
        ++g_count.shots;
    }
    void Update() override {
        if (!flying) return;
        life -= Time::deltaTime();
        if (life <= 0.0f) return Park();
        transform()->SetPosition(transform()->position() + velocity * Time::deltaTime());
    }
    void OnTriggerEnter(Collider& other) override {
        if (!flying) return;
        if (Mob* mob = other.GetComponent<Mob>()) {
            mob->TakeHit(kShotDamage);
            Park();
        }
    }
    void Park() {
        flying = false;
        transform()->SetPosition(kParked);
        g_horde->freeShots.push_back(this);
    }
};

// A launcher on the hero: keeps the mobs in its range, fires volleys at the nearest.
class Launcher : public Behaviour {
public:
    std::vector<Mob*> inRange;
    Mob* volley[kShotsPerVolley] = {};
    int volleyLeft = 0, volleyNext = 0;
    float cooldown = 0.0f, gap = 0.0f;

    void Awake() override { inRange.reserve(4096); }
    void OnTriggerEnter(Collider& other) override {
        if (Mob* mob = other.GetComponent<Mob>()) inRange.push_back(mob);
    }
    void OnTriggerExit(Collider& other) override {
        if (Mob* mob = other.GetComponent<Mob>()) std::erase(inRange, mob);
    }
    void Update() override {
        const float dt = Time::deltaTime();
        std::erase_if(inRange, [](Mob* m) { return m->health <= 0; });  // removed on death
        if (volleyLeft > 0) {
            gap -= dt;
            if (gap <= 0.0f) FireNext();
            return;
        }
        cooldown -= dt;
        if (cooldown > 0.0f || inRange.empty()) return;
        const glm::vec3 from = transform()->position();
        const auto nearer = [&](Mob* a, Mob* b) {
            return glm::length(a->transform()->position() - from) <
                   glm::length(b->transform()->position() - from);
        };
        const int count = std::min<int>(kShotsPerVolley, int(inRange.size()));
        std::partial_sort(inRange.begin(), inRange.begin() + count, inRange.end(), nearer);
        for (int i = 0; i < count; ++i) volley[i] = inRange[std::size_t(i)];
        volleyLeft = count;
        volleyNext = 0;
        FireNext();
        cooldown = kCooldown;
    }
    void FireNext() {
        Mob* target = volley[volleyNext++];
        --volleyLeft;
        gap = kVolleyGap;
        if (g_horde->freeShots.empty() || target->health <= 0) return;
        Shot* shot = g_horde->freeShots.back();
        g_horde->freeShots.pop_back();
        shot->Launch(transform()->position(),
                     target->transform()->position() + glm::vec3(0, 0.9f, 0));
    }
};

// Places the mobs killed during the last steps, once per frame before anyone else runs.
class Reaper : public Behaviour {
public:
    void Update() override {
        for (Mob* mob : g_horde->dying) mob->Respawn();
        g_horde->dying.clear();
    }
};

// -- building the scene ---------------------------------------------------------------------

Rigidbody* UprightBody(GameObject* go) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);
    rb->SetFreezeRotation(true);
    return rb;
}

CapsuleCollider* Capsule(GameObject* go, float radius, float height) {
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetCenter({0.0f, height * 0.5f, 0.0f});
    return c;
}

SphereCollider* TriggerSphere(GameObject* go, float radius, const glm::vec3& centre) {
    auto* c = go->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetCenter(centre);
    c->SetIsTrigger(true);
    return c;
}

GameObject* Child(GameObject* parent, const char* name, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

void Build(Horde& horde, int n) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f * kGroundSize.y, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize(kGroundSize);
    GameObject::Create("Reaper")->AddComponent<Reaper>();

    GameObject* hero = GameObject::Create("Hero");
    hero->SetLayer(Layer("Player"));
    hero->SetTag("Player");
    hero->transform()->SetPosition(kHeroStart);
    UprightBody(hero);
    Capsule(hero, 0.5f, 2.0f);
    hero->AddComponent<Hero>()->visual = Child(hero, "Visual", hero->layer())->transform();
    horde.hero = hero->transform();
    for (int i = 0; i < kLaunchers; ++i) {
        GameObject* range = Child(hero, "Launcher", Layer("AttackRange"));
        TriggerSphere(range, kRange, {0.0f, 1.0f, 0.0f});
        range->AddComponent<Launcher>();
    }

    const int enemy = Layer("Enemy"), detector = Layer("EnemyDetector");
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Mob");
        go->SetLayer(enemy);
        go->transform()->SetPosition(horde.place.Start(i));
        // As the game's mob templates: crowd bodies on the flat ground with no gravity and no
        // vertical motion, so the Enemy layer need not touch the ground at all.
        Rigidbody* rb = UprightBody(go);
        rb->SetUseGravity(false);
        rb->SetFreezePosition(glm::bvec3(false, true, false));
        rb->SetCrowd(horde.body == BodyKind::Crowd);
        rb->SetIsKinematic(horde.body == BodyKind::Kinematic);
        Capsule(go, 0.4f, 1.8f);
        Mob* mob = go->AddComponent<Mob>();
        mob->awake = horde.place.ring;
        mob->visual = Child(go, "Visual", enemy)->transform();
        horde.mobs.push_back(mob);
        GameObject* sense = Child(go, "Detector", detector);
        TriggerSphere(sense, kDetectRadius, {0.0f, 0.9f, 0.0f});
        sense->AddComponent<Detector>()->mob = mob;
    }

    const int attack = Layer("PlayerAttack");
    horde.freeShots.reserve(kPoolSize);
    horde.dying.reserve(std::size_t(n));
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* go = GameObject::Create("Shot");
        go->SetLayer(attack);
        go->transform()->SetPosition(kParked);
        TriggerSphere(go, kShotRadius, glm::vec3(0.0f));
        horde.freeShots.push_back(go->AddComponent<Shot>());
    }
}

}  // namespace

double RunEngine(bool ring, int n, const Options& o) {
    Runtime rt;
    Horde horde;
    horde.place.ring = ring;
    horde.body = o.kinematic ? BodyKind::Kinematic
                 : o.dynamic ? BodyKind::Dynamic
                             : BodyKind::Crowd;
    g_horde = &horde;
    g_count = {};
    const long long heapBefore = bench::LiveBytes();
    Build(horde, n);
    Run run;
    run.ring = ring;
    run.n = n;
    run.variant = VariantName(horde.body);
    run.counters = [] { return g_count; };
    run.awake = [&horde] {
        int awake = 0;
        for (Mob* mob : horde.mobs) awake += mob->awake ? 1 : 0;
        return awake;
    };
    const double mean = MeasureAndPrint(rt, run, o);
    PrintPerMob(run, mean, bench::LiveBytes() - heapBefore, horde.mobs.size());
    g_horde = nullptr;
    return mean;
}

}  // namespace horde
