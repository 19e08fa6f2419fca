// The layer matrix: which layers' solids touch, which layers' triggers see which, and how the
// physics settings file spells it (a bad file names the place and what was expected).
#include <filesystem>
#include <fstream>

#include "PhysicsFixture.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/TempFolder.h"

namespace physics_test {
namespace {

// Checks the layer rules from two ends. The first fixture puts colliders on chosen layers in a
// running world and judges the rules by what balls and triggers then do. The second writes a
// physics settings file, reads it back as a LayerMatrix and asks that directly, without stepping a
// world. Contacts need the consent of both layers, while a trigger's sight is a bit mask held per
// watching layer, so it can run one way only.
class LayerMatrixTest : public PhysicsTest {
protected:
    static constexpr int kEnemy = 6, kPlayer = 8, kDetector = 9, kRange = 11, kWater = 4;
    static GameObject* On(GameObject* go, int layer) {
        go->SetLayer(layer);
        return go;
    }
    // Sets the matrix of the fixture's own runtime only; a test that makes another Runtime has to
    // set it there itself.
    void Use(const LayerMatrix& m) { rt.System<PhysicsWorld>().SetLayerMatrix(m); }
};

TEST_F(LayerMatrixTest, LayersRuledOutNeverTouch) {
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touching" : "ruled out");
        // A runtime for each pass keeps the first pass's ground and ball out of the second.
        Runtime fresh;
        LayerMatrix m = LayerMatrix::Everything();
        m.SetTouch(kEnemy, kWater, touch);
        fresh.System<PhysicsWorld>().SetLayerMatrix(m);
        Box(On(Object("Ground", {0, -0.5f, 0}), kWater), {10, 1, 10});
        GameObject* ball = On(Object("Ball", {0, 1, 0}), kEnemy);
        Body(ball);
        Sphere(ball, 0.5f);
        for (int i = 0; i < 60; ++i) fresh.RunFrame(Time::fixedDeltaTime());
        // The ground's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at
        // 0.5. Below -2 the whole ball is under the ground's underside at -1, so it must have gone
        // through.
        if (touch)
            EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
        else
            EXPECT_LT(ball->transform()->position().y, -2.0f);
    }
}

TEST_F(LayerMatrixTest, ATriggerReportsOnlyTheLayersItSeesAndTwoTriggersMustSeeEachOther) {
    LayerMatrix m = LayerMatrix::Everything();
    // The index is the watching trigger's layer and the bits are the layers it sees. Assigning
    // replaces the full row from Everything, leaving just bit 8 here and bits 6 and 9 in the next
    // row.
    m.sees[kDetector] = 1u << kPlayer;                    // a mob's detection sphere
    m.sees[kRange] = (1u << kEnemy) | (1u << kDetector);  // a launcher's range
    Use(m);
    GameObject* detector = On(Object("Detector", {0, 0, 0}), kDetector);
    Sphere(detector, 2.0f, true);
    TriggerLog* detectorLog = Log(detector);
    // Three bodies walk into it together: only the hero is seen.
    for (auto [name, layer] : {std::pair{"Hero", kPlayer}, {"Mob", kEnemy}, {"Other", 0}}) {
        GameObject* go = On(Object(name, {0, 0, -5}), layer);
        // Kinematic bodies stay where they are put, so all three can later share one spot without
        // falling or being pushed apart.
        Body(go, /*kinematic=*/true);
        Sphere(go, 0.4f);
    }
    // A range trigger on a body: it sees the detector's layer, the detector does not see its.
    GameObject* range = On(Object("Range", {0, 0, 1}), kRange);
    Body(range, true);
    Sphere(range, 1.0f, true);
    TriggerLog* rangeLog = Log(range);
    Step(2);
    // The walkers are still outside, reaching z = -4.6 at most while the detector starts at -2.
    // The two triggers already overlap between z = 0 and 2, so the empty logs show that sight in
    // one direction does not pair them.
    EXPECT_TRUE(detectorLog->events.empty());
    EXPECT_TRUE(rangeLog->events.empty());
    for (const char* name : {"Hero", "Mob", "Other"})
        GameObject::Find(name)->transform()->SetPosition({0, 0, 0.5f});
    Step(2);
    EXPECT_EQ(detectorLog->events, Events({"enter Hero"}));
    EXPECT_EQ(rangeLog->events, Events({"enter Mob"}));
    // Once the detector sees the range's layer too, the two triggers pair up.
    m.sees[kDetector] |= 1u << kRange;
    // Nothing moves between this and the next step, so the new event can come only from the
    // changed matrix.
    Use(m);
    Step(1);
    EXPECT_EQ(detectorLog->events, Events({"enter Hero", "enter Range"}));
}

// An object moved to another layer in play is seen and touched as its new layer from the next
// step: a body's part by the triggers, a static solid and a body by the solids.
TEST_F(LayerMatrixTest, AnObjectMovedToAnotherLayerInPlayMeetsAsItsNewLayer) {
    LayerMatrix m = LayerMatrix::Everything();
    m.sees[kDetector] = 1u << kPlayer;
    m.SetTouch(kEnemy, kWater, false);
    Use(m);
    GameObject* detector = On(Object("Detector", {5, 0, 0}), kDetector);
    Sphere(detector, 2.0f, true);
    TriggerLog* log = Log(detector);
    // The mob sits at the detector's centre throughout, so its layer alone decides the events
    // below.
    GameObject* mob = On(Object("Mob", {5, 0, 0}), kEnemy);
    Body(mob, /*kinematic=*/true);
    Sphere(mob, 0.4f);
    Step(2);
    EXPECT_TRUE(log->events.empty());
    mob->SetLayer(kPlayer);
    Step(1);
    EXPECT_EQ(log->events, Events({"enter Mob"}));
    mob->SetLayer(kEnemy);
    Step(1);
    EXPECT_EQ(log->events, Events({"enter Mob", "exit Mob"}));

    for (bool groundMoves : {true, false}) {
        SCOPED_TRACE(groundMoves ? "the ground changes layer" : "the ball changes layer");
        GameObject* ground = On(Object("Ground", {0, -0.5f, 0}), kWater);
        Box(ground, {10, 1, 10});
        GameObject* ball = On(Object("Ball", {0, 1, 0}), kEnemy);
        Body(ball);
        Sphere(ball, 0.5f);
        // One step puts the pair into the world on layers that ignore each other, while the ball
        // is still well above the ground. Layer 0 touches both Enemy and Water, so moving either
        // object there must make the ball land.
        Step(1);
        (groundMoves ? ground : ball)->SetLayer(0);
        Step(60);
        EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
        // In the first pass the ground ends on layer 0. Left in place, it would hold up the next
        // pass's ball even if that ball's layer change had no effect.
        Destroy(ground);
        Destroy(ball);
        Step(1);
    }
}

// The settings file, in a folder of its own beside a copy of the game's layer names.
class LayerSettingsTest : public ::testing::Test {
protected:
    const testsupport::TempFolder folder{"layer-matrix"};
    const std::filesystem::path root = folder / "assets";
    void SetUp() override {
        std::filesystem::create_directories(root / "settings");
        // Layer names in physics.json are looked up in this file, so it has to be under the new
        // root as well.
        std::filesystem::copy_file(
            std::filesystem::path(STORMLANE_SOURCE_DIR) / "assets/settings/layers.json",
            root / "settings/layers.json");
        Assets::SetRoot(root);
    }
    // The asset root is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { Assets::SetRoot(Assets::DefaultRoot()); }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is cleared and the file is read again.
        std::ofstream(root / "settings/physics.json") << text;
        Assets::ClearCache();
    }
};

