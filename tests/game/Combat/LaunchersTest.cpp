// The launchers: volleys nearest first and 0.2 s apart, ties in order of entry, volleys
// without targets, the first volley's timing (also in a pause), the cadence, the range list,
// where projectiles leave and how they are aimed, and the nova's falloff and slow.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/Combat/FireballAttack.h"
#include "game/Combat/LightningStrikeAttack.h"
#include "game/Combat/NovaAttack.h"
#include "game/Combat/SingleShotAttack.h"
#include "tests/game/Combat/CombatFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A launcher that writes down its shots: when, and at whom.
class ShotLog : public PlayerAttack {
public:
    struct Shot {
        float time;
        engine::Transform* target;
    };
    std::vector<Shot> shots;
    void DoAction(engine::Transform* enemy) override {
        shots.push_back({engine::Time::time(), enemy});
    }
};

struct LauncherFixture : CombatFixture {
    ShotLog* log = nullptr;
    explicit LauncherFixture(float cooldown = 10.0f, int projectileCount = 1) {
        engine::GameObject* go = gametest::Make("ShotLog");
        go->SetActive(false);
        go->transform()->SetPosition(kArena);
        log = go->AddComponent<ShotLog>();
        log->cooldown = cooldown;
        log->projectileCount = projectileCount;
        Place(mob, kArena + glm::vec3(0, 0, -30));  // the fixture's own mob stays out of the way
        // No main camera: every mob counts as seen (the view's own test puts it back).
        camera->SetEnabled(false);
    }
    // A range trigger of `radius` on the launcher, as the hero's launchers have.
    void GiveRange(float radius) {
        auto* range = log->gameObject()->AddComponent<engine::SphereCollider>();
        range->SetIsTrigger(true);
        range->SetRadius(radius);
    }
    // Mobs at these offsets from the launcher, listed in range in this order.
    std::vector<engine::Transform*> InRange(const std::vector<glm::vec3>& offsets) {
        std::vector<engine::Transform*> out;
        for (glm::vec3 o : offsets) {
            out.push_back(MobAt(kArena + o)->transform());
            log->lsEnemiesInRange.emplace_back(out.back());
        }
        return out;
    }
};

TEST(Launchers, AVolleyShootsTheNearestFirstOncePerTarget) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> inRange;  // in order of entry
        int projectileCount;
        std::vector<int> shotAt;  // index into inRange, -1 for none (down the track)
    };
    const Case cases[] = {
        {"5, 2 and 8 away, two shots", {{5, 0, 0}, {0, 0, 2}, {-8, 0, 0}}, 2, {1, 0}},
        {"the same distance: in order of entry",
         {{0, 0, 3}, {3, 0, 0}, {0, 0, 1}, {-3, 0, 0}},
         4,
         {2, 0, 1, 3}},
        {"three shots, one mob", {{4, 0, 0}}, 3, {0}},
        {"no mob in range", {}, 2, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherFixture f(10.0f, c.projectileCount);
        const std::vector<engine::Transform*> mobs = f.InRange(c.inRange);
        f.log->gameObject()->SetActive(true);
        f.Frame(60);
        ASSERT_EQ(f.log->shots.size(), c.shotAt.size());
        for (std::size_t i = 0; i < c.shotAt.size(); ++i) {
            EXPECT_EQ(f.log->shots[i].target,
                      c.shotAt[i] < 0 ? nullptr : mobs[std::size_t(c.shotAt[i])])
                << i;
            if (i > 0) {
                EXPECT_NEAR(f.log->shots[i].time - f.log->shots[i - 1].time, 0.2f, kFrame + 1e-4f);
            }
        }
    }
}

