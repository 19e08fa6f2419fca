// Run flow: singletons, the run states and their operations, the stored level count, level
// choice and theme, the camera rig's pace and shake, and screen fitting.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "game/Core/CameraController.h"
#include "game/Core/CanvasFixer.h"
#include "game/Core/CopyRotation.h"
#include "game/Core/LevelHandler.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Core/SceneManagement.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;
using engine::GameObject;
using Theme = LevelPlatformHolder::Theme;

namespace {

TEST(Singletons, TheObjectCreatedLastIsTheOneIRegistersAndADestroyedOneClearsIt) {
    engine::Runtime rt;
    auto* first = Add<SceneManagement>(Make("First"));
    auto* second = Add<SceneManagement>(Make("Second"));
    EXPECT_EQ(SceneManagement::I, second);
    EXPECT_TRUE(first->isActiveAndEnabled()) << "the earlier one stays, unreachable through I";
    engine::Destroy(first->gameObject());
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(SceneManagement::I, second);
    engine::Destroy(second->gameObject());
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(SceneManagement::I, nullptr);
}

// A level handler over three definitions (Asia, Desert, Asia) and the hero's material.
struct LevelFixture {
    // Members are built in this order and destroyed in reverse, so the runtime is there before the
    // handler is made and the preferences close before the runtime goes. The handler is a plain
    // pointer to a component of the scene and is not owned here.
    engine::Runtime rt;
    ScopedDataDir data;
    LevelHandler* handler = nullptr;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();

