// Trigger messages: one enter and one exit per overlap, to both sides; which pairs report;
// leaving the world without an exit; triggers pushing nothing.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, OneEnterAndOneExitPerOverlapOnBothSides) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    TriggerLog* zoneLog = Log(zone);
    GameObject* mover = Object("Mover", {-5, 0, 0});
    Body(mover, /*kinematic=*/true);
    Sphere(mover, 0.5f);
    TriggerLog* moverLog = Log(mover);

    Step(3);
    EXPECT_TRUE(zoneLog->events.empty());
    // In, held inside for several steps while moving, then out, then in again.
    mover->transform()->SetPosition({-0.5f, 0, 0});
    Step(3);
    mover->transform()->SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(zoneLog->events, Events({"enter Mover"}));
    mover->transform()->SetPosition({5, 0, 0});
    Step(3);
    mover->transform()->SetPosition({0, 0.2f, 0});
    Step(1);
    EXPECT_EQ(zoneLog->events, Events({"enter Mover", "exit Mover", "enter Mover"}));
    EXPECT_EQ(moverLog->events, Events({"enter Zone", "exit Zone", "enter Zone"}));
}

TEST_F(TriggerTest, PairsReportOnlyWithABodyOnOneSideAndNeverWithinOneBody) {
    // Two static colliders overlapping: no body, no messages.
    GameObject* staticZone = Object("StaticZone", {0, 0, 0});
    Sphere(staticZone, 1.0f, true);
    TriggerLog* staticLog = Log(staticZone);
    GameObject* wall = Object("Wall", {0.5f, 0, 0});
    Box(wall, {1, 1, 1});
    // A body whose own trigger child overlaps its own solid collider: no messages either.
    GameObject* hero = Object("Hero", {10, 0, 0});
    Body(hero, true);
    Sphere(hero, 0.5f);
    TriggerLog* heroLog = Log(hero);
    GameObject* range = Object("Range", {10, 0, 0}, hero->transform());
    Sphere(range, 2.0f, true);
    TriggerLog* rangeLog = Log(range);
    // Trigger against trigger reports when one of them has a body: the hero's range meets a
    // static trigger volume.
    GameObject* beacon = Object("Beacon", {11.5f, 0, 0});
    Sphere(beacon, 0.5f, true);
    TriggerLog* beaconLog = Log(beacon);

    Step(2);
    EXPECT_TRUE(staticLog->events.empty());
    EXPECT_TRUE(heroLog->events.empty());
    EXPECT_EQ(rangeLog->events, Events({"enter Beacon"}));
    EXPECT_EQ(beaconLog->events, Events({"enter Range"}));
}

// Each way of leaving the world while inside a volume: no exit; coming back: a new enter.
struct LeaveCase {
    const char* name;
    void (*leave)(GameObject* go, Collider* c);
    void (*back)(GameObject* go, Collider* c);
};
const LeaveCase kLeaveCases[] = {
    {"collider disabled", [](GameObject*, Collider* c) { c->SetEnabled(false); },
     [](GameObject*, Collider* c) { c->SetEnabled(true); }},
    {"object deactivated", [](GameObject* go, Collider*) { go->SetActive(false); },
     [](GameObject* go, Collider*) { go->SetActive(true); }},
    {"parent deactivated",
     [](GameObject* go, Collider*) { go->transform()->parent()->gameObject()->SetActive(false); },
     [](GameObject* go, Collider*) { go->transform()->parent()->gameObject()->SetActive(true); }},
    {"object destroyed", [](GameObject* go, Collider*) { Destroy(go); }, nullptr},
};

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingTheWorldSendsNoExitAndComingBackANewEnter) {
    GameObject* zone = Object("Zone", {0, 0, 0});
    Sphere(zone, 3.0f, true);
    TriggerLog* zoneLog = Log(zone);
    GameObject* holder = Object("Holder", {0, 0, 0});
    GameObject* mob = Object("Mob", {1, 0, 0}, holder->transform());
    Body(mob, false, /*gravity=*/false);
    Collider* body = Sphere(mob, 0.5f);

    Step(2);
    ASSERT_EQ(zoneLog->events, Events({"enter Mob"}));
    GetParam().leave(mob, body);
    Step(3);
    EXPECT_EQ(zoneLog->events, Events({"enter Mob"})) << "no exit when it leaves the world";
    if (!GetParam().back) return;
    GetParam().back(mob, body);
    Step(2);
    EXPECT_EQ(zoneLog->events, Events({"enter Mob", "enter Mob"}));
    mob->transform()->SetPosition({20, 0, 0});
    Step(2);
    EXPECT_EQ(zoneLog->events, Events({"enter Mob", "enter Mob", "exit Mob"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// A callback that deactivates its own object (a projectile on its first hit) stops every
// further message of that step involving it.
class DeactivateOnEnter : public Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override {
        ++enters;
        gameObject()->SetActive(false);
    }
};

TEST_F(TriggerTest, ACallbackDeactivatingItsObjectStopsItsOtherMessages) {
    GameObject* shot = Object("Shot", {0, 0, 0});
    Body(shot, false, false);
    Sphere(shot, 1.0f, true);
    auto* once = shot->AddComponent<DeactivateOnEnter>();
    GameObject* a = Object("A", {0.5f, 0, 0});
    Sphere(a, 0.5f);
    TriggerLog* aLog = Log(a);
    GameObject* b = Object("B", {-0.5f, 0, 0});
    Sphere(b, 0.5f);
    TriggerLog* bLog = Log(b);

    Step(3);
    // The shot's collider is the oldest, so its side of (Shot, A) is delivered first; it
    // deactivates the shot, and neither A nor (Shot, B) hears anything.
    EXPECT_EQ(once->enters, 1);
    EXPECT_EQ(aLog->events, Events({}));
    EXPECT_EQ(bLog->events, Events({}));
}

TEST_F(TriggerTest, TriggersPushNothingAndSolidsDo) {
    GameObject* mist = Object("Mist", {0, 0, 0});
    Box(mist, {4, 1, 4}, true);
    GameObject* floor = Object("Floor", {0, -5, 0});
    Box(floor, {4, 1, 4});
    GameObject* ball = Object("Ball", {0, 2, 0});
    Body(ball);
    Sphere(ball, 0.25f);
    TriggerLog* ballLog = Log(ball);

    Step(100);
    EXPECT_EQ(ballLog->events, Events({"enter Mist", "exit Mist"}));
    EXPECT_NEAR(ball->transform()->position().y, -4.25f, 0.03f)
        << "fell through the trigger onto the floor";
}

}  // namespace
}  // namespace physics_test
