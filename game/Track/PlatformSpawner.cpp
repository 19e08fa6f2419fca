/*
 * Makes the track's objects in PrepareScene and moves them into place in CreateNextPlatform, which
 * the preparation calls first and Platform::OnTriggered calls on later crossings.
 * createdPlatfromCount turns into the z of the segment being laid (index times intervalZ), while
 * levelStep picks its mobs until the definition runs out and the end segment follows.
 * platformThemeID indexes the three prefab lists, so it must be set before they are used; an id
 * outside a list leaves that kind of segment out.
 */
#include "game/Track/PlatformSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Core/LevelHandler.h"
#include "game/Track/BossGate.h"
#include "game/Track/PoolManager.h"

STORMLANE_COMPONENT(PlatformSpawner)

void PlatformSpawner::Pool::Fields(engine::FieldVisitor& v) {
    v.Field("poolSize", poolSize);
    // Crossing segment c lays segment c + 4 from the ring: a ring of four or fewer would move
    // the segment being crossed away from under the run.
    if (poolSize < kMinimumPoolSize)
        v.Reject("poolSize", "expected a ring of at least " + std::to_string(kMinimumPoolSize) +
                                 " segments (one more than the four laid ahead), not " +
                                 std::to_string(poolSize));
}

void PlatformSpawner::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("midPlatforms", midPlatforms);
    v.Field("startPlatforms", startPlatforms);
    v.Field("endPlatforms", endPlatforms);
    v.Field("startPoint", startPoint);
    v.Field("intervalZ", intervalZ);
    v.Field("HPPickUp", HPPickUp);
    v.Field("pickUpPoolSize", pickUpPoolSize);
    v.Field("pool", pool);
    v.Field("bossOffsetZ", bossOffsetZ);
    // CreatePickUps casts this count to size_t for reserve, where a negative value would become
    // enormous.
    if (v.reading() && pickUpPoolSize < 0)
        v.Reject("pickUpPoolSize",
                 "expected a count of 0 or more, not " + std::to_string(pickUpPoolSize));
}

// The order matters: the gate is reset before an end segment can report its goal, and Init chooses
// the theme the creation steps index with. Starting the count at -1 gives the first ring segment
// index 0, at z 0. Of the four segments laid here, the first takes no step and the others take the
// next three.
void PlatformSpawner::PrepareScene() {
    BossGate::Reset();
    Init();
    CreatePool();
    CreateEndSegment();
    CreatePickUps();
    createdPlatfromCount = -1;
    CreateInitialSteps(4, 1);
}

void PlatformSpawner::Init() {
    platformThemeID = LevelHandler::I ? LevelHandler::I->GetThemeID() : 0;
}

void PlatformSpawner::CreatePool() {
    pool.pooledObjects.clear();
    // An unknown theme leaves the ring empty; GetPooledPlatform then returns null and
    // CreateNextPlatform lays nothing.
    if (platformThemeID < 0 || platformThemeID >= int(midPlatforms.size())) return;
    const engine::Prefab& mid = midPlatforms[size_t(platformThemeID)];
    for (int i = 0; i < pool.poolSize; ++i) {
        engine::GameObject* go = engine::Instantiate(mid);
        Platform* p = go ? go->GetComponent<Platform>() : nullptr;
        if (!p) continue;
        pool.pooledObjects.emplace_back(p);
        p->OnCreated();
    }
}

void PlatformSpawner::CreateEndSegment() {
    _endSegment = nullptr;
    if (platformThemeID < 0 || platformThemeID >= int(endPlatforms.size())) return;
    _endSegment = engine::Instantiate(endPlatforms[size_t(platformThemeID)]);
    // Kept inactive until CreateEndGame has given it its place.
    if (_endSegment) _endSegment->SetActive(false);
}

void PlatformSpawner::CreatePickUps() {
    _pickUps.clear();
    _pickUps.reserve(size_t(pickUpPoolSize));
    if (!HPPickUp) return;
    for (int i = 0; i < pickUpPoolSize; ++i) {
        engine::GameObject* go = engine::Instantiate(HPPickUp, transform());
        HealthPickUp* h = go ? go->GetComponent<HealthPickUp>() : nullptr;
        if (!h) continue;
        go->SetActive(false);
        _pickUps.emplace_back(h);
    }
}

HealthPickUp* PlatformSpawner::FreePickUp() const {
    for (const auto& h : _pickUps)
        if (h && !h->gameObject()->activeSelf()) return h.Get();
    return nullptr;
}

void PlatformSpawner::CreateInitialSteps(int count, int initialOffset) {
    CreateStartGame();
    for (int i = 0; i < count; ++i) CreateNextPlatform(i < initialOffset);
}

// The start segment stands at startPoint and is not counted in createdPlatfromCount.
void PlatformSpawner::CreateStartGame() {
    if (platformThemeID < 0 || platformThemeID >= int(startPlatforms.size())) return;
    engine::GameObject* go = engine::Instantiate(startPlatforms[size_t(platformThemeID)]);
    if (go) go->transform()->SetPosition(startPoint);
}