    LevelFixture() {
        ResetRun();
        // The batch ends in its destructor, at the end of this constructor, so the handler wakes
        // with its levels, material and textures already set. Without it the handler would wake on
        // Add, with an empty level list.
        Batch batch;
        handler = Add<LevelHandler>(Make("LevelHandler"));
        // The first definition has an empty step followed by a step with two orcs, the second has
        // no steps at all, and the third has one empty step.
        handler->levels = {MakeLevel(Theme::Asia, {{}, {{MobType::Orc, 2}}}),
                           MakeLevel(Theme::Desert, {}), MakeLevel(Theme::Asia, {{}})};
        // The handler shares this material with the fixture, so a test can read the chosen texture
        // from f.material.
        handler->matPlayer.asset = material;
        handler->textureWhite = {"textures/hero_white"};
        handler->textureBlue = {"textures/hero_blue"};
    }
};

TEST(LevelChoice, StoredCountsWrapRoundTheDefinitions) {
    LevelFixture f;
    struct Case {
        int stored, index;
        const char* texture;
    };
    // The index is the stored count modulo three: 7 gives 1, and INT_MAX (2147483647) gives 1 as
    // well, since 2147483646 divides by three. In these rows the white texture goes with the Asia
    // definitions (0 and 2) and the blue one with Desert (1).
    const Case cases[] = {{0, 0, "textures/hero_white"},     {1, 1, "textures/hero_blue"},
                          {2, 2, "textures/hero_white"},     {3, 0, "textures/hero_white"},
                          {4, 1, "textures/hero_blue"},      {7, 1, "textures/hero_blue"},
                          {INT_MAX, 1, "textures/hero_blue"}};
    for (const Case& c : cases) {
        // The key is written directly so that the count can jump. One handler serves all the
        // cases, so Init also has to replace the level and texture left by the case before, as
        // from white to blue between the first two rows.
        engine::Preferences::SetInt("LevelID", c.stored);
        EXPECT_EQ(f.handler->GetLevel(), c.index) << c.stored;
        f.handler->Init();
        EXPECT_EQ(f.handler->crntLevelID, c.index) << c.stored;
        // Pointers are compared: the current level must be the listed definition itself, not an
        // equal copy.
        EXPECT_EQ(f.handler->crntLevel.get(), f.handler->levels[size_t(c.index)].get());
        EXPECT_EQ(f.material->GetTexture("_BaseMap").path, c.texture) << c.stored;
        EXPECT_EQ(f.handler->GetThemeID(), int(f.handler->crntLevel->theme));
    }
}

TEST(LevelChoice, StepQuestionsOfTheTrack) {
    LevelFixture f;
    f.handler->Init();  // count 0: the first definition, two steps
    EXPECT_EQ(f.handler->GetLevelStepLength(), 2);
    // A step inside the track gives a list, which may be empty, while a step past the end gives
    // null. The assertion stops the test before a null would be dereferenced on the next line.
    ASSERT_NE(f.handler->GetStepMobs(0), nullptr);
    EXPECT_TRUE(f.handler->GetStepMobs(0)->empty()) << "a step without mobs";
    ASSERT_NE(f.handler->GetStepMobs(1), nullptr);
    EXPECT_EQ(f.handler->GetStepMobs(1)->at(0).mobType, MobType::Orc);
    EXPECT_EQ(f.handler->GetStepMobs(2), nullptr) << "the number of steps is not a step";
}

TEST(LevelChoice, WithoutDefinitionsTheSceneIsNotPrepared) {
    engine::Runtime rt;
    ScopedDataDir data;
    ResetRun();
    auto* handler = Add<LevelHandler>(Make("LevelHandler"));
    // ResetRun left canStart false, so the check below shows that the start step, finding an empty
    // level list, did not raise it.
    rt.RunFrame(1.0 / 60);  // its start step
    EXPECT_FALSE(handler->crntLevel);
    EXPECT_FALSE(GameManager::canStart) << "nothing to select: no run may start";
}

TEST(StoredLevel, AbsentIsZeroAndEachIncreaseAddsOneToTheFile) {
    ScopedDataDir data;
    EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
    SaveLoadManager::IncreaseLevel();
    SaveLoadManager::IncreaseLevel();
    EXPECT_EQ(SaveLoadManager::GetLevel(), 2);
    // It is in the file, not only in memory.
    engine::Preferences::Close();
    engine::Preferences::Open(data.path());
    EXPECT_EQ(SaveLoadManager::GetLevel(), 2);
}

// A count that cannot be one (negative, from a damaged or hand-edited file) is damaged: the file
// is kept aside with the other values, play goes on from 0; and a win at the largest count
// does not wrap it to a negative one.
TEST(StoredLevel, ANegativeCountIsSetAsideAndTheLargestCountStays) {
    ScopedDataDir data;
    std::vector<std::string> log;
    auto old =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view m) { log.emplace_back(m); });
    // ScopedDataDir has already opened the store on this folder. It is closed while the file is
    // replaced underneath, so that the next Open reads the text written here.
    engine::Preferences::Close();
    const std::string text = "{\"LevelID\": -1, \"volume\": 0.5}";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before Open reads it.
    std::ofstream(data.path() / "prefs.json") << text;
    engine::Preferences::Open(data.path());
    EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
    // The first read has already dropped the key, so the second finds it absent and gives 0
    // without another warning. That is why the log holds a single entry.
    EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
    EXPECT_EQ(log.size(), 1u) << "one warning";
    EXPECT_FALSE(engine::Preferences::HasKey("LevelID"));
    EXPECT_EQ(engine::Preferences::GetFloat("volume"), 0.5f) << "other values stay";
    std::ifstream copy(data.path() / "prefs.json.damaged");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), text);
    SaveLoadManager::IncreaseLevel();
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1);

    // One more than INT_MAX does not fit an int, so the increase has to leave the count where it
    // is.
    engine::Preferences::SetInt("LevelID", INT_MAX);
    SaveLoadManager::IncreaseLevel();
    EXPECT_EQ(SaveLoadManager::GetLevel(), INT_MAX);
    // The sink holds a reference to the local log, so the old one must be back before log goes out
    // of scope.
    engine::Log::SetSink(old);
}

// Scenes made in code for the reload tests: "Level1" holds the game manager.
class CodeScenes : public engine::SceneSource {
public:
    // Counts the calls of Populate, so a test can tell a real reload from a scene that merely
    // stayed loaded.
    int loads = 0;
    int SceneCount() const override { return 2; }
    std::string SceneNameAt(int i) const override { return i == 0 ? "Level1" : "Other"; }
    void Populate(const std::string& name) override {
        ++loads;
        if (name == "Level1") Make("GameManager")->AddComponent<GameManager>();
    }
};

