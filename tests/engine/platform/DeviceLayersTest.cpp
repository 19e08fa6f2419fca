// The device layers: haptics stay silent headless, and the analytics and social-network
// recorders write one JSON line per call, with the identifiers from the settings and never a
// secret value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/Social.h"

using namespace engine;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Drives the haptics, analytics and social services, mostly through the fixture's Runtime, and
// checks three things: the state they report, the JSON lines they write and the log lines they
// cause. A test configures a service with TestSettings, makes its calls, runs frames where time or
// a delayed completion matters, then reads the record back from its own scratch folder. This
// constant and the next are planted as credentials and later searched for in records and logs.
// SDL, the log sink, the data directory and the asset root are shared by the process, so tests
// that change them put them back.
constexpr const char* kSecret = "s3cret-never-written";
constexpr const char* kToken = "t0ken-never-written";

// A missing file reads as an empty string, so searching the result for absent text proves
// something only when the file is known to have content.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line must be a complete JSON document: parse throws on a blank or cut-off line, which
// fails the test. A missing file gives an empty list.
std::vector<json> ReadLines(const fs::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// All four values are filled in, so a test for an incomplete configuration clears just the field
// it is about.
ServiceSettings TestSettings() {
    ServiceSettings s;
    s.gameKey = "game-key-1";
    s.secretKey = kSecret;
    s.appId = "app-id-1";
    s.clientToken = kToken;
    return s;
}

// A scratch data folder per test, and every log line of the test.
class DeviceLayersTest : public ::testing::Test {
protected:
    // The folder is named after the suite and test, so tests don't read each other's records.
    // Leftovers of an earlier run are deleted but the folder is not created again: a test that
    // places files in it must first call create_directories.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(STORMLANE_BINARY_DIR) / "test-data" / "device-layers" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(folder);
        // The sink captures this fixture, so it must not stay installed after the fixture is gone.
        previousSink =
            Log::SetSink([this](Log::Level, std::string_view m) { log.emplace_back(m); });
    }
    // Runs before the members are destroyed. rt is declared first and so destroyed last, after
    // log; a message sent while it shuts down must already go to the previous sink.
    void TearDown() override { Log::SetSink(previousSink); }

    std::string AllLog() const {
        std::string all;
        for (const auto& l : log) all += l + "\n";
        return all;
    }

    Runtime rt;
    fs::path folder;
    std::vector<std::string> log;
    Log::Sink previousSink;
};

// -- haptics --------------------------------------------------------------------------------------

