// The effect and character cyclers: what they show at start, "PREV" and "NEXT" with
// wrap-around and their busy flag, the effects' looping and collision plane, Storage's
// fallback, and the content checks, with small templates made inline and clicks through the
// engine's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"
#include "game/Showcase/ParticleManager.h"
#include "game/Showcase/SceneManager.h"
#include "game/Showcase/Storage.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/Showcase/ShowcaseTestSupport.h"

using engine::GameObject;
using engine::ParticleSystem;
using gametest::TemplateFromJson;
using showcasetest::FindButton;
using showcasetest::RunFrames;
using showcasetest::TapButton;

namespace {

// A: one system that collides; B: a system on a child and an inactive child that collides;
// C: one system that does not collide. None loops of its own.
std::vector<engine::Prefab> Effects() {
    // looping is false in the data, so a system found looping later was set so by the manager.
    const nlohmann::json once = {{"type", "ParticleSystem"}, {"looping", false}};
    nlohmann::json colliding = once;
    colliding["collision"] = {{"enabled", true}};
    // B holds its systems on children, one of them inactive, to show how far the manager reaches
    // into a copy.
    return {
        TemplateFromJson({{"name", "A"}, {"components", {colliding}}}, "templates/A"),
        TemplateFromJson({{"name", "B"},
                          {"children",
                           {{{"name", "Inner"}, {"components", {once}}},
                            {{"name", "Off"}, {"active", false}, {"components", {colliding}}}}}},
                         "templates/B"),
        TemplateFromJson({{"name", "C"}, {"components", {once}}}, "templates/C"),
    };
}

// `rt` comes first because the objects are made in it, and it is destroyed last. The raw pointers
// own nothing. The manager's fields are filled in before any frame runs, since its first frame
// already begins showing the first effect.
struct EffectShowcase {
    engine::Runtime rt;
    ParticleManager* manager = nullptr;
    GameObject* world = nullptr;
    GameObject* plane = nullptr;
    EffectShowcase() {
        gametest::Batch batch;
        world = gametest::Make("SceneWorld");
        // Raised to y = 1, so a copy at local position zero stands at the world object's place and
        // not at the origin.
        world->transform()->SetPosition({0, 1, 0});
        plane = gametest::Make("Plane");
        manager = gametest::Make("ParticleManager")->AddComponent<ParticleManager>();
        manager->sceneWorld = world;
        manager->plane = plane;
        manager->particles = Effects();
    }
    GameObject* Shown() { return manager->particle.Get(); }
};

TEST(EffectCycler, StartShowsTheFirstEffectLoopingOnThePlaneUnderTheWorld) {
    EffectShowcase s;
    // The start takes three frames: after the first isChange is set and nothing is shown, the
    // second makes the copy, and the third drops isChange.
    RunFrames(s.rt, 1);
    EXPECT_TRUE(s.manager->isChange);
    EXPECT_EQ(s.Shown(), nullptr) << "one frame after clearing away";
    RunFrames(s.rt, 1);
    ASSERT_NE(s.Shown(), nullptr);
    EXPECT_TRUE(s.manager->isChange);
    RunFrames(s.rt, 1);
    EXPECT_FALSE(s.manager->isChange);

    GameObject* shown = s.Shown();
    EXPECT_EQ(shown->name, "A");
    EXPECT_EQ(shown->transform()->parent(), s.world->transform());
    EXPECT_EQ(shown->transform()->localPosition(), glm::vec3(0.0f));
    ParticleSystem* ps = shown->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->looping);
    ASSERT_FALSE(ps->collision.planes.empty());
    EXPECT_EQ(ps->collision.planes[0].Get(), s.plane->transform());

    const auto* label = &s.rt.System<engine::ImmediateGuiSystem>().items()[0];
    EXPECT_EQ(label->text, "EFFECT FOR BUTTERFLY");
    EXPECT_EQ(label->rect, engine::Rect(0, 50, 1080, 30));  // centred across the width
    EXPECT_EQ(label->style.fontSize, 30);
    EXPECT_EQ(FindButton(s.rt, "PREV")->rect, engine::Rect(10, 175, 150, 30));
    // Spans 920 to 1070, leaving the same 10 at the right edge as PREV leaves at the left.
    EXPECT_EQ(FindButton(s.rt, "NEXT")->rect, engine::Rect(1080 - 160, 175, 150, 30));
}