TEST(RunFlow, StartIsAdmittedOncePerPreparedScene) {
    engine::Runtime rt;
    ResetRun();
    // ResetRun left canStart false, so this start is refused. An admitted start uses the flag up,
    // which is why the third call below changes nothing.
    GameManager::OnGameStarted();  // before PrepareScene
    EXPECT_FALSE(GameManager::isRunning);
    GameManager::PrepareScene();  // no track or HUD in this scene: only the flag
    EXPECT_TRUE(GameManager::canStart);
    GameManager::OnGameStarted();
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_FALSE(GameManager::canStart);
    GameManager::OnGameStarted();  // a second time during the run
    EXPECT_TRUE(GameManager::isRunning);
    EXPECT_FALSE(GameManager::canStart);
}

TEST(RunFlow, ReloadAdvancesTheCountOnlyAfterASuccessAndTheFlagsSurvive) {
    engine::Runtime rt;
    ScopedDataDir data;
    ResetRun();
    auto scenes = std::make_unique<CodeScenes>();
    // Ownership moves to the runtime two lines down. This plain pointer stays usable for reading
    // the load count as long as the runtime keeps the source.
    CodeScenes* source = scenes.get();
    rt.SetSceneSource(std::move(scenes));
    rt.LoadSceneNow("Level1");
    GameManager::PrepareScene();
    GameManager::OnGameStarted();
    GameManager::OnGameOver();
    // After a lost run the count stays at 0. The load is checked only after the next frame:
    // LoadSceneNow made the first one, this reload makes the second.
    GameManager::ReloadScene(false);
    EXPECT_EQ(SaveLoadManager::GetLevel(), 0);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(source->loads, 2);
    EXPECT_FALSE(GameManager::canStart);
    EXPECT_FALSE(GameManager::isRunning);

    GameManager::OnLevelSucceed();
    GameManager::ReloadScene(true);
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1) << "raised before the load";
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(source->loads, 3);
    EXPECT_EQ(engine::SceneLoader::GetActiveScene().name(), "Level1");
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1);
}

TEST(RunFlow, SceneControlsByBuildIndex) {
    engine::Runtime rt;
    rt.SetSceneSource(std::make_unique<CodeScenes>());
    rt.LoadSceneNow("Other");
    // The index and the scene count are read right after Add, with no frame in between, so the
    // component must fill them as it wakes. "Other" is at build index 1 of 2.
    auto* sm = Add<SceneManagement>(Make("SceneManagement"));
    EXPECT_EQ(sm->sceneIndex, 1);
    EXPECT_EQ(sm->totalSceneCount, 2);
    sm->LoadNextScene();  // (1 + 1) mod 2
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(engine::SceneLoader::GetActiveScene().name(), "Level1");
}

TEST(RunFlow, LevelEndedIsRaisedOncePerEnd) {
    engine::Runtime rt;
    ResetRun();
    int raised = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&raised};
    // The event belongs to the class and outlives this test, while the counter lives on the stack.
    // It is removed again at the end so that a later raise cannot call into a dead object.
    GameManager::LevelEnded.Add(&counter, &Counter::On);
    GameManager::isRunning = true;
    GameManager::OnGameOver();
    EXPECT_EQ(raised, 1);
    GameManager::OnLevelSucceed();  // runs whatever the flags say
    EXPECT_EQ(raised, 2);
    GameManager::LevelEnded.Remove(&counter, &Counter::On);
}