TEST(Launchers, TheFirstVolleyLeavesOneFrameAfterEnablingAlsoInAPause) {
    LauncherFixture f(10.0f, 2);
    f.InRange({{2, 0, 0}, {4, 0, 0}});
    engine::Time::SetTimeScale(0.0f);  // cards on the screen
    f.log->gameObject()->SetActive(true);
    EXPECT_TRUE(f.log->shots.empty());
    f.Frame();
    EXPECT_EQ(f.log->shots.size(), 1u) << "the first shot in the frame after enabling";
    f.Frame(60);
    EXPECT_EQ(f.log->shots.size(), 1u) << "the rest of the volley waits for play";
    engine::Time::SetTimeScale(1.0f);
    f.Frame(15);
    EXPECT_EQ(f.log->shots.size(), 2u);
}

TEST(Launchers, VolleysFollowEachOtherByTheirWaitsAndTheCooldown) {
    LauncherFixture f(2.0f, 3);
    f.InRange({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    f.log->gameObject()->SetActive(true);
    f.Frame(60 * 6);
    ASSERT_GE(f.log->shots.size(), 6u);
    // 3 shots x 0.2 s, then 2 s of counted time: about 2.6 s from volley to volley.
    EXPECT_NEAR(f.log->shots[3].time - f.log->shots[0].time, 2.6f, 2 * kFrame + 1e-4f);
    EXPECT_LE(f.log->countdown(), 2.0f);
}

TEST(Launchers, TheRangeListsMobsOnceAndDropsThemWhenTheyLeaveOrDie) {
    LauncherFixture f;
    engine::GameObject* go = f.log->gameObject();
    f.GiveRange(3.0f);
    go->SetActive(true);
    Mob* m = f.MobAt(CombatFixture::kArena + glm::vec3(10, 0, 0));
    f.Frame(3);
    EXPECT_TRUE(f.log->lsEnemiesInRange.empty());
    MobFixture::Place(m, CombatFixture::kArena + glm::vec3(1, 0, 0));
    f.Frame(3);
    ASSERT_EQ(f.log->lsEnemiesInRange.size(), 1u) << "its body, not its detector";
    MobFixture::Place(m, CombatFixture::kArena + glm::vec3(10, 0, 0));
    f.Frame(3);
    EXPECT_TRUE(f.log->lsEnemiesInRange.empty());
    MobFixture::Place(m, CombatFixture::kArena + glm::vec3(1, 0, 0));
    f.Frame(3);
    ASSERT_EQ(f.log->lsEnemiesInRange.size(), 1u);
    EXPECT_EQ(f.log->lsEnemiesInRange[0], m->transform());
    m->ApplyDamage(1000);
    EXPECT_TRUE(f.log->lsEnemiesInRange.empty()) << "gone at the death, before any leave report";
}

// Switched on (a card taken) beside mobs already in its range: they are listed at once, so the
// first volley, a frame later, is aimed at the nearest; the world's later report of them
// entering lists nobody twice.
TEST(Launchers, ALauncherSwitchedOnBesideMobsAimsItsFirstVolley) {
    LauncherFixture f(10.0f, 2);
    f.GiveRange(5.0f);
    Mob* nearer = f.MobAt(CombatFixture::kArena + glm::vec3(0, 0, 2));
    Mob* farther = f.MobAt(CombatFixture::kArena + glm::vec3(3, 0, 3));
    f.MobAt(CombatFixture::kArena + glm::vec3(0, 0, 9));  // out of range
    f.Frame(2);
    f.log->gameObject()->SetActive(true);
    EXPECT_EQ(f.log->lsEnemiesInRange.size(), 2u);
    f.Frame();
    ASSERT_EQ(f.log->shots.size(), 1u);
    EXPECT_EQ(f.log->shots[0].target, nearer->transform());
    f.Frame(20);
    ASSERT_EQ(f.log->shots.size(), 2u);
    EXPECT_EQ(f.log->shots[1].target, farther->transform());
    EXPECT_EQ(f.log->lsEnemiesInRange.size(), 2u) << "each listed once";
}

// Volleys go only at mobs the player can see: inside the main camera's view, a small margin
// allowed. A mob in range but off the screen is passed over; with none seen the volley goes
// straight down the track.
TEST(Launchers, VolleysAimOnlyAtMobsInsideTheCamerasView) {
    LauncherFixture f(10.0f, 2);
    f.camera->SetEnabled(true);
    // The camera behind the arena, looking down the track at it.
    f.rig->transform()->SetPosition(CombatFixture::kArena + glm::vec3(0, 0, -4));
    const std::vector<engine::Transform*> mobs = f.InRange({{25, 0, 4}, {0, 0, 4}, {0, 0, -20}});
    ASSERT_TRUE(PlayerAttack::InView(mobs[1]->position()));
    ASSERT_FALSE(PlayerAttack::InView(mobs[0]->position())) << "far off to the side";
    ASSERT_FALSE(PlayerAttack::InView(mobs[2]->position())) << "behind the camera";
    f.log->gameObject()->SetActive(true);
    f.Frame(30);
    ASSERT_EQ(f.log->shots.size(), 1u) << "one seen mob, one shot";
    EXPECT_EQ(f.log->shots[0].target, mobs[1]);
    // Nobody seen any more: the next volley goes down the track.
    MobFixture::Place(mobs[1]->GetComponent<Mob>(), CombatFixture::kArena + glm::vec3(0, 0, -25));
    f.Frame(60 * 10);
    ASSERT_GE(f.log->shots.size(), 2u);
    EXPECT_EQ(f.log->shots[1].target, nullptr);
}

TEST(Launchers, ProjectilesLeaveAboveAndAheadAndAreAimedFromTheLauncher) {
    CombatFixture f;
    const glm::vec3 at = CombatFixture::kArena + glm::vec3(0, 0.5f, -10);
    auto* fire = f.MakeLauncher<FireballAttack>(
        {{"type", "FireballAttack"}, {"attackStyle", "Fireball"}}, at);
    auto* shot = f.MakeLauncher<SingleShotAttack>(
        {{"type", "SingleShotAttack"}, {"attackStyle", "SingleShot"}}, at);
    auto* strike = f.MakeLauncher<LightningStrikeAttack>({{"type", "LightningStrikeAttack"},
                                                          {"attackStyle", "LightningStrike"},
                                                          {"radiusAreaAttack", 2}},
                                                         at);
    fire->damageBonusMultipliar = 1.5f;
    const glm::vec3 spawn = at + glm::vec3(0, 0.5f, 0.5f);

    // At a mob off to the side: a level shot, written the launcher's multiplier.
    engine::Transform* target = f.MobAt(at + glm::vec3(4, -0.5f, 4))->transform();
    fire->DoAction(target);
    engine::GameObject* ball = f.pools->attackObjects()[0].second.Get();
    ASSERT_TRUE(ball->activeSelf());
    EXPECT_NEAR(glm::distance(ball->transform()->position(), spawn), 0.0f, 1e-4f);
    const glm::vec3 level = glm::normalize(glm::vec3(4, 0, 4));
    EXPECT_NEAR(glm::dot(ball->transform()->forward(), level), 1.0f, 1e-4f);
    EXPECT_EQ(ball->GetComponent<Attack>()->damageBonusMultipliar, 1.5f);

    // At a mob, the single shot flies from its spawn straight at the middle of its body.
    Mob* low = f.MobAt(at + glm::vec3(-3, -0.5f, 3));
    shot->DoAction(low->transform());
    engine::GameObject* aimed = f.pools->attackObjects()[3].second.Get();
    ASSERT_TRUE(aimed->activeSelf());
    const glm::vec3 middle =
        low->transform()->TransformPoint(low->GetComponent<engine::Collider>()->center());
    EXPECT_NEAR(glm::dot(aimed->transform()->forward(), glm::normalize(middle - spawn)), 1.0f,
                1e-4f);
    aimed->SetActive(false);

    // With no target, the single shot goes along the world's forward axis, climbing by the
    // spawn's height over one unit: tan = 0.5.
    shot->DoAction(nullptr);
    engine::GameObject* bullet = f.pools->GetPooledAttackObject(AttackStyles::SingleShot);
    ASSERT_NE(bullet, nullptr);  // the second copy: the first is in flight
    const glm::vec3 fwd = f.pools->attackObjects()[3].second->transform()->forward();
    EXPECT_NEAR(fwd.y / fwd.z, 0.5f, 1e-4f);
    EXPECT_NEAR(fwd.x, 0.0f, 1e-5f);

    // A lightning strike without a target places nothing and leaves its object free.
    engine::GameObject* free = f.pools->GetPooledAttackObject(AttackStyles::LightningStrike);
    strike->DoAction(nullptr);
    EXPECT_FALSE(free->activeSelf());
    EXPECT_EQ(f.pools->GetPooledAttackObject(AttackStyles::LightningStrike), free);
}

TEST(Launchers, TheNovaHarmsWithFalloffAndSlowsForGoodAtEveryPulse) {
    CombatFixture f;
    const glm::vec3 at = CombatFixture::kArena;
    MobFixture::Place(f.mob, at + glm::vec3(0, 0, -30));
    Mob* centre = f.MobAt(at);
    Mob* half = f.MobAt(at + glm::vec3(2.5f, 0, 0));
    Mob* edge = f.MobAt(at + glm::vec3(0, 0, 5));
    Mob* beyond = f.MobAt(at + glm::vec3(-5.6f, 0, 0));  // its body ends 0.2 outside
    const float speed = edge->movement()->speed;
    auto* nova = f.MakeLauncher<NovaAttack>(
        {{"type", "NovaAttack"},
         {"attackStyle", "Nova"},
         {"cooldown", 1},
         {"radiusAreaAttack", 5},
         {"damageAmount", 10},
         {"slowMultipliar", 0.95},
         {"nova", "Fx#ParticleSystem"}},
        at, 5.0f,
        {{{"name", "Fx"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}});
    f.Frame();
    nova->gameObject()->SetActive(true);
    f.Frame();  // the first pulse
    EXPECT_NEAR(CombatFixture::Lost(centre), 10.0f, 1e-3f);
    EXPECT_NEAR(CombatFixture::Lost(half), 8.0f, 1e-3f);
    EXPECT_NEAR(CombatFixture::Lost(edge), 6.0f, 1e-3f);
    EXPECT_EQ(CombatFixture::Lost(beyond), 0.0f);
    EXPECT_NEAR(edge->movement()->speed, speed * 0.95f, 1e-5f);
    f.Frame(62);  // one cooldown later, the second pulse
    EXPECT_NEAR(CombatFixture::Lost(centre), 20.0f, 1e-3f);
    EXPECT_NEAR(edge->movement()->speed, speed * 0.95f * 0.95f, 1e-5f);
    EXPECT_EQ(beyond->movement()->speed, speed);
}

}  // namespace

namespace {

TEST(Launchers, ACooldownOfZeroIsBadDataAndOneUpgradedToZeroFiresAsSoonAsItsWaitsAllow) {
    {
        CombatFixture f;
        try {
            f.MakeLauncher<FireballAttack>(
                {{"type", "FireballAttack"}, {"attackStyle", "Fireball"}, {"cooldown", 0}},
                CombatFixture::kArena);
            ADD_FAILURE() << "a launcher with a cooldown of 0 loaded";
        } catch (const engine::DataError& e) {
            EXPECT_NE(
                std::string(e.what()).find("/components/1/cooldown: expected a number above 0"),
                std::string::npos)
                << e.what();
        }
    }
    // Lowered to 0 in play (by upgrades): each volley follows the last one's waits at once
    // (one shot, 0.2 s, a frame), and the icon shows empty rather than a division by zero.
    LauncherFixture g(1.0f, 1);
    auto* icon = gametest::Add<engine::Image>(gametest::Make("Icon"));
    g.log->imageCooldown = icon;
    g.log->cooldown = 0.0f;
    g.log->gameObject()->SetActive(true);
    g.Frame(30);
    EXPECT_EQ(g.log->shots.size(), 3u);
    EXPECT_EQ(icon->fillAmount(), 0.0f);
}

}  // namespace