TEST(EffectCycler, PrevOnTheFirstShowsTheLastAndNextOnTheLastTheFirst) {
    EffectShowcase s;
    RunFrames(s.rt, 3);
    // A Ref, not a raw pointer: it turns false once its object is destroyed, whereas a pointer
    // would dangle.
    engine::Ref<GameObject> first = s.Shown();
    // TapButton runs one frame itself, so with the two below a rebuild gets its three. From index
    // 0 PREV goes to 2, the last of three effects; from 2 NEXT goes to 0.
    ASSERT_TRUE(TapButton(s.rt, "PREV"));
    RunFrames(s.rt, 2);
    EXPECT_EQ(s.manager->actualParticle, 2);
    EXPECT_EQ(s.Shown()->name, "C");
    EXPECT_FALSE(first) << "the old copy is gone";
    EXPECT_TRUE(s.Shown()->GetComponent<ParticleSystem>()->collision.planes.empty())
        << "no collision, no plane";
    // The label goes by the effect's index, here 2, and not by the template's name, which is "C".
    EXPECT_EQ(s.rt.System<engine::ImmediateGuiSystem>().items()[0].text, "PICK UP EFFECT");

    ASSERT_TRUE(TapButton(s.rt, "NEXT"));
    RunFrames(s.rt, 2);
    EXPECT_EQ(s.manager->actualParticle, 0);
    EXPECT_EQ(s.Shown()->name, "A");
}

TEST(EffectCycler, PressesDuringARebuildAreIgnoredAndOnlyActiveChildrenAreSet) {
    EffectShowcase s;
    RunFrames(s.rt, 3);
    ASSERT_TRUE(TapButton(s.rt, "NEXT"));
    // The button is still drawn while busy, so the tap finds it and returns true, but the manager
    // drops the press: the index ends at 1, not 2, and nothing is kept for later.
    ASSERT_TRUE(TapButton(s.rt, "NEXT"));  // still rebuilding
    RunFrames(s.rt, 3);
    EXPECT_EQ(s.manager->actualParticle, 1);
    GameObject* shown = s.Shown();
    ASSERT_EQ(shown->name, "B");
    EXPECT_TRUE(
        shown->transform()->Find("Inner")->gameObject()->GetComponent<ParticleSystem>()->looping);
    ParticleSystem* off =
        shown->transform()->Find("Off")->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_FALSE(off->looping) << "an inactive child is left as it is";
    EXPECT_TRUE(off->collision.planes.empty());
}

TEST(ShowcaseData, EffectAndCharacterListsOutOfRangeAreDataErrors) {
    auto load = [](const nlohmann::json& component) {
        TemplateFromJson({{"name", "Showcase"}, {"components", {component}}}, "templates/Showcase");
    };
    const nlohmann::json nine = nlohmann::json::array(
        {"templates/Hero", "templates/Hero", "templates/Hero", "templates/Hero", "templates/Hero",
         "templates/Hero", "templates/Hero", "templates/Hero", "templates/Hero"});
    struct Case {
        nlohmann::json component;
        const char* expected;
    };
    // Each case sits just outside its limit: 0 and 9 for a list of 1 to 8, index 1 where only 0
    // exists, and an empty model list. The expected text begins with the path of the bad field
    // inside the template.
    const Case cases[] = {
        {{{"type", "ParticleManager"}, {"particles", nlohmann::json::array()}},
         "/components/0/particles: expected between 1 and 8 effect templates (one per label), "
         "not 0"},
        {{{"type", "ParticleManager"}, {"particles", nine}},
         "/components/0/particles: expected between 1 and 8 effect templates (one per label), "
         "not 9"},
        {{{"type", "ParticleManager"}, {"particles", {"templates/Hero"}}, {"actualParticle", 1}},
         "/components/0/actualParticle: expected the index of one of the 1 effects"},
        {{{"type", "Storage"}, {"menuSnakeTemplates", nlohmann::json::array()}},
         "/components/0/menuSnakeTemplates: expected at least one character model template"},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line means the bad data was accepted. ADD_FAILURE does not stop
            // the test, so the other cases still run.
            load(c.component);
            ADD_FAILURE() << c.component.dump() << " loaded";
        } catch (const engine::DataError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.expected));
        }
    }
    // The smallest valid list, to show that the errors above come from the sizes and the index and
    // not from the rest of the component.
    EXPECT_NO_THROW(load({{"type", "ParticleManager"}, {"particles", {"templates/Hero"}}}));
}