TEST_F(DeviceLayersTest, HapticsHeadlessIsUnsupportedAndNeverTouchesTheDevice) {
    // Precondition for the rest: with video already started by something else in the process, the
    // run might not count as headless.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "this test expects a run without a window";
    Haptics& haptics = rt.System<Haptics>();
    EXPECT_FALSE(Haptics::WindowedRun());
    EXPECT_FALSE(haptics.IsSupported());
    EXPECT_FALSE(haptics.Play(HapticPattern::MediumImpact));
    EXPECT_EQ(haptics.totalPlays(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "a headless run must not start SDL haptics";
}

// These drivers start SDL video without showing a window, so an initialised video subsystem alone
// must not count as a windowed run.
TEST_F(DeviceLayersTest, HapticsTreatsDummyAndOffscreenVideoAsHeadless) {
    for (const char* driver : {"dummy", "offscreen"}) {
        SCOPED_TRACE(driver);
        // The hint has to come before the initialisation, which is when SDL chooses its driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ADD_FAILURE() << "SDL video driver " << driver << " unavailable: " << SDL_GetError();
            continue;
        }
        // Shows that video is really up, so the headless answer below comes from the kind of
        // driver and not from missing video.
        ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        EXPECT_FALSE(Haptics::WindowedRun());
        // A new object for each driver, because an instance keeps the answer of its first look.
        Haptics haptics;
        EXPECT_FALSE(haptics.IsSupported());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
        // SDL counts subsystem starts. Without this stop, the next pass would only raise the count
        // and keep the first driver, and later tests that expect no video would fail.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

TEST_F(DeviceLayersTest, LookingForADeviceWhereThereIsNoneReportsUnsupportedAndCleansUp) {
    {
        // The inner scope ends the object's life before the last check, since its destructor is
        // what has to stop the haptic subsystem.
        Haptics haptics;
        const bool found = haptics.OpenDevice();
        // Devices can be counted only while the subsystem runs, hence the order of the two
        // conditions. If it could not start at all, the test goes on and expects the same
        // unsupported answer.
        if (SDL_WasInit(SDL_INIT_HAPTIC) != 0 && SDL_NumHaptics() > 0)
            GTEST_SKIP() << "this machine has a haptic device";
        EXPECT_FALSE(found);
        EXPECT_FALSE(haptics.IsSupported()) << "the answer is kept after the first look";
        EXPECT_FALSE(haptics.Play(HapticPattern::HeavyImpact));
        EXPECT_EQ(haptics.totalPlays(), 0);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u) << "the subsystem it started is stopped again";
}

// A simulated device makes Play succeed without hardware, and the total is the sum over patterns:
// 2 medium impacts and 1 selection give 3.
TEST_F(DeviceLayersTest, SimulatedDeviceCountsEachPatternPlayed) {
    Haptics& haptics = rt.System<Haptics>();
    haptics.SimulateDevice();
    EXPECT_TRUE(haptics.IsSupported());
    EXPECT_TRUE(haptics.Play(HapticPattern::MediumImpact));
    EXPECT_TRUE(haptics.Play(HapticPattern::MediumImpact));
    EXPECT_TRUE(haptics.Play(HapticPattern::Selection));
    EXPECT_EQ(haptics.playCount(HapticPattern::MediumImpact), 2);
    EXPECT_EQ(haptics.playCount(HapticPattern::Selection), 1);
    EXPECT_EQ(haptics.totalPlays(), 3);
    EXPECT_GT(Haptics::PulseOf(HapticPattern::MediumImpact).milliseconds, 0u);
    // Only the order of the strengths is fixed, so the values themselves can be tuned without
    // touching this test.
    EXPECT_GT(Haptics::PulseOf(HapticPattern::HeavyImpact).strength,
              Haptics::PulseOf(HapticPattern::LightImpact).strength);
}

// -- analytics
// --------------------------------------------------------------------------------------

TEST_F(DeviceLayersTest, AnalyticsRecordsOneLinePerCallWithoutTheSecret) {
    Analytics& analytics = rt.System<Analytics>();
    // Set before Initialize, because that call already writes the first line of the record.
    analytics.SetOutputFolder(folder);
    analytics.Configure(TestSettings());
    analytics.Initialize();
    analytics.StartSession();
    // 30 frames of 1/60 s make 0.5 s of session, which the EndSession line must show as its
    // length, along with frame 30.
    for (int i = 0; i < 30; ++i) rt.RunFrame(1.0 / 60);
    analytics.EndSession();

    EXPECT_TRUE(analytics.initialized());
    EXPECT_FALSE(analytics.sessionOpen());
    EXPECT_EQ(analytics.sessionsStarted(), 1);
    EXPECT_EQ(analytics.recordPath(), folder / "analytics.jsonl");

    const auto lines = ReadLines(folder / "analytics.jsonl");
    // Stops the test on a wrong count, which also keeps the index into calls below within its
    // three entries.
    ASSERT_EQ(lines.size(), 3u);
    // UTC time stamps with milliseconds (gtest's POSIX regular expressions).
    const auto isoTime = ::testing::MatchesRegex(
        "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z");
    const char* calls[] = {"Initialize", "StartSession", "EndSession"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["call"], calls[i]);
        EXPECT_THAT(lines[i]["time"].get<std::string>(), isoTime);
        EXPECT_TRUE(lines[i]["args"].is_object());
    }
    // Compares the whole object, so an additional field would fail too. The secret key may appear
    // only as a flag saying that one is configured.
    EXPECT_EQ(
        lines[0]["args"],
        (json{{"gameKey", "game-key-1"}, {"secretKeyConfigured", true}, {"initialized", true}}));
    EXPECT_EQ(lines[1]["args"]["session"], 1);
    EXPECT_EQ(lines[1]["frame"], 0);
    EXPECT_EQ(lines[2]["frame"], 30);
    // The length is compared with a tolerance because 1/60 has no exact binary form.
    EXPECT_NEAR(lines[2]["args"]["lengthSeconds"].get<double>(), 0.5, 1e-6);

    // Searches the raw text rather than chosen fields, so the secret is found wherever in the
    // record it might turn up.
    EXPECT_EQ(ReadText(folder / "analytics.jsonl").find(kSecret), std::string::npos);
    EXPECT_EQ(AllLog().find(kSecret), std::string::npos);
}

// A refused call changes no state but is still recorded, with an "ignored" entry in its args. The
// seven calls therefore give seven lines, and the three that take effect are Initialize,
// StartSession and EndSession, at indexes 1, 3 and 5.
TEST_F(DeviceLayersTest, AnalyticsRefusesSessionsOutOfOrder) {
    Analytics& analytics = rt.System<Analytics>();
    analytics.SetOutputFolder(folder);
    analytics.Configure(TestSettings());
    analytics.StartSession();  // before Initialize
    analytics.Initialize();
    analytics.Initialize();  // twice
    analytics.StartSession();
    analytics.StartSession();  // while one is open
    analytics.EndSession();
    analytics.EndSession();  // none open

    EXPECT_EQ(analytics.sessionsStarted(), 1);
    const auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 7u);
    const bool ignored[] = {true, false, true, false, true, false, true};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["args"].contains("ignored"), ignored[i]) << lines[i].dump();
}

