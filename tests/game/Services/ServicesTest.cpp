// The two services that outlive scenes: one instance each across reloads, one analytics
// session per run, the social SDK's start-up and app events, and haptics where supported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Social.h"
#include "game/Core/GameManager.h"
#include "game/Core/PlayClock.h"
#include "game/Services/AnalyticsHandler.h"
#include "game/Services/Vibrator.h"

using namespace engine;
using Game::Scripts::Core::AnalyticsHandler;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A file that cannot be opened gives an empty list, since the first getline fails, so a service
// that wrote nothing reads as zero calls. A blank or malformed line makes parse throw, which fails
// the test.
std::vector<json> ReadLines(const fs::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// Counts the lines for `call`, leaving out those whose args hold an "ignored" key. `args` is read
// only on lines that match, but each line must have a "call": operator[] on a const json needs the
// key to exist.
int CountCalls(const std::vector<json>& lines, const std::string& call) {
    int n = 0;
    for (const json& l : lines) n += l["call"] == call && !l["args"].contains("ignored");
    return n;
}

// Counts objects, not components: two of the same T on one object add 1.
template <class T>
int CountComponents(Runtime& rt) {
    int n = 0;
    for (const auto& o : rt.scene().objects())
        if (o->GetComponent<T>()) ++n;
    return n;
}

// "Level1" as the level scene carries the services: one object each, beside the level.
class ServiceScenes : public SceneSource {
public:
    int SceneCount() const override { return 1; }
    std::string SceneNameAt(int) const override { return "Level1"; }
    // Each load makes a new copy of both services, whatever the name, so a reload puts a second
    // Vibrator and AnalyticsHandler beside the surviving ones. "Level" carries no component;
    // finding it after a reload shows that the scene was filled again.
    void Populate(const std::string&) override {
        GameObject::Create("Vibrator")->AddComponent<Vibrator>();
        GameObject::Create("AnalyticsHandler")->AddComponent<AnalyticsHandler>();
        GameObject::Create("Level");
    }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test name, emptied first: the tests count lines over whole files, so what
        // an earlier run left would be counted too. remove_all on a missing folder is not an
        // error.
        folder = fs::path(STORMLANE_BINARY_DIR) / "test-data" / "services" / info->name();
        fs::remove_all(folder);
        ServiceSettings keys;
        keys.gameKey = "game-key";
        keys.secretKey = "secret-key";
        keys.appId = "app-id";
        keys.clientToken = "client-token";
        Analytics::Get().SetOutputFolder(folder);
        Analytics::Get().Configure(keys);
        Social::Get().SetOutputFolder(folder);
        Social::Get().Configure(keys);
        // The sink captures `this` and appends to `log`, copying each message because a
        // string_view does not own its text. TearDown has to put the old sink back: `rt` is
        // declared before `log` and so destroyed after it, and a message logged while the Runtime
        // closes would otherwise reach a dead vector.
        previousSink =
            Log::SetSink([this](Log::Level, std::string_view m) { log.emplace_back(m); });
        // Only the source is set; each test loads the scene itself, so it can first change the
        // SDK's state or keys.
        rt.SetSceneSource(std::make_unique<ServiceScenes>());
    }
    void TearDown() override { Log::SetSink(previousSink); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60);
    }
    std::vector<json> AnalyticsLines() const { return ReadLines(folder / "analytics.jsonl"); }
    std::vector<json> SocialLines() const { return ReadLines(folder / "social.jsonl"); }

    Runtime rt;
    fs::path folder;
    std::vector<std::string> log;
    Log::Sink previousSink;
};

