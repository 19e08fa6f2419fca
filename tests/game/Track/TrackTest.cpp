// The track: segment layout for levels of 0, 1 and 5 steps, the ring of middle segments, the
// mob rows a crossing sets out, the mob pools' hand-out order, the health pick-up roll, and the
// check on the ring's size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Abilities/HealthPickUp.h"
#include "game/Core/LevelHandler.h"
#include "game/Track/NextPlatformTrigger.h"
#include "game/Track/PlatformSpawner.h"
#include "game/Track/PoolManager.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using Theme = LevelPlatformHolder::Theme;

// A pooled object that records what the pools did to it.
class TestMob : public PoolObject {
public:
    static inline std::vector<std::string> calls;
    int spawns = 0;
    void OnDeactivate() override { gameObject()->SetActive(false); }
    void OnSpawn() override {
        ++spawns;
        gameObject()->SetActive(true);
        calls.push_back(gameObject()->name + ".OnSpawn");
    }
    void OnCreated() override {
        calls.push_back(gameObject()->name + ".OnCreated");
        OnDeactivate();
    }
};
STORMLANE_COMPONENT(TestMob)

// A kind of TestMob: its pools do not serve a request by the exact class TestMob.
class TestMobKin : public TestMob {};
STORMLANE_COMPONENT(TestMobKin)

namespace {

constexpr float kInterval = 10.0f;

nlohmann::json MidTemplate() {
    return {{"name", "Mid"},
            {"tag", "MobTrigger"},
            {"components",
             {{{"type", "Platform"}, {"nextPlatformTrigger", ".#BoxCollider"}},
              {{"type", "BoxCollider"},
               {"isTrigger", true},
               {"center", {0, 1, -9.5}},
               {"size", {12, 2, 1}}}}}};
}

// A scene made in code: the level handler with one definition, the spawner, the mob pools.
struct TrackFixture {
    engine::Runtime rt;
    ScopedDataDir data;
    LevelHandler* level = nullptr;
    PlatformSpawner* spawner = nullptr;
    PoolManager* pools = nullptr;

    TrackFixture(const std::vector<StepPlan>& steps, int ringSize = 7,
                 std::vector<PoolManager::Pool> mobPools = {}) {
        ResetRun();
        Batch batch;
        level = Add<LevelHandler>(Make("LevelHandler"));
        level->levels.push_back(MakeLevel(Theme::Asia, steps));
        spawner = Add<PlatformSpawner>(Make("PlatformSpawner"));
        spawner->midPlatforms.push_back(TemplateFromJson(MidTemplate(), "templates/TestMid"));
        spawner->startPlatforms.push_back(
            TemplateFromJson({{"name", "Start"}}, "templates/TestStart"));
        spawner->endPlatforms.push_back(TemplateFromJson({{"name", "End"}}, "templates/TestEnd"));
        spawner->intervalZ = kInterval;
        spawner->startPoint = glm::vec3(0, 0, -kInterval);
        spawner->pool.poolSize = ringSize;
        pools = Add<PoolManager>(Make("PoolManager"));
        pools->pools = std::move(mobPools);
        batch.End();
        rt.RunFrame(1.0 / 60);  // start steps: the pools, the level choice, the first segments
    }

    // The laid middle segment whose z is that of index k, or null.
    Platform* SegmentAt(int k) const {
        for (const auto& p : spawner->pool.pooledObjects)
            if (p && p->gameObject()->activeSelf() &&
                std::abs(p->transform()->position().z - kInterval * float(k)) < 1e-4f)
                return p.Get();
        return nullptr;
    }
    int ActiveSegments() const {
        int n = 0;
        for (const auto& p : spawner->pool.pooledObjects) n += p && p->gameObject()->activeSelf();
        return n;
    }
    GameObject* EndSegment() const { return GameObject::Find("End"); }
};

std::vector<StepPlan> Steps(int n) {
    std::vector<StepPlan> steps;
    for (int i = 0; i < n; ++i) steps.push_back({{MobType::Treant, i + 1}});
    return steps;
}

}  // namespace