// Initialize without a secret key is recorded as an attempt that failed, with initialized false,
// not as an ignored call. The StartSession after it is the one refused.
TEST_F(DeviceLayersTest, AnalyticsWithoutKeysStaysUninitialised) {
    Analytics& analytics = rt.System<Analytics>();
    analytics.SetOutputFolder(folder);
    ServiceSettings noSecret = TestSettings();
    noSecret.secretKey.clear();
    analytics.Configure(noSecret);
    analytics.Initialize();
    analytics.StartSession();
    EXPECT_FALSE(analytics.initialized());
    EXPECT_FALSE(analytics.sessionOpen());
    const auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["args"]["secretKeyConfigured"], false);
    EXPECT_EQ(lines[0]["args"]["initialized"], false);
    EXPECT_EQ(lines[1]["args"]["ignored"], "not initialised");
}

TEST_F(DeviceLayersTest, RecordersWriteToTheDataFolderUnlessGivenOneAndSurviveAnUnwritableOne) {
    // Analytics gets no output folder of its own here, so its record has to appear in this one.
    DataDirectory::Set(folder / "data");
    Analytics& analytics = rt.System<Analytics>();
    analytics.Configure(TestSettings());
    analytics.Initialize();
    Social& social = rt.System<Social>();
    // This path can't be created: the next lines make "blocked" a plain file, and a file can't
    // hold a subfolder.
    social.SetOutputFolder(folder / "blocked" / "social");
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is in place before Init
    // tries to record.
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    social.Configure(TestSettings());
    social.Init(nullptr, nullptr);
    // Init completes during a frame; without this one, ActivateApp would be ignored and the count
    // below would stay 0.
    rt.RunFrame(1.0 / 60);
    social.ActivateApp();
    DataDirectory::Set({});

    EXPECT_EQ(ReadLines(folder / "data" / "analytics.jsonl").size(), 1u);
    EXPECT_TRUE(social.IsInitialized()) << "recording is a side effect; the SDK still runs";
    EXPECT_EQ(social.appActivations(), 1);
    int warnings = 0;
    for (const auto& l : log)
        warnings += l.find("social.jsonl is not recorded") != std::string::npos;
    // Init and ActivateApp both fail to record, yet only one warning is logged: the recorder
    // reports the problem once, not on each call.
    EXPECT_EQ(warnings, 1) << AllLog();
}

// What sits in a recorder's place in the data folder is not written through: a symbolic link
// (to any file the player may write) or a pipe (which would stop the game on its first call).
TEST_F(DeviceLayersTest, RecordersWriteNeitherThroughALinkNorIntoAPipe) {
    fs::create_directories(folder / "data");
    std::ofstream(folder / "elsewhere.txt") << "kept\n";
    fs::create_symlink(folder / "elsewhere.txt", folder / "data" / "analytics.jsonl");
    // Opening a pipe for writing normally waits for a reader, and there is none here. A recorder
    // that opened it that way would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo((folder / "data" / "social.jsonl").c_str(), 0644), 0);
    DataDirectory::Set(folder / "data");
    Analytics& analytics = rt.System<Analytics>();
    analytics.Configure(TestSettings());
    analytics.Initialize();
    Social& social = rt.System<Social>();
    social.Configure(TestSettings());
    social.Init(nullptr, nullptr);
    social.ActivateApp();
    DataDirectory::Set({});

    EXPECT_EQ(ReadText(folder / "elsewhere.txt"), "kept\n");
    // The link must still be a link: replacing it with a new file would leave the target untouched
    // too, but is not what is expected.
    EXPECT_TRUE(fs::is_symlink(folder / "data" / "analytics.jsonl"));
    EXPECT_THAT(AllLog(), ::testing::HasSubstr("analytics.jsonl (it is a symbolic link, not "
                                               "followed): service calls are not recorded"));
    EXPECT_THAT(AllLog(), ::testing::HasSubstr("social.jsonl (it is not a plain file)"));
}