TEST_F(ServicesTest, ReloadingKeepsOneInstanceOfEachAndOneAnalyticsSession) {
    rt.LoadSceneNow("Level1");
    // Kept to compare addresses after each reload: equal pointers mean that the first object
    // survived, not that a new one took its place.
    Vibrator* vibrator = Vibrator::I;
    AnalyticsHandler* handler = AnalyticsHandler::instance;
    ASSERT_NE(vibrator, nullptr);
    ASSERT_NE(handler, nullptr);
    Frames(2);

    for (int reload = 0; reload < 2; ++reload) {
        SceneLoader::LoadScene("Level1");
        Frames(2);  // the load, then the frame that destroys the copies
        EXPECT_EQ(Vibrator::I, vibrator);
        EXPECT_EQ(AnalyticsHandler::instance, handler);
        EXPECT_EQ(CountComponents<Vibrator>(rt), 1);
        EXPECT_EQ(CountComponents<AnalyticsHandler>(rt), 1);
        EXPECT_NE(GameObject::Find("Level"), nullptr) << "the scene itself was reloaded";
    }

    // Three loads in all, yet one session and one SDK start: the copies made by the reloads start
    // nothing.
    EXPECT_EQ(Analytics::Get().sessionsStarted(), 1);
    EXPECT_TRUE(Analytics::Get().sessionOpen());
    auto lines = AnalyticsLines();
    EXPECT_EQ(CountCalls(lines, "Initialize"), 1);
    EXPECT_EQ(CountCalls(lines, "StartSession"), 1);
    EXPECT_EQ(CountCalls(lines, "EndSession"), 0);
    EXPECT_EQ(CountCalls(SocialLines(), "Init"), 1);
    EXPECT_EQ(CountCalls(SocialLines(), "ActivateApp"), 1);

    // The session ends with the application, once.
    rt.SendApplicationQuit();
    EXPECT_FALSE(Analytics::Get().sessionOpen());
    lines = AnalyticsLines();
    EXPECT_EQ(CountCalls(lines, "EndSession"), 1);
    EXPECT_EQ(lines.back()["call"], "EndSession");
}

// The two bring-ups differ in timing: the session is open as soon as LoadSceneNow returns, while
// the SDK reports itself initialised a frame later, and its callback then writes ActivateApp.
TEST_F(ServicesTest, StartUpStartsTheSessionThenBringsUpTheSocialSdk) {
    rt.LoadSceneNow("Level1");
    EXPECT_TRUE(Analytics::Get().sessionOpen());
    EXPECT_FALSE(Social::Get().IsInitialized()) << "the SDK completes at the next frame";
    Frames(1);
    EXPECT_TRUE(Social::Get().IsInitialized());
    EXPECT_EQ(Social::Get().appActivations(), 1) << "the completion callback activates the app";

    const auto analytics = AnalyticsLines();
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]["call"], "Initialize");
    EXPECT_EQ(analytics[1]["call"], "StartSession");
    const auto social = SocialLines();
    ASSERT_EQ(social.size(), 2u);
    EXPECT_EQ(social[0]["call"], "Init");
    EXPECT_EQ(social[0]["args"]["onVisibilityChanged"], true);
    EXPECT_EQ(social[1]["call"], "ActivateApp");
}

TEST_F(ServicesTest, AnAlreadyInitialisedSdkIsOnlyActivated) {
    // Init is called here by the test, so the first of the two lines is its own. The handler,
    // finding the SDK ready, adds ActivateApp and no second Init, which would make the size 3.
    Social::Get().Init(nullptr, nullptr);
    Frames(1);
    ASSERT_TRUE(Social::Get().IsInitialized());
    rt.LoadSceneNow("Level1");
    Frames(1);
    const auto social = SocialLines();
    ASSERT_EQ(social.size(), 2u);
    EXPECT_EQ(social[1]["call"], "ActivateApp");
    EXPECT_EQ(Social::Get().appActivations(), 1);
}

TEST_F(ServicesTest, FailedSdkStartIsLoggedAndEventsAreThenSkipped) {
    ServiceSettings noAppId;
    noAppId.clientToken = "client-token";
    // Replaces the keys from SetUp before the scene loads; with appId left unset the SDK's start
    // fails.
    Social::Get().Configure(noAppId);
    rt.LoadSceneNow("Level1");
    Frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "Failed to Initialize the Facebook SDK"),
              log.end());
    EXPECT_EQ(Social::Get().appActivations(), 0);

    AnalyticsHandler::SendEvent("level_start");
    EXPECT_EQ(Social::Get().appEventsLogged(), 0);
    EXPECT_EQ(CountCalls(SocialLines(), "LogAppEvent"), 0);
    EXPECT_TRUE(Analytics::Get().sessionOpen()) << "analytics does not depend on the social SDK";
}

