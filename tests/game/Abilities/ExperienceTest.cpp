// Experience: levels against cumulative caps, the fill reports, the log lines when caps are
// missing or used up; and the health pick-up's flight to the hero and its heal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/SphereCollider.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Abilities/HealthPickUp.h"
#include "tests/game/Player/HeroFixture.h"

using namespace gametest;

namespace {

// Listens to the three events and keeps what it heard.
struct XPListener {
    // Entries stay in the order the events fired, so a test checks sequence as well as content.
    std::vector<std::string> heard;
    void OnGotXP() { heard.push_back("GotXP"); }
    void OnFill(float f) { heard.push_back("Fill " + std::to_string(f)); }
    void OnLevel() { heard.push_back("Level"); }
    // The events belong to the class, not to one system, so a listener hears every
    // ExperienceSystem alive in the test and can be made before any of them.
    XPListener() {
        ExperienceSystem::GotXP.Add(this, &XPListener::OnGotXP);
        ExperienceSystem::GotXPFillValue.Add(this, &XPListener::OnFill);
        ExperienceSystem::XPLevelUpgraded.Add(this, &XPListener::OnLevel);
    }
    // Each handler is removed with the same object and method pair it was added with; a handler
    // left behind would be called on a destroyed listener.
    ~XPListener() {
        ExperienceSystem::GotXP.Remove(this, &XPListener::OnGotXP);
        ExperienceSystem::GotXPFillValue.Remove(this, &XPListener::OnFill);
        ExperienceSystem::XPLevelUpgraded.Remove(this, &XPListener::OnLevel);
    }
    // Handing over the list also empties it, so each expectation covers only what fired since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// Fill values are compared as text with the six decimals of std::to_string, so 2/15 must read
// "Fill 0.133333". Both sides have to use the same formatting.
std::string Fill(float f) {
    return "Fill " + std::to_string(f);
}

// The system is instantiated from a template, so the caps arrive through its data fields. Caps are
// running totals, not amounts per level, and a Runtime must already exist.
ExperienceSystem* MakeXP(const std::vector<int>& caps) {
    nlohmann::json j = {
        {"name", "XP"},
        {"components", {{{"type", "ExperienceSystem"}, {"lsXPCapsPerLevel", caps}}}}};
    engine::GameObject* go = engine::Instantiate(TemplateFromJson(j, "templates/TestXP"));
    return go->GetComponent<ExperienceSystem>();
}

using Heard = std::vector<std::string>;

TEST(Experience, LevelsRiseOneCapPerGrantAndReportTheBar) {
    engine::Runtime rt;
    XPListener l;
    ExperienceSystem* xp = MakeXP({10, 25, 45});
    xp->EarnXP(12);  // past the first cap: level 1, then (12 - 10) / (25 - 10)
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level", Fill(2.0f / 15.0f)}));
    EXPECT_EQ(xp->GetCurrentLevel(), 1);
    // 12 + 13 = 25 reaches the cap exactly, which counts as passing it. The new span runs from 25
    // to 45, so the bar restarts at 0.
    xp->EarnXP(13);  // exactly the second cap
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level", Fill(0.0f)}));
    // The total is 30, which is 5 into the span of 20 between 25 and 45.
    xp->EarnXP(5);
    EXPECT_EQ(l.Take(), (Heard{"GotXP", Fill(5.0f / 20.0f)}));
    xp->EarnXP(15);  // the last cap: a level and no fill
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level"}));
    EXPECT_EQ(xp->GetCurrentLevel(), 3);
    EXPECT_EQ(xp->CurrentXP(), 45);
}

TEST(Experience, OneGrantPastTwoCapsRaisesOneLevelAndAFullBar) {
    engine::Runtime rt;
    XPListener l;
    ExperienceSystem* xp = MakeXP({10, 25, 45});
    // 30 is past both 10 and 25, yet one grant raises one level. The bar is measured on the new
    // span, (30 - 10) / (25 - 10), and is reported above 1 without clamping.
    xp->EarnXP(30);
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level", Fill(20.0f / 15.0f)}));
    // The total of 31 is checked against 25, giving level 2 and then (31 - 25) / (45 - 25).
    xp->EarnXP(1);  // any grant then raises the next level
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level", Fill(6.0f / 20.0f)}));
    EXPECT_EQ(xp->GetCurrentLevel(), 2);
}

TEST(Experience, TheFirstLevelUsesTheFirstCapAsItsSpan) {
    engine::Runtime rt;
    XPListener l;
    ExperienceSystem* xp = MakeXP({8, 20});
    xp->EarnXP(6);
    EXPECT_EQ(l.Take(), (Heard{"GotXP", Fill(6.0f / 8.0f)}));
}

TEST(Experience, MissingOrUsedUpCapsStillAddTheXPAndSaySo) {
    engine::Runtime rt;
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back before that vector goes
    // out of scope.
    auto previous = engine::Log::SetSink(
        [&](engine::Log::Level, std::string_view m) { lines.emplace_back(m); });
    XPListener l;
    ExperienceSystem* none = MakeXP({});
    none->EarnXP(5);
    EXPECT_EQ(l.Take(), (Heard{"GotXP"}));
    EXPECT_EQ(none->CurrentXP(), 5);
    ExperienceSystem* one = MakeXP({3});
    one->EarnXP(3);
    // With the only cap used up, the grant still counts (3 + 4 = 7) but brings neither a level nor
    // a fill.
    one->EarnXP(4);
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level", "GotXP"}));
    EXPECT_EQ(one->CurrentXP(), 7);
    // This announces a level without any experience being granted, and the level still reads 1
    // afterwards.
    one->InitialIncrease();
    EXPECT_EQ(l.Take(), (Heard{"Level"}));
    EXPECT_EQ(one->GetCurrentLevel(), 1);
    engine::Log::SetSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"XP Sisteminde Level Cap seviyeleri tanimli degil!",
                                               "XP seviyesi maksimuma ulaşmış"}));
}