TEST_F(LayerSettingsTest, WithoutAFileEverythingMeetsAndANamedLayerMeetsOnlyWhatBothSidesAllow) {
    EXPECT_EQ(LayerMatrix::FromSettings(), LayerMatrix::Everything());
    Write(R"({ "layerMatrix": { "contacts": {}, "triggers": {} } })");
    EXPECT_EQ(LayerMatrix::FromSettings(), LayerMatrix::Everything()) << "empty tables say so";
    Write(R"({ "layerMatrix": {
        "contacts": { "Enemy": ["Default", "Enemy", "Player"], "Player": ["Default"] },
        "triggers": { "EnemyDetector": ["Player"] } } })");
    const LayerMatrix m = LayerMatrix::FromSettings();
    EXPECT_TRUE(m.Touch(6, 6));
    EXPECT_TRUE(m.Touch(6, 0));
    EXPECT_TRUE(m.Touch(0, 6));
    EXPECT_FALSE(m.Touch(6, 8)) << "Player does not allow Enemy back";
    EXPECT_FALSE(m.Touch(6, 4)) << "Enemy does not list Water";
    EXPECT_TRUE(m.Touch(4, 1)) << "layers named nowhere touch everything that allows them";
    EXPECT_TRUE(m.Sees(9, 8));
    EXPECT_FALSE(m.Sees(9, 6));
    EXPECT_TRUE(m.Sees(10, 6));
}

TEST_F(LayerSettingsTest, BadDataNamesThePlaceAndWhatWasExpected) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"([])", "assets/settings/physics.json: expected an object with \"layerMatrix\""},
        {R"({ "matrix": {} })",
         "assets/settings/physics.json: /matrix: unknown field (its fields: layerMatrix)"},
        {R"({ "layerMatrix": { "touch": {} } })",
         "assets/settings/physics.json: /layerMatrix/touch: unknown field (its fields: contacts, "
         "triggers)"},
        {R"({ "layerMatrix": { "triggers": { "Loot": "Player" } } })",
         "assets/settings/physics.json: /layerMatrix/triggers/Loot: expected a list of layer "
         "names"},
        {R"({ "layerMatrix": { "contacts": { "Enemy": ["Default", "Heros"] } } })",
         "assets/settings/physics.json: /layerMatrix/contacts/Enemy/1: expected a layer from "
         "assets/settings/layers.json"},
        {R"({ "layerMatrix": { "contacts": { "Enemies": [] } } })",
         "assets/settings/physics.json: /layerMatrix/contacts/Enemies: expected a layer from"},
        // A file that says nothing, or half of it, is not read as "everything meets".
        {R"({})", "assets/settings/physics.json: expected \"layerMatrix\" with both tables"},
        {R"({ "layerMatrix": {} })",
         "assets/settings/physics.json: /layerMatrix: expected both tables, \"contacts\" and "
         "\"triggers\""},
        {R"({ "layerMatrix": { "contacts": {} } })",
         "assets/settings/physics.json: /layerMatrix: expected both tables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        try {
            LayerMatrix::FromSettings();
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace physics_test