// Three models X, Y, Z in a Storage, and the cycler.
struct CharacterShowcase {
    engine::Runtime rt;
    SceneManager* manager = nullptr;
    Storage* storage = nullptr;
    GameObject* world = nullptr;
    // Without a Storage, `storage` stays null, so only tests that take the default may use it.
    explicit CharacterShowcase(bool withStorage = true) {
        gametest::Batch batch;
        world = gametest::Make("SceneWorld");
        if (withStorage) {
            storage = gametest::Make("Storage")->AddComponent<Storage>();
            for (const char* name : {"X", "Y", "Z"})
                storage->menuSnakeTemplates.push_back(
                    TemplateFromJson({{"name", name}}, std::string("templates/") + name));
        }
        manager = gametest::Make("SceneManager")->AddComponent<SceneManager>();
        manager->sceneWorld = world;
    }
    std::string Shown() { return manager->actualSnake ? manager->actualSnake->name : "none"; }
};

TEST(CharacterCycler, StorageFallsBackToTheFirstTemplateOutOfRange) {
    CharacterShowcase s;
    EXPECT_EQ(Storage::Instance(), s.storage);
    // Both sides fall back to the first entry: 3 gives X, not the nearest valid Z.
    const std::pair<int, const char*> cases[] = {
        {-1, "templates/X"}, {0, "templates/X"}, {2, "templates/Z"}, {3, "templates/X"}};
    for (auto [idx, path] : cases)
        EXPECT_EQ(s.storage->getMenuSnakeTemplate(idx).path, path) << idx;
    // The destruction is complete only after a frame, so one is run before the instance is
    // checked.
    engine::Destroy(s.storage->gameObject());
    RunFrames(s.rt, 1);
    EXPECT_EQ(Storage::Instance(), nullptr) << "no dangling instance";
}

TEST(CharacterCycler, StepsThroughTheModelsWithWrapAroundOneRebuildAtATime) {
    CharacterShowcase s;
    RunFrames(s.rt, 3);
    EXPECT_EQ(s.Shown(), "X");
    EXPECT_EQ(s.manager->actualSnake->transform()->parent(), s.world->transform());
    engine::Ref<GameObject> first = s.manager->actualSnake.Get();

    ASSERT_TRUE(TapButton(s.rt, "PREV"));
    RunFrames(s.rt, 2);
    EXPECT_EQ(s.manager->actualMenuSnake, 2);
    EXPECT_EQ(s.Shown(), "Z");
    EXPECT_FALSE(first);
    ASSERT_TRUE(TapButton(s.rt, "NEXT"));
    // Had it counted, Y at index 1 would be shown instead of X at 0.
    ASSERT_TRUE(TapButton(s.rt, "NEXT"));  // during the rebuild: ignored
    RunFrames(s.rt, 2);
    EXPECT_EQ(s.Shown(), "X");
    // One child: each old model was destroyed and the ignored press made none.
    EXPECT_EQ(s.world->transform()->childCount(), 1);
}

TEST(CharacterCycler, WithoutAStorageNothingIsShownAndTheButtonsStayHarmless) {
    CharacterShowcase s(false);
    RunFrames(s.rt, 3);
    // With no templates to step through, the index stays 0, and isChange still returns to false,
    // so the cycler does not stay locked.
    ASSERT_TRUE(TapButton(s.rt, "NEXT"));
    RunFrames(s.rt, 3);
    EXPECT_EQ(s.Shown(), "none");
    EXPECT_EQ(s.manager->actualMenuSnake, 0);
    EXPECT_FALSE(s.manager->isChange);
}

}  // namespace