TEST(CameraRig, AdvancesTwoUnitsASecondOnlyWhileRunning) {
    engine::Runtime rt;
    ResetRun();
    auto* rig = Add<CameraController>(Make("Rig"));
    rig->transform()->SetPosition(glm::vec3(1, 2, 3));
    for (int i = 0; i < 60; ++i) rt.RunFrame(1.0 / 60);
    EXPECT_EQ(rig->transform()->position(), glm::vec3(1, 2, 3));
    GameManager::isRunning = true;
    // Sixty frames of 1/60 s make one second, so z goes from 3 to 5 at two units a second. The
    // tolerance on z covers the rounding of sixty small additions; x is never moved and is
    // compared exactly.
    for (int i = 0; i < 60; ++i) rt.RunFrame(1.0 / 60);
    EXPECT_NEAR(rig->transform()->position().z, 5.0f, 1e-3f);
    EXPECT_EQ(rig->transform()->position().x, 1.0f);
    ResetRun();
}

TEST(CameraRig, ASecondShakeCompletesTheFirstAndShakesEndWhereTheyBegan) {
    engine::Runtime rt;
    ResetRun();
    auto* rig = Add<CameraController>(Make("Rig"));
    rig->transform()->SetPosition(glm::vec3(0, 0, 10));
    rig->ShakeCamera();
    for (int i = 0; i < 10; ++i) rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(engine::Tweens::IsTweening(rig->transform()));
    // Ten frames in, the rig is still displaced by the first shake. Unless that shake is completed
    // first, putting the rig back at (0, 0, 10), the second would take the displaced point as its
    // origin and end there. The 45 frames that follow are 0.75 s, longer than one shake.
    rig->ShakeCamera();
    for (int i = 0; i < 45; ++i) rt.RunFrame(1.0 / 60);
    EXPECT_FALSE(engine::Tweens::IsTweening(rig->transform())) << "0.5 s after the second shake";
    EXPECT_NEAR(glm::distance(rig->transform()->position(), glm::vec3(0, 0, 10)), 0.0f, 1e-4f);
}

TEST(ScreenFitting, NarrowScreensWidenTheViewAndMatchTheirWidth) {
    struct Case {
        int width, height;
        float match, fovGain;
    };
    // Width over height picks the band: below 0.56 the match is 0 and the view gains 8 degrees,
    // from 0.56 up to 0.624 it is 0.5, and from 0.624 on it is 1. Both limits belong to the band
    // above them. For example 1080 by 2340 is about 0.46, and 1080 by 1920 is 0.5625.
    const Case cases[] = {{1080, 2340, 0.0f, 8.0f},                           // 9:19.5
                          {500, 1000, 0.0f, 8.0f},  {560, 1000, 0.5f, 0.0f},  // exactly 0.56
                          {1080, 1920, 0.5f, 0.0f},                           // 9:16
                          {600, 1000, 0.5f, 0.0f},  {624, 1000, 1.0f, 0.0f},  // exactly 0.624
                          {1536, 2048, 1.0f, 0.0f}};                          // 3:4 tablet
    for (const Case& c : cases) {
        engine::Runtime rt;
        // The size is set before the batch ends, so the fixer already sees this case's screen when
        // it wakes.
        engine::Screen::SetResolution(c.width, c.height);
        GameObject* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = Add<engine::Camera>(cam);
        camera->SetFieldOfView(60.0f);
        Batch batch;
        GameObject* canvas = Make("Canvas");
        auto* scaler = Add<engine::CanvasScaler>(canvas);
        // 0.25 is none of the expected values, so a fixer that wrote nothing would fail in every
        // row.
        scaler->SetMatchWidthOrHeight(0.25f);
        Add<CanvasFixer>(canvas);
        batch.End();
        rt.RunFrame(1.0 / 60);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f + c.fovGain) << c.width << "x" << c.height;
    }
}

TEST(ViewHelpers, CopyRotationFollowsItsTarget) {
    engine::Runtime rt;
    GameObject* target = Make("Target");
    target->transform()->SetEulerAngles(glm::vec3(30, 45, 0));
    // The batch holds the copy back until its target is set.
    Batch batch;
    auto* copy = Add<CopyRotation>(Make("Copy"));
    copy->target = target->transform();
    batch.End();
    rt.RunFrame(1.0 / 60);
    const glm::quat a = copy->transform()->rotation(), b = target->transform()->rotation();
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

}  // namespace