// A definition of three steps is used up by the preparation: index 0 is plain and indices 1 to 3
// carry steps 0 to 2. The next call finds levelStep at 3 and lays the end at index 4; calls after
// that do nothing. Without a LevelHandler the step length is 0, so the first branch can rely on
// `level` being set.
void PlatformSpawner::CreateNextPlatform(bool isInitialPlatform) {
    LevelHandler* level = LevelHandler::I;
    const int stepLength = level ? level->GetLevelStepLength() : 0;
    if (levelStep < stepLength) {
        Platform* p = GetPooledPlatform();  // raises createdPlatfromCount to this index
        if (!p) return;
        p->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 1.0f) *
                                    (intervalZ * float(createdPlatfromCount)));
        // Runs after the segment is placed, because the pick-up's z is drawn from the segment's
        // position.
        HPPickUpHandler(p);
        if (isInitialPlatform) {
            p->OnSpawn(nullptr);
        } else {
            p->OnSpawn(level->GetStepMobs(levelStep));
            levelStep += 1;
        }
    } else if (!isEndCreated) {
        CreateEndGame();
    }
}

Platform* PlatformSpawner::GetPooledPlatform() {
    if (pool.pooledObjects.empty()) return nullptr;
    // The front goes to the back; rotated in place, as a pop and a push would allocate deque
    // blocks now and then.
    engine::Ref<Platform> p = pool.pooledObjects.front();
    // With a ring of five, laying index 5 takes the object that was index 0, the one laid longest
    // ago.
    std::rotate(pool.pooledObjects.begin(), pool.pooledObjects.begin() + 1,
                pool.pooledObjects.end());
    ++createdPlatfromCount;
    return p.Get();
}

void PlatformSpawner::CreateEndGame() {
    if (platformThemeID < 0 || platformThemeID >= int(endPlatforms.size())) return;
    // Raised before anything is placed, as CreateBoss derives the boss's z from the same count.
    ++createdPlatfromCount;
    if (engine::GameObject* go = _endSegment.Get()) {
        go->transform()->SetPosition(
            glm::vec3(0.0f, 0.0f, intervalZ * float(createdPlatfromCount)));
        go->SetActive(true);
    }
    isEndCreated = true;
    CreateBoss();
}

void PlatformSpawner::CreateBoss() {
    using MobType = LevelPlatformHolder::Step::MobType;
    LevelHandler* level = LevelHandler::I;
    if (!level || !level->crntLevel || level->crntLevel->boss == MobType::None) return;
    PoolObject* boss = PoolManager::I ? PoolManager::I->GetMob(level->crntLevel->boss) : nullptr;
    if (!boss) return;  // no pool for it: the level ends at the goal as without a boss
    // With intervalZ 20, count 4 and offset -2 the boss stands at z 78.
    boss->transform()->SetPosition(
        glm::vec3(0.0f, 0.0f, intervalZ * float(createdPlatfromCount) + bossOffsetZ));
    // Shut only once a boss has really come from the pool; the early returns above leave the gate
    // open.
    BossGate::Shut();
}

void PlatformSpawner::HPPickUpHandler(Platform* p) {
    // The draws keep this order (integer, x, z) so a seed replays the same pick-ups.
    if (engine::Random::Range(0, 10) != 4) return;
    const float x = engine::Random::Range(-4.0f, 4.0f);
    const float pz = p->transform()->position().z;
    // The range reaches back one segment length from the origin: for a segment at z 40 and
    // intervalZ 20, z falls between 20 and 40.
    const float z = engine::Random::Range(pz - intervalZ, pz);
    // Tested after the draws, so a scene without a pick-up prefab consumes the same random numbers
    // as one with it.
    if (!HPPickUp) return;
    const glm::vec3 at(x, 1.0f, z);
    const glm::quat level(1.0f, 0.0f, 0.0f, 0.0f);
    if (HealthPickUp* free = FreePickUp()) {
        // Placed as a fresh copy would be: the segment's last child, at this place, level.
        engine::Transform* t = free->transform();
        // The parent changes first, so the place and rotation set next are the final ones;
        // activation comes last, when LayAgain has already run.
        t->SetParent(p->transform(), false);
        t->SetPosition(at);
        t->SetRotation(level);
        free->LayAgain();
        free->gameObject()->SetActive(true);
        return;
    }
    engine::GameObject* go = engine::Instantiate(HPPickUp, at, level, p->transform());
    // The extra copy joins the list, so FreePickUp can hand it out later.
    if (HealthPickUp* h = go ? go->GetComponent<HealthPickUp>() : nullptr) _pickUps.emplace_back(h);
}

namespace {
// `--state`: how far the track is laid.
void WriteTrackState(nlohmann::json& state) {
    PlatformSpawner* s = PlatformSpawner::I;
    // A null track means there is no spawner, as distinct from a spawner that has laid nothing,
    // whose count is -1.
    if (!s) {
        state["track"] = nullptr;
        return;
    }
    state["track"] = {{"createdPlatfromCount", s->createdPlatfromCount},
                      {"levelStep", s->levelStep},
                      {"isEndCreated", s->isEndCreated}};
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteTrackState)
