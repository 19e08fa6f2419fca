// The HUD of this slice: the chapter title from the stored count, the end screens hiding the
// HUD, and buttons bound in data to the reload.
#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "game/Core/LevelHandler.h"
#include "game/Core/SaveLoadManager.h"
#include "game/UI/ButtonBinding.h"
#include "game/UI/StartControl.h"
#include "game/UI/UIManager.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;

namespace {

// Builds a small canvas from JSON, wakes it in a headless runtime and drives the HUD through it.
// The template wires UIManager to its children by path, so the names here and the paths the tests
// look up must agree. Title and end-screen tests call UIManager directly, while the reload test
// goes the whole way from a button press through ButtonBinding to a scene load in the next frame.
// The last two tests need no canvas: one loads a broken binding, the other runs the start prompt
// alone.
nlohmann::json HudTemplate() {
    auto text = [](const char* name, bool active = true) {
        return nlohmann::json{
            {"name", name}, {"active", active}, {"components", {{{"type", "Text"}}}}};
    };
    auto screen = [](const char* name, bool next) {
        return nlohmann::json{{"name", name},
                              {"active", false},
                              {"children",
                               {{{"name", "Button"},
                                 {"components",
                                  {{{"type", "Button"}},
                                   {{"type", "ButtonBinding"},
                                    {"call", "UIManager_ReloadScene"},
                                    {"boolArgument", next}}}}}}}};
    };
    return {{"name", "Canvas"},
            {"components",
             {{{"type", "UIManager"},
               {"CanvasLevelFail", "Fail"},
               {"CanvasLevelSuccess", "Success"},
               {"txtChapter", "Chapter#Text"},
               {"ParentAbilityIcons", "Icons"},
               {"imgXPFill", "XPBar/Fill#Image"}}}},
            {"children",
             {text("Chapter"),
              {{"name", "Icons"}},
              {{"name", "XPBar"},
               {"children", {{{"name", "Fill"}, {"components", {{{"type", "Image"}}}}}}}},
              screen("Fail", false),
              screen("Success", true)}}};
}

// Members are built in order, so the runtime and the data folder exist before the constructor body
// instantiates the canvas, and they are destroyed after the plain pointers into it stop being
// used.
struct HudFixture {
    engine::Runtime rt;
    ScopedDataDir data;
    UIManager* ui = nullptr;
    GameObject* root = nullptr;
    HudFixture() {
        ResetRun();
        root = engine::Instantiate(TemplateFromJson(HudTemplate(), "templates/TestHud"));
        ui = root->GetComponent<UIManager>();
    }
    // The path must exist under the canvas, since the result of Find is used unchecked.
    GameObject* Child(const char* path) { return root->transform()->Find(path)->gameObject(); }
};

// The chapter is the count of completed levels the level is played for: the stored count, or
// with the run's choice of a level (--level 2 plays definition index 1) the count that
// choice stands for, on a fresh save as on one further on.
TEST(Hud, TheChapterTitleShowsTheCountTheLevelIsPlayedFor) {
    HudFixture f;
    // The override is static and would carry over into later tests, so a destructor puts back -1
    // (no override) however this test ends.
    struct FollowTheCountAfter {
        ~FollowTheCountAfter() { LevelHandler::levelOverride = -1; }
    } restore;
    f.ui->PrepareScene();
    EXPECT_EQ(f.ui->chapterText()->text(), "CHAPTER 0");
    LevelHandler::levelOverride = 1;
    f.ui->PrepareScene();
    EXPECT_EQ(f.ui->chapterText()->text(), "CHAPTER 1");
    // With 7 stored and the override still 1, the title must stay at 1: the override wins over the
    // stored count.
    engine::Preferences::SetInt("LevelID", 7);
    f.ui->PrepareScene();
    EXPECT_EQ(f.ui->chapterText()->text(), "CHAPTER 1");
    LevelHandler::levelOverride = -1;  // the stored count again
    f.ui->PrepareScene();
    EXPECT_EQ(f.ui->chapterText()->text(), "CHAPTER 7");
}

TEST(Hud, EachEndScreenHidesTheHud) {
    for (bool success : {true, false}) {
        // A new canvas for each pass, because the first pass has already hidden the HUD and shown
        // one screen.
        HudFixture f;
        if (success)
            f.ui->HandleLevelSuccess();
        else
            f.ui->HandleLevelFail();
        EXPECT_EQ(f.Child("Success")->activeSelf(), success);
        EXPECT_EQ(f.Child("Fail")->activeSelf(), !success);
        EXPECT_FALSE(f.Child("Chapter")->activeSelf());
        EXPECT_FALSE(f.Child("Icons")->activeSelf());
        EXPECT_FALSE(f.Child("XPBar")->activeSelf()) << "the bar: the fill's parent";
        // Only the parent is switched off; the fill keeps its own active flag and is hidden
        // through the bar.
        EXPECT_TRUE(f.Child("XPBar/Fill")->activeSelf());
    }
}

// The reload the buttons ask for, in scenes made in code.
class OneScene : public engine::SceneSource {
public:
    int loads = 0;
    int SceneCount() const override { return 1; }
    std::string SceneNameAt(int) const override { return "Level1"; }
    void Populate(const std::string&) override { ++loads; }
};

// Both cases start from level 0: the success button passes true and moves it to 1, the failure
// button passes false and leaves it at 0.
TEST(Hud, TheEndScreensButtonsReloadWithTheirArgument) {
    struct Case {
        const char* screen;
        int levelAfter;
    };
    for (const Case c : {Case{"Success", 1}, Case{"Fail", 0}}) {
        HudFixture f;
        auto scenes = std::make_unique<OneScene>();
        // The runtime takes ownership in the move below, so the plain pointer for reading the load
        // count is taken first.
        OneScene* source = scenes.get();
        f.rt.SetSceneSource(std::move(scenes));
        f.Child(c.screen)->SetActive(true);
        engine::Button* button = f.root->transform()
                                     ->Find(std::string(c.screen) + "/Button")
                                     ->gameObject()
                                     ->GetComponent<engine::Button>();
        ASSERT_EQ(button->onClick.listenerCount(), 1u);
        button->Press();
        // The level is read straight after the press, before any frame runs; the load is counted
        // after one frame.
        EXPECT_EQ(SaveLoadManager::GetLevel(), c.levelAfter) << c.screen;
        f.rt.RunFrame(1.0 / 60);
        EXPECT_EQ(source->loads, 1) << c.screen;
    }
}

TEST(Hud, AMisspeltBindingIsADataError) {
    engine::Runtime rt;
    // The call has a dot where the bound name used above has an underscore; loading the template
    // must already throw, without instantiating it.
    nlohmann::json j = {
        {"name", "B"}, {"components", {{{"type", "ButtonBinding"}, {"call", "UIManager.Reload"}}}}};
    EXPECT_THROW(engine::TemplateLoader::LoadTemplate(j, "templates/TestB", "b.json"),
                 engine::DataError);
}

TEST(Hud, TheStartPromptGoesAwayWhenTheRunStarts) {
    engine::Runtime rt;
    ResetRun();
    GameObject* prompt = Make("StartControl");
    Add<StartControl>(prompt);
    // Being allowed to start is not enough to hide the prompt: it must survive a frame with this
    // flag set, and go only in the frame after OnGameStarted.
    GameManager::canStart = true;
    rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(prompt->activeSelf());
    GameManager::OnGameStarted();
    rt.RunFrame(1.0 / 60);
    EXPECT_FALSE(prompt->activeSelf());
    // The run's state is static and outlives this runtime, so it is reset again for the tests that
    // follow.
    ResetRun();
}

}  // namespace