TEST(TrackLayout, ZeroStepsLaysTheEndRightAfterTheStart) {
    TrackFixture f(Steps(0));
    EXPECT_EQ(f.ActiveSegments(), 0);
    ASSERT_NE(f.EndSegment(), nullptr);
    EXPECT_EQ(f.EndSegment()->transform()->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(f.spawner->createdPlatfromCount, 0);
    EXPECT_TRUE(f.spawner->isEndCreated);
    ASSERT_NE(GameObject::Find("Start"), nullptr);
    EXPECT_EQ(GameObject::Find("Start")->transform()->position(), glm::vec3(0, 0, -kInterval));
    EXPECT_TRUE(GameManager::canStart);
    // No middle segment, no pick-up roll: the game's generator, which every new Runtime starts
    // from the default seed, was not drawn from.
    engine::RandomGenerator fresh(engine::RandomGenerator::kDefaultSeed);
    EXPECT_EQ(engine::Random::Generator().NextU32(), fresh.NextU32());
}

TEST(TrackLayout, OneStepIsLaidWholeByThePreparation) {
    TrackFixture f(Steps(1));
    ASSERT_NE(f.SegmentAt(0), nullptr);
    ASSERT_NE(f.SegmentAt(1), nullptr);
    EXPECT_FALSE(f.SegmentAt(0)->spawnMobs) << "the first segment carries no mobs";
    EXPECT_EQ(f.SegmentAt(1)->lsMobs, &f.level->crntLevel->steps[0].lsMobs);
    ASSERT_NE(f.EndSegment(), nullptr);
    EXPECT_FLOAT_EQ(f.EndSegment()->transform()->position().z, 2 * kInterval);
    EXPECT_EQ(f.spawner->createdPlatfromCount, 2);
    // Crossings lay nothing more.
    f.SegmentAt(0)->OnTriggered();
    f.SegmentAt(1)->OnTriggered();
    EXPECT_EQ(f.spawner->createdPlatfromCount, 2);
    EXPECT_EQ(f.ActiveSegments(), 2);
}

TEST(TrackLayout, FiveStepsLayFourAheadOfEachCrossing) {
    TrackFixture f(Steps(5));
    // Preparation: indices 0 to 3, carrying nothing, then steps 0, 1, 2.
    EXPECT_EQ(f.spawner->createdPlatfromCount, 3);
    EXPECT_EQ(f.spawner->levelStep, 3);
    EXPECT_FALSE(f.spawner->isEndCreated);
    const auto& steps = f.level->crntLevel->steps;
    for (int k = 1; k <= 3; ++k) {
        ASSERT_NE(f.SegmentAt(k), nullptr) << k;
        EXPECT_EQ(f.SegmentAt(k)->lsMobs, &steps[size_t(k - 1)].lsMobs) << k;
    }
    struct Crossing {
        int crossed, count, levelStep;
        bool end;
    };
    const Crossing table[] = {{0, 4, 4, false}, {1, 5, 5, false}, {2, 6, 5, true}, {3, 6, 5, true}};
    for (const Crossing& c : table) {
        ASSERT_NE(f.SegmentAt(c.crossed), nullptr) << c.crossed;
        f.SegmentAt(c.crossed)->OnTriggered();
        EXPECT_EQ(f.spawner->createdPlatfromCount, c.count) << "after crossing " << c.crossed;
        EXPECT_EQ(f.spawner->levelStep, c.levelStep) << "after crossing " << c.crossed;
        EXPECT_EQ(f.spawner->isEndCreated, c.end) << "after crossing " << c.crossed;
    }
    EXPECT_EQ(f.SegmentAt(4)->lsMobs, &steps[3].lsMobs);
    EXPECT_EQ(f.SegmentAt(5)->lsMobs, &steps[4].lsMobs);
    ASSERT_NE(f.EndSegment(), nullptr);
    EXPECT_FLOAT_EQ(f.EndSegment()->transform()->position().z, 6 * kInterval);
}

TEST(TrackRing, SegmentsComeBackFromTheRingAndForgetTheirOldStep) {
    constexpr int kRing = 5;
    TrackFixture f(Steps(12), kRing);
    std::vector<Platform*> laid;  // the object laid as index k
    for (int k = 0; k <= 3; ++k) laid.push_back(f.SegmentAt(k));
    for (int c = 0; c < 6; ++c) {
        f.SegmentAt(c)->OnTriggered();
        laid.push_back(f.SegmentAt(c + 4));
    }
    for (size_t k = kRing; k < laid.size(); ++k) EXPECT_EQ(laid[k], laid[k - kRing]) << k;
    // Index 6 carries step 5 on the object that carried step 0 as index 1.
    const auto& steps = f.level->crntLevel->steps;
    EXPECT_EQ(laid[6]->lsMobs, &steps[5].lsMobs);
    EXPECT_EQ(steps[0].lsMobs.size(), 1u);
    EXPECT_EQ(steps[0].lsMobs[0].count, 1) << "the definition's lists are never changed";
    EXPECT_TRUE(laid[6]->nextPlatformTrigger->enabled()) << "a re-laid segment is armed again";
}

TEST(TrackRing, ACrossingReportsOnceUntilTheSegmentIsLaidAgain) {
    TrackFixture f(Steps(8));
    // A body advancing with the run carries the trigger, as in the level scene.
    GameObject* runner;
    {
        Batch batch;
        runner = Make("Runner");
        runner->transform()->SetPosition(glm::vec3(0, 1, -15));
        auto* rb = Add<engine::Rigidbody>(runner);
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* box = Add<engine::BoxCollider>(runner);
        box->SetIsTrigger(true);
        Add<NextPlatformTrigger>(runner);
    }
    Platform* first = f.SegmentAt(0);
    auto moveTo = [&](float z) {
        runner->transform()->SetPosition(glm::vec3(0, 1, z));
        for (int i = 0; i < 3; ++i) f.rt.RunFrame(1.0 / 60);
    };
    moveTo(-9.5f);  // into index 0's volume
    EXPECT_EQ(f.spawner->createdPlatfromCount, 4);
    EXPECT_FALSE(first->nextPlatformTrigger->enabled());
    moveTo(-15.0f);  // out and back in: the disabled volume does not report
    moveTo(-9.5f);
    EXPECT_EQ(f.spawner->createdPlatfromCount, 4);
    moveTo(0.5f);  // index 1's volume
    EXPECT_EQ(f.spawner->createdPlatfromCount, 5);
}

TEST(TrackMobs, RowsOfFiveGoBackFromTheSegment) {
    std::vector<PoolManager::Pool> pools(1);
    pools[0].mobType = MobType::Orc;
    pools[0].poolSize = 12;
    pools[0].objectTemplate = TemplateFromJson(
        {{"name", "Orc"}, {"components", {{{"type", "TestMob"}}}}}, "templates/TestOrc");
    TrackFixture f({{}, {{MobType::Orc, 12}}}, 7, pools);
    // Step 1 lies on index 2; its mobs appear when the run crosses it.
    Platform* seg = f.SegmentAt(2);
    ASSERT_NE(seg, nullptr);
    seg->OnTriggered();
    const float tz = 2 * kInterval;
    const glm::vec2 places[] = {{-3.5f, 0}, {-1.75f, 0},  {0, 0},      {-3.25f, 0},
                                {-1.5f, 0}, {0.25f, -2},  {-3.0f, -2}, {-1.25f, -2},
                                {0.5f, -2}, {-2.75f, -2}, {-1.0f, -4}, {0.75f, -4}};
    const auto& ring = f.pools->pools[0].pooledObjects;
    // Hand-out order is creation order: the j-th mob is the j-th object of the pool.
    for (int j = 0; j < 12; ++j) {
        const glm::vec3 p = ring[size_t(j)]->transform()->position();
        EXPECT_NEAR(p.x, places[j].x, 1e-5f) << "j = " << j;
        EXPECT_FLOAT_EQ(p.y, 0.0f) << "j = " << j;
        EXPECT_NEAR(p.z, tz + places[j].y, 1e-5f) << "j = " << j;
        EXPECT_TRUE(ring[size_t(j)]->gameObject()->activeSelf());
    }
    EXPECT_FALSE(seg->spawnMobs) << "the spawn is used up";
}

TEST(TrackMobs, EveryEntryFillsTheSamePlacesAndUnknownTypesAreSkipped) {
    std::vector<PoolManager::Pool> pools(2);
    pools[0].mobType = MobType::Spider;
    pools[0].poolSize = 2;
    pools[0].objectTemplate = TemplateFromJson(
        {{"name", "Spider"}, {"components", {{{"type", "TestMob"}}}}}, "templates/TestSpider");
    pools[1].mobType = MobType::Hand;
    pools[1].poolSize = 1;
    pools[1].objectTemplate = TemplateFromJson(
        {{"name", "Hand"}, {"components", {{{"type", "TestMob"}}}}}, "templates/TestHand");
    // Orc has no pool: it yields nothing and the rest of the step is still set out.
    TrackFixture f({{}, {{MobType::Spider, 1}, {MobType::Orc, 2}, {MobType::Hand, 1}}}, 7, pools);
    f.SegmentAt(2)->OnTriggered();
    const glm::vec3 place(-3.5f, 0, 2 * kInterval);
    // The first spider went to the back of its ring; the second still waits at the head.
    EXPECT_EQ(f.pools->pools[0].pooledObjects.back()->transform()->position(), place);
    EXPECT_EQ(f.pools->pools[1].pooledObjects.back()->transform()->position(), place);
    EXPECT_FALSE(f.pools->pools[0].pooledObjects.front()->gameObject()->activeSelf());
}

TEST(MobPools, ARingHandsOutInCreationOrderWhateverTheState) {
    TestMob::calls.clear();
    std::vector<PoolManager::Pool> pools(3);
    pools[0].mobType = MobType::Treant;
    pools[0].poolSize = 3;
    pools[0].objectTemplate = TemplateFromJson(
        {{"name", "Treant"}, {"components", {{{"type", "TestMob"}}}}}, "templates/TestTreant");
    pools[1].mobType = MobType::OneEyed;  // size 0: hands out nothing
    pools[1].poolSize = 0;
    pools[1].objectTemplate = pools[0].objectTemplate;
    pools[2].mobType = MobType::Treant;  // a second pool of the same type is built, never used
    pools[2].poolSize = 1;
    pools[2].objectTemplate = pools[0].objectTemplate;
    TrackFixture f(Steps(0), 7, pools);

    EXPECT_EQ(TestMob::calls, (std::vector<std::string>{"Treant.OnCreated", "Treant.OnCreated",
                                                        "Treant.OnCreated", "Treant.OnCreated"}));
    const auto ring = f.pools->pools[0].pooledObjects;
    std::vector<PoolObject*> handed;
    for (int i = 0; i < 5; ++i) handed.push_back(f.pools->GetMob(MobType::Treant));
    EXPECT_EQ(handed, (std::vector<PoolObject*>{ring[0], ring[1], ring[2], ring[0], ring[1]}));
    EXPECT_EQ(static_cast<TestMob*>(ring[0].Get())->spawns, 2);
    EXPECT_EQ(static_cast<TestMob*>(ring[2].Get())->spawns, 1);
    EXPECT_EQ(static_cast<TestMob*>(f.pools->pools[2].pooledObjects[0].Get())->spawns, 0);
    EXPECT_EQ(f.pools->GetMob(MobType::OneEyed), nullptr);
    EXPECT_EQ(f.pools->GetMob(MobType::WereRat), nullptr);
    // Objects live under the pool manager's object.
    EXPECT_EQ(ring[0]->transform()->parent(), f.pools->transform());
    // By exact class: the first pool whose template is a TestMob.
    EXPECT_EQ(f.pools->GetObject<TestMob>(), ring[2].Get());
}

TEST(MobPools, ByClassTheFirstPoolOfExactlyThatTemplateServesEvenWhenEmpty) {
    auto pool = [](const char* type, int size) {
        PoolManager::Pool p;
        p.poolSize = size;
        p.objectTemplate = TemplateFromJson({{"name", type}, {"components", {{{"type", type}}}}},
                                            std::string("templates/") + type);
        return p;
    };
    TrackFixture f(Steps(0), 7, {pool("TestMobKin", 1), pool("TestMob", 0), pool("TestMob", 1)});
    EXPECT_EQ(f.pools->GetObject<TestMob>(), nullptr) << "the first TestMob pool has none";
    EXPECT_EQ(f.pools->GetObject<TestMobKin>(), f.pools->pools[0].pooledObjects.front().Get());
}

TEST(HealthPickUps, OneRollInTenPlacesAPickUpDrawnAsIntegerThenXThenZ) {
    TrackFixture f(Steps(3));
    f.spawner->HPPickUp = TemplateFromJson(
        {{"name", "Heal"}, {"components", {{{"type", "HealthPickUp"}}}}}, "templates/TestHeal");
    Platform* seg = f.SegmentAt(1);
    const float pz = seg->transform()->position().z;
    engine::Random::InitState(2024);
    engine::RandomGenerator predict = engine::Random::Generator();
    int placed = 0;
    for (int roll = 0; roll < 200; ++roll) {
        const int before = seg->transform()->childCount();
        f.spawner->HPPickUpHandler(seg);
        if (predict.Range(0, 10) != 4) {
            EXPECT_EQ(seg->transform()->childCount(), before) << "roll " << roll;
            continue;
        }
        const float x = predict.Range(-4.0f, 4.0f);
        const float z = predict.Range(pz - kInterval, pz);
        ASSERT_EQ(seg->transform()->childCount(), before + 1) << "roll " << roll;
        engine::Transform* pickUp = seg->transform()->GetChild(before);
        EXPECT_NEAR(pickUp->position().x, x, 1e-4f);
        EXPECT_NEAR(pickUp->position().y, 1.0f, 1e-4f);
        EXPECT_NEAR(pickUp->position().z, z, 1e-4f);
        EXPECT_NE(pickUp->gameObject()->GetComponent<HealthPickUp>(), nullptr);
        ++placed;
    }
    EXPECT_GT(placed, 5);
    EXPECT_LT(placed, 40);
}

// A pick-up that has flown to the hero is laid again as a fresh copy would be (the segment's
// child at the drawn place, ready to be touched); a copy is made only while every pick-up
// made is still out on the track.
TEST(HealthPickUps, ADeliveredPickUpIsLaidAgainAndCopiesAreMadeOnlyWhenNoneIsFree) {
    TrackFixture f(Steps(3));
    f.spawner->HPPickUp = TemplateFromJson(
        {{"name", "Heal"}, {"components", {{{"type", "HealthPickUp"}}}}}, "templates/TestHeal");
    f.spawner->pickUpPoolSize = 1;
    f.spawner->CreatePickUps();
    ASSERT_EQ(f.spawner->transform()->childCount(), 1);
    GameObject* made = f.spawner->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(made->activeSelf());
    engine::Random::InitState(5);
    // Rolls until one places a pick-up on the segment; returns it.
    auto layOne = [&](Platform* seg) -> HealthPickUp* {
        for (int roll = 0; roll < 500; ++roll) {
            const int before = seg->transform()->childCount();
            f.spawner->HPPickUpHandler(seg);
            if (seg->transform()->childCount() > before)
                return seg->transform()
                    ->GetChild(before)
                    ->gameObject()
                    ->GetComponent<HealthPickUp>();
        }
        return nullptr;
    };
    HealthPickUp* first = layOne(f.SegmentAt(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject(), made);
    EXPECT_TRUE(made->activeSelf());
    HealthPickUp* copy = layOne(f.SegmentAt(2));  // the only one made is out: a copy
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->gameObject(), made);

    GameObject* hero = Make("Hero");
    hero->SetTag("Player");
    auto* body = hero->AddComponent<engine::SphereCollider>();
    hero->transform()->SetPosition(first->transform()->position() + glm::vec3(0, 0, 2));
    first->OnTriggerEnter(*body);
    EXPECT_TRUE(first->pickedUp());
    for (int i = 0; i < 600 && made->activeSelf(); ++i) f.rt.RunFrame(1.0 / 60);
    ASSERT_FALSE(made->activeSelf()) << "the pick-up never reached the hero";

    Platform* seg = f.SegmentAt(3);
    HealthPickUp* again = layOne(seg);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->transform()->parent(), seg->transform());
    EXPECT_NEAR(made->transform()->position().y, 1.0f, 1e-5f);
    EXPECT_EQ(made->transform()->rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(again->pickedUp());
    again->OnTriggerEnter(*body);  // touched again, it flies again
    EXPECT_TRUE(again->pickedUp());
}

TEST(TrackData, ARingOfFourOrFewerIsADataError) {
    engine::Runtime rt;
    auto load = [](int size) {
        nlohmann::json j = {
            {"name", "Spawner"},
            {"components", {{{"type", "PlatformSpawner"}, {"pool", {{"poolSize", size}}}}}}};
        return engine::TemplateLoader::LoadTemplate(j, "templates/TestSpawner", "spawner.json");
    };
    EXPECT_NO_THROW(load(5));
    try {
        load(4);
        FAIL() << "a ring of 4 loaded";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(),
                     "spawner.json: /components/0/pool/poolSize: expected a ring of at least 5 "
                     "segments (one more than the four laid ahead), not 4");
    }
}