// -- settings -------------------------------------------------------------------------------------

TEST_F(DeviceLayersTest, ShippedSettingsHoldPlaceholdersThatInitialiseBothServices) {
    const fs::path file = fs::path(STORMLANE_SOURCE_DIR) / "assets/settings/services.json";
    ServiceSettings settings;
    ASSERT_TRUE(settings.Load(file)) << AllLog();
    // Each shipped value must contain the word, so replacing one with a real key in this file
    // fails the test.
    for (const std::string* v :
         {&settings.gameKey, &settings.secretKey, &settings.appId, &settings.clientToken}) {
        EXPECT_NE(v->find("placeholder"), std::string::npos) << *v;
    }

    // Without Configure, both services read the settings file.
    const fs::path previousRoot = Assets::Root();
    // The asset root is shared by the process. It has to stay changed until both services have
    // read their settings, and is put back before the first assertion that could leave the test
    // early.
    Assets::SetRoot(fs::path(STORMLANE_SOURCE_DIR) / "assets");
    Analytics& analytics = rt.System<Analytics>();
    analytics.SetOutputFolder(folder);
    analytics.Initialize();
    Social& social = rt.System<Social>();
    social.SetOutputFolder(folder);
    social.Init(nullptr, nullptr);
    rt.RunFrame(1.0 / 60);
    Assets::SetRoot(previousRoot);
    EXPECT_TRUE(analytics.initialized());
    EXPECT_TRUE(social.IsInitialized());
    const auto analyticsLines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(analyticsLines.size(), 1u);
    // The same game key as in the file loaded above shows that the service read its settings from
    // there.
    EXPECT_EQ(analyticsLines[0]["args"]["gameKey"], settings.gameKey);
    EXPECT_EQ(ReadText(folder / "analytics.jsonl").find(settings.secretKey), std::string::npos);
    EXPECT_EQ(ReadText(folder / "social.jsonl").find(settings.clientToken), std::string::npos);
}

TEST_F(DeviceLayersTest, BadSettingsFilesAreReportedWithPathAndLeaveEverythingEmpty) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
        const char* expected;
    };
    // The position in the not-json row is the end of the input: its text is 15 characters long, so
    // the error is at column 16. 1e400 is valid JSON but beyond the largest double, about 1.8e308.
    // Two rows hold the text of kSecret in a field other than the faulty one, so an error message
    // that quotes the surrounding JSON is caught. The raw strings repeat that text by hand and
    // must change together with the constant.
    const Case cases[] = {
        {"missing", nullptr, "file not found"},
        {"not-json", "{ \"analytics\": ", "line 1, column 16: syntax error"},
        {"number-too-large", R"({"analytics": {"gameKey": 1e400}})",
         "/analytics/gameKey: expected a number a double can hold"},
        {"no-secret",
         R"({"analytics": {"gameKey": "g"}, "social": {"appId": "a", "clientToken": "s3cret-never-written"}})",
         "/analytics/secretKey: expected a string"},
        {"number-token",
         R"({"analytics": {"gameKey": "g", "secretKey": "s3cret-never-written"}, "social": {"appId": "a", "clientToken": 5}})",
         "/social/clientToken: expected a string"},
        {"not-an-object", "[1, 2]", "/analytics/gameKey: expected a string"},
    };
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".json");
        // A null content writes nothing, and since SetUp emptied the folder, the file is really
        // missing.
        if (c.content) std::ofstream(file) << c.content;
        // Cleared for each case, so that the single line expected below belongs to this load
        // alone.
        log.clear();
        ServiceSettings settings;
        // A failed load must not leave old values behind. It must also drop what it had already
        // read, such as the valid gameKey in the no-secret row.
        settings.gameKey = "stale";
        EXPECT_FALSE(settings.Load(file));
        EXPECT_TRUE(settings.gameKey.empty() && settings.secretKey.empty() &&
                    settings.appId.empty() && settings.clientToken.empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.expected), std::string::npos) << log[0];
        EXPECT_EQ(log[0].find(kSecret), std::string::npos) << log[0];
    }
}

// -- social network
// ---------------------------------------------------------------------------------