TEST_F(ServicesTest, SendEventLogsAnAppEventWhoseParametersNameThemselves) {
    rt.LoadSceneNow("Level1");
    Frames(1);
    AnalyticsHandler::SendEvent("level_start");
    AnalyticsHandler::SendEvent("level_end", "chapter_2");
    // Name and parameter share one key here, and a JSON object holds a key once, so one entry
    // results rather than two.
    AnalyticsHandler::SendEvent("same", "same");

    std::vector<json> events;
    for (const json& l : SocialLines())
        if (l["call"] == "LogAppEvent") events.push_back(l["args"]);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (json{{"name", "level_start"},
                               {"valueToSum", nullptr},
                               {"parameters", {{"level_start", "level_start"}}}}));
    EXPECT_EQ(events[1]["name"], "level_end");
    EXPECT_EQ(events[1]["parameters"],
              (json{{"level_end", "level_end"}, {"chapter_2", "chapter_2"}}));
    EXPECT_EQ(events[2]["parameters"], (json{{"same", "same"}}));
}

TEST_F(ServicesTest, ShowingTheGameAgainRestoresTimeScaleEvenWhileItWasHeldAtZero) {
    rt.LoadSceneNow("Level1");
    Frames(1);
    PlayClock::Hold(PlayClock::Reason::CardChoice);  // the upgrade cards hold the game
    Social::Get().SetGameShown(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Showing sets the scale to 1 outright rather than to the value before hiding. isRunning is
    // separate state and stays false, so the cards still stop the run while time moves.
    Social::Get().SetGameShown(true);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "shown again: running, though the cards are open";
    EXPECT_FALSE(GameManager::isRunning) << "the cards keep the run stopped";

    Social::Get().SetGameShown(false);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "hidden: the game stands still";
}

TEST_F(ServicesTest, HapticPlaysOnlyWhereSupportedAndCannotBeSwitchedOff) {
    Haptics& haptics = rt.System<Haptics>();
    // No scene is loaded in this test, so the static calls work without a Vibrator object. This
    // play is dropped, not stored: after SimulateDevice the total is 1, from the later call alone.
    Vibrator::Haptic(HapticPattern::MediumImpact);  // headless: nothing
    EXPECT_EQ(haptics.totalPlays(), 0);

    haptics.SimulateDevice();
    Vibrator::EnableVibration(false);
    Vibrator::ChangeVibrationStatus();
    Vibrator::Haptic(HapticPattern::MediumImpact);
    EXPECT_EQ(haptics.playCount(HapticPattern::MediumImpact), 1);
    EXPECT_EQ(haptics.totalPlays(), 1);
}

TEST_F(ServicesTest, DataNamesBothServicesByTheirGameNames) {
    const auto* vibrator = ComponentRegistry::Find("Vibrator");
    const auto* handler = ComponentRegistry::Find("AnalyticsHandler");
    ASSERT_NE(vibrator, nullptr);
    ASSERT_NE(handler, nullptr);
    GameObject* go = GameObject::Create("Services");
    EXPECT_NE(dynamic_cast<Vibrator*>(vibrator->add(*go)), nullptr);
    EXPECT_NE(dynamic_cast<AnalyticsHandler*>(handler->add(*go)), nullptr);
    // Adding the component is enough to set Vibrator::I; no frame has run. std::string makes this
    // a comparison of text.
    EXPECT_EQ(Vibrator::I->typeName(), std::string("Vibrator"));
}

TEST_F(ServicesTest, DestroyedRuntimeClearsTheInstances) {
    {
        // A second Runtime inside the braces, so that it is destroyed before the checks below. The
        // static pointers refer to objects it owned and would dangle if they were not cleared. The
        // fixture's own `rt` has loaded no scene, so it contributes no instance.
        Runtime inner;
        inner.SetSceneSource(std::make_unique<ServiceScenes>());
        Analytics::Get().SetOutputFolder(folder / "inner");
        Social::Get().SetOutputFolder(folder / "inner");
        inner.LoadSceneNow("Level1");
        EXPECT_NE(Vibrator::I, nullptr);
        EXPECT_NE(AnalyticsHandler::instance, nullptr);
    }
    EXPECT_EQ(Vibrator::I, nullptr);
    EXPECT_EQ(AnalyticsHandler::instance, nullptr);
}

}  // namespace