TEST(Experience, EqualCapsLeaveNoSpanAndShowAFullBar) {
    engine::Runtime rt;
    XPListener l;
    ExperienceSystem* xp = MakeXP({5, 5, 9});
    // Level 1 spans 5 to 5, so the usual formula would divide 0 by 0; a full bar is expected
    // instead.
    xp->EarnXP(5);
    EXPECT_EQ(l.Take(), (Heard{"GotXP", "Level", Fill(1.0f)}));
}

// A health pick-up lying ahead of a standing hero.
struct PickUpFixture : HeroFixture {
    HealthPickUp* pickUp = nullptr;
    PickUpFixture() {
        hero->transform()->SetPosition(glm::vec3(0, 0, 0));
        nlohmann::json j = {{"name", "Heal"},
                            {"components",
                             {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.0}},
                              {{"type", "HealthPickUp"}, {"healAmount", 30}}}}};
        pickUp = engine::Instantiate(TemplateFromJson(j, "templates/TestHeal"), glm::vec3(0, 1, 3))
                     ->GetComponent<HealthPickUp>();
    }
};

TEST(HealthPickUpFlight, RecoilsThenHomesInAndHealsOnce) {
    PickUpFixture f;
    f.StartRun();
    f.hero->targetPosition = nullptr;  // the hero stands where it is
    f.hero->SetHP(50);
    auto* heroCollider = f.hero->GetComponent<engine::Collider>();
    // The trigger callback is called directly, so the pick-up does not depend on the colliders
    // overlapping.
    f.pickUp->OnTriggerEnter(*heroCollider);
    f.pickUp->OnTriggerEnter(*heroCollider);  // a second touch changes nothing
    EXPECT_TRUE(f.pickUp->pickedUp());
    // The pick-up starts at z = 3 with the hero at the origin, so passing 3.5 shows it moving
    // away. Health is still 50 because the heal waits for arrival.
    f.Frame(15);  // a quarter second of recoil: further from the hero than it started
    EXPECT_GT(f.pickUp->transform()->position().z, 3.5f);
    EXPECT_EQ(f.hero->HP(), 50.0f);
    // The count includes the 15 recoil frames, and the limit of 600 ends the loop if the pick-up
    // never arrives.
    int frames = 15;
    while (f.pickUp->gameObject()->activeSelf() && frames < 600) {
        f.Frame();
        ++frames;
    }
    EXPECT_FALSE(f.pickUp->gameObject()->activeSelf()) << "arrived and deactivated";
    EXPECT_LT(frames, 300);
    // 50 + 30, applied once despite the two touches.
    EXPECT_EQ(f.hero->HP(), 80.0f);
    EXPECT_EQ(f.hero->txtDamage->text(), "30");
    // The pick-up is deactivated rather than destroyed, so its final position can still be read.
    EXPECT_LT(glm::distance(f.pickUp->transform()->position(), f.hero->transform()->position()),
              1.2f + 0.35f);
}

TEST(HealthPickUpFlight, OnlyTheHeroPicksItUp) {
    PickUpFixture f;
    f.StartRun();
    engine::GameObject* other = gametest::Make("Rock");
    auto* rock = other->AddComponent<engine::SphereCollider>();
    f.pickUp->OnTriggerEnter(*rock);
    EXPECT_FALSE(f.pickUp->pickedUp());
}

}  // namespace