TEST_F(DeviceLayersTest, SocialCompletesInitialisationAtTheNextFrameAndRecordsEachCall) {
    Social& social = rt.System<Social>();
    social.SetOutputFolder(folder);
    social.Configure(TestSettings());
    int completions = 0;
    bool initialisedInCallback = false;
    social.Init(
        [&] {
            ++completions;
            // Taken inside the callback, because the service must already count as initialised
            // there for the caller to start using it.
            initialisedInCallback = social.IsInitialized();
        },
        [](bool) {});
    EXPECT_FALSE(social.IsInitialized()) << "initialisation completes later, like the real SDK";
    EXPECT_EQ(completions, 0);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(initialisedInCallback);
    // A second frame shows that the callback is dropped after its first run.
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(completions, 1) << "the completion callback runs once";

    social.ActivateApp();
    social.LogAppEvent("level_done", std::nullopt, {{"level", "level"}, {"chapter", "chapter"}});
    social.LogAppEvent("purchase", 2.5f);
    EXPECT_EQ(social.appActivations(), 1);
    EXPECT_EQ(social.appEventsLogged(), 2);

    const auto lines = ReadLines(folder / "social.jsonl");
    // One line for each of the four calls. The completion in the next frame adds none of its own.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "Init");
    EXPECT_EQ(lines[0]["args"], (json{{"appId", "app-id-1"},
                                      {"clientTokenConfigured", true},
                                      {"onInitComplete", true},
                                      {"onVisibilityChanged", true}}));
    EXPECT_EQ(lines[1]["call"], "ActivateApp");
    EXPECT_EQ(lines[2]["call"], "LogAppEvent");
    // A json object keeps its keys sorted, so the order in which the parameters were passed
    // doesn't matter. An event without a value records null rather than leaving the entry out.
    EXPECT_EQ(lines[2]["args"],
              (json{{"name", "level_done"},
                    {"valueToSum", nullptr},
                    {"parameters", {{"chapter", "chapter"}, {"level", "level"}}}}));
    // 2.5 is exact as a float, so the comparison with a double needs no tolerance.
    EXPECT_EQ(lines[3]["args"]["valueToSum"], 2.5);
    EXPECT_EQ(lines[3]["args"]["parameters"], json::object());
    EXPECT_EQ(ReadText(folder / "social.jsonl").find(kToken), std::string::npos);
    EXPECT_EQ(AllLog().find(kToken), std::string::npos);
}

// Completion means only that the attempt is over: a caller has to ask IsInitialized to learn
// whether it worked. Calls after a failed start don't raise the counters but still leave a line
// with the reason.
TEST_F(DeviceLayersTest, SocialWithoutAppIdCompletesUninitialisedAndIgnoresLaterCalls) {
    Social& social = rt.System<Social>();
    social.SetOutputFolder(folder);
    ServiceSettings noAppId = TestSettings();
    noAppId.appId.clear();
    social.Configure(noAppId);
    int completions = 0;
    social.Init([&] { ++completions; }, nullptr);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(completions, 1) << "the callback runs on failure too";
    EXPECT_FALSE(social.IsInitialized());
    social.ActivateApp();
    social.LogAppEvent("x");
    EXPECT_EQ(social.appActivations(), 0);
    EXPECT_EQ(social.appEventsLogged(), 0);
    const auto lines = ReadLines(folder / "social.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["args"]["ignored"], "not initialised");
    EXPECT_EQ(lines[2]["args"]["ignored"], "not initialised");
}

// The callback of a refused Init is discarded, not kept for later, so second stays 0 even after
// another frame. The recorded reason depends on whether the first Init is still pending or already
// complete.
TEST_F(DeviceLayersTest, SocialRefusesASecondInit) {
    Social& social = rt.System<Social>();
    social.SetOutputFolder(folder);
    social.Configure(TestSettings());
    int first = 0, second = 0;
    social.Init([&] { ++first; }, nullptr);
    social.Init([&] { ++second; }, nullptr);  // while initialising
    rt.RunFrame(1.0 / 60);
    social.Init([&] { ++second; }, nullptr);  // once initialised
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    const auto lines = ReadLines(folder / "social.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["args"]["ignored"], "already initialising");
    EXPECT_EQ(lines[2]["args"]["ignored"], "already initialised");
}

// The shown state is tracked even before a callback exists, so the hide before Init makes the one
// after it no change. Of the four calls after Init, only the switch to true and the last one to
// false reach the callback, and no frame is needed in between.
TEST_F(DeviceLayersTest, VisibilityCallbackRunsOnEachChangeOnly) {
    Social& social = rt.System<Social>();
    social.SetOutputFolder(folder);
    social.Configure(TestSettings());
    std::vector<bool> seen;
    social.SetGameShown(false);  // before Init: no callback yet
    social.Init(nullptr, [&](bool shown) { seen.push_back(shown); });
    social.SetGameShown(false);  // no change
    social.SetGameShown(true);
    social.SetGameShown(true);
    social.SetGameShown(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(social.gameShown());
}

}  // namespace
