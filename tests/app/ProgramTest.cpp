// The program end to end, headless: a recorded run replays to the same state snapshot; bad
// data and missing folders end in one message and status 2 with nothing written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/StateSnapshot.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Counts taps and draws from the game's generator on each, so both input and seed show in
// the state.
class TapCounter : public Behaviour {
public:
    static inline int taps = 0;
    static inline uint64_t drawn = 0;  // wraps: a hash of the draws
    static inline glm::vec3 lastPress{0.0f};
    void Awake() override { taps = 0, drawn = 0, lastPress = glm::vec3(0.0f); }
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            ++taps;
            drawn = drawn * 31 + uint64_t(Random::Range(0, 1000));
            lastPress = Input::mousePosition();
        }
    }
};
STORMLANE_COMPONENT(TapCounter)

void WriteTapState(nlohmann::json& state) {
    state["taps"] = TapCounter::taps;
    state["drawn"] = TapCounter::drawn;
    state["lastPress"] = {TapCounter::lastPress.x, TapCounter::lastPress.y};
}
STORMLANE_STATE_CONTRIBUTOR(WriteTapState)

// Taps every 7th frame at a position that moves with the frame.
class Tapper : public app::InputSource {
public:
    void BeforeFrame(uint64_t frame) override {
        auto& input = Runtime::Current().System<InputSystem>();
        if (frame % 7 == 0) input.InjectPointer(PointerAction::Down, float(frame), 100.0f);
        if (frame % 7 == 1) input.InjectPointer(PointerAction::Up, float(frame), 100.0f);
    }
};

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = root / "assets";
        data = root / "data";
        fs::create_directories(assets / "settings");
        fs::copy_file(fs::path(STORMLANE_SOURCE_DIR) / "assets/settings/layers.json",
                      assets / "settings/layers.json");
        WriteFile(assets / "scenes/build.json", R"({ "scenes": ["Tiny"] })");
        WriteFile(
            assets / "scenes/Tiny.json",
            R"({ "objects": [ { "name": "Counter", "components": [ { "type": "TapCounter" } ] } ] })");
    }

    int Run(std::vector<std::string> args, app::InputSource* input = nullptr) {
        args.insert(args.end(), {"--assets", assets.string(), "--data-dir", data.string()});
        app::ParseResult parsed = app::ParseCommandLine(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        out.str("");
        err.str("");
        return app::RunProgram(parsed.options, out, err, input);
    }

    const testsupport::TempFolder folder{"program"};
    const fs::path root = folder.path();
    fs::path assets, data;
    std::ostringstream out, err;
};

TEST_F(ProgramTest, ReplayOfARecordedRunEndsInTheSameState) {
    Tapper tapper;
    const std::string rec = (root / "run.rec.json").string();
    ASSERT_EQ(Run({"--headless", "--frames", "120", "--seed", "99", "--record", rec, "--state",
                   (root / "recorded.json").string()},
                  &tapper),
              0)
        << err.str();
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    nlohmann::json recorded = ReadJson(root / "recorded.json");
    nlohmann::json replayed = ReadJson(root / "replayed.json");
    EXPECT_EQ(recorded["taps"], 17);
    EXPECT_EQ(recorded["frame"], 120);
    EXPECT_EQ(recorded["scene"], "Tiny");
    EXPECT_EQ(recorded, replayed);

    // Another seed with the same input draws differently: the seed is part of the recording.
    ASSERT_EQ(Run({"--headless", "--frames", "120", "--seed", "100", "--state",
                   (root / "other.json").string()},
                  &tapper),
              0);
    EXPECT_NE(ReadJson(root / "other.json")["drawn"], recorded["drawn"]);
}

// The real game, played by the bot: physics, pools, tweens and the bot's own choices all have
// to come out the same for the replay to match.
TEST_F(ProgramTest, AnAutoplayedLevelReplaysToTheSameState) {
    assets = fs::path(STORMLANE_SOURCE_DIR) / "assets";
    const std::string rec = (root / "autoplay.rec.json").string();
    ASSERT_EQ(Run({"--headless", "--autoplay", "--frames", "1500", "--seed", "5", "--record", rec,
                   "--state", (root / "recorded.json").string()}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("autoplay: level 1 not finished, 4 kills, at 22.9 s (frame 1500)"),
              std::string::npos)
        << "the bot's run says how it ended: " << out.str();
    fs::remove_all(data);  // the replay starts from the same stored level count
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    nlohmann::json recorded = ReadJson(root / "recorded.json");
    EXPECT_EQ(recorded["scene"], "Level1");
    EXPECT_EQ(recorded["run"]["isRunning"], true) << "the bot started the run";
    EXPECT_GT(recorded["hero"]["position"][2].get<float>(), 0.0f) << "and walked it";
    EXPECT_EQ(ReadJson(root / "replayed.json"), recorded);
}

// The launchers switched on by --unlock are part of the recording: its replay, given no
// --unlock, switches the same ones on and plays the same fight. Without the entry (as in
// recordings made before it) the replay starts with none of them.
TEST_F(ProgramTest, AnUnlockedRunReplaysWithTheSameLaunchersOn) {
    assets = fs::path(STORMLANE_SOURCE_DIR) / "assets";
    const std::string rec = (root / "unlock.rec.json").string();
    ASSERT_EQ(Run({"--headless", "--autoplay", "--frames", "300", "--seed", "5", "--unlock",
                   "Fireball,Nova", "--record", rec, "--state", (root / "recorded.json").string()}),
              0)
        << err.str();
    EXPECT_EQ(ReadJson(rec)["unlock"], "Fireball,Nova");
    fs::remove_all(data);
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    const nlohmann::json recorded = ReadJson(root / "recorded.json");
    const auto enabled = [](const nlohmann::json& state, const char* style) {
        for (const nlohmann::json& launcher : state["launchers"])
            if (launcher["style"] == style) return launcher["enabled"].get<bool>();
        ADD_FAILURE() << "no launcher " << style;
        return false;
    };
    const auto slot = [](const nlohmann::json& state, const char* ability) {
        for (const nlohmann::json& a : state["abilities"])
            if (a["name"] == ability) return a["slot"].get<int>();
        ADD_FAILURE() << "no ability " << ability;
        return -2;
    };
    EXPECT_TRUE(enabled(recorded, "Fireball"));
    EXPECT_TRUE(enabled(recorded, "Nova"));
    // Their abilities are selected with them, in the HUD's first slots in the order named.
    EXPECT_EQ(slot(recorded, "FIREBALL"), 0);
    EXPECT_EQ(slot(recorded, "NOVA"), 1);
    EXPECT_EQ(ReadJson(root / "replayed.json"), recorded);

    nlohmann::json without = ReadJson(rec);
    without.erase("unlock");
    WriteFile(root / "without.rec.json", without.dump());
    fs::remove_all(data);
    ASSERT_EQ(Run({"--headless", "--replay", (root / "without.rec.json").string(), "--state",
                   (root / "without.json").string()}),
              0)
        << err.str();
    const nlohmann::json plain = ReadJson(root / "without.json");
    EXPECT_FALSE(enabled(plain, "Fireball"));
    EXPECT_FALSE(enabled(plain, "Nova"));
}

// --level N on a fresh save plays definition N as chapter N - 1, the count of completed
// levels that definition is first played for, and leaves the stored count alone.
TEST_F(ProgramTest, AChosenLevelIsTitledWithItsChapter) {
    assets = fs::path(STORMLANE_SOURCE_DIR) / "assets";
    ASSERT_EQ(
        Run({"--headless", "--frames", "3", "--level", "2", "--state", (root / "s.json").string()}),
        0)
        << err.str();
    const nlohmann::json s = ReadJson(root / "s.json");
    EXPECT_EQ(s["level"]["index"], 1);
    EXPECT_EQ(s["ui"]["chapter"], "CHAPTER 1");
    EXPECT_EQ(s["levelId"], 0);
}

// Keys and the window's focus are input too: the real game started with Enter, steered with
// the arrows, paused by a focus loss, resumed with Escape and its first card taken with 1
// replays to the same state.
class KeyPlayer : public app::InputSource {
public:
    void BeforeFrame(uint64_t frame) override {
        auto& input = Runtime::Current().System<InputSystem>();
        if (frame == 5) input.InjectKey(KeyCode::Return, true);
        if (frame == 6) input.InjectKey(KeyCode::Return, false);
        if (frame == 20) input.InjectKey(KeyCode::RightArrow, true);
        if (frame == 40) input.InjectKey(KeyCode::UpArrow, true);
        if (frame == 60) {
            input.Inject(InputEvent::ReleaseAll());
            input.Inject(InputEvent::Focus(false));
        }
        if (frame == 70) input.Inject(InputEvent::Focus(true));
        if (frame == 80) input.InjectKey(KeyCode::Escape, true);
        if (frame == 81) input.InjectKey(KeyCode::Escape, false);
        if (frame == 90) input.InjectKey(KeyCode::A, true);
        if (frame == 110) input.InjectKey(KeyCode::Alpha1, true);  // the first card choice
        if (frame == 111) input.InjectKey(KeyCode::Alpha1, false);
    }
};

TEST_F(ProgramTest, AKeySteeredRunWithAFocusLossReplaysToTheSameState) {
    assets = fs::path(STORMLANE_SOURCE_DIR) / "assets";
    KeyPlayer keys;
    const std::string rec = (root / "keys.rec.json").string();
    ASSERT_EQ(Run({"--headless", "--frames", "70", "--seed", "3", "--state",
                   (root / "paused.json").string()},
                  &keys),
              0)
        << err.str();
    nlohmann::json paused = ReadJson(root / "paused.json");
    EXPECT_EQ(paused["run"]["isRunning"], false) << "the focus loss paused the run";
    fs::remove_all(data);
    ASSERT_EQ(Run({"--headless", "--frames", "200", "--seed", "3", "--record", rec, "--state",
                   (root / "recorded.json").string()},
                  &keys),
              0)
        << err.str();
    fs::remove_all(data);
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    nlohmann::json recorded = ReadJson(root / "recorded.json");
    EXPECT_EQ(recorded["run"]["isRunning"], true) << "Escape resumed the run, the card closed";
    EXPECT_EQ(recorded["cards"]["chosen"], 2) << "1 took the one card shown";
    EXPECT_NE(recorded["hero"]["position"][0].get<float>(), 0.0f) << "the keys steered";
    EXPECT_EQ(ReadJson(root / "replayed.json"), recorded);
}

TEST_F(ProgramTest, UserErrorsGiveOneMessageAndStatusTwoAndWriteNothing) {
    const std::string state = (root / "state.json").string();
    WriteFile(assets / "scenes/Tiny.json",
              R"({ "objects": [ { "components": [ { "type": "TapCounter", "speed": 3 } ] } ] })");
    EXPECT_EQ(Run({"--headless", "--state", state}), 2);
    EXPECT_NE(err.str().find("Tiny.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("speed"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(data)) << "bad data is found before anything is written";
    EXPECT_FALSE(fs::exists(state));

    fs::remove_all(assets / "scenes");
    EXPECT_EQ(Run({"--headless"}), 2);
    EXPECT_NE(err.str().find("has no scenes/build.json"), std::string::npos) << err.str();

    WriteFile(root / "bad.rec.json", "{ not json");
    EXPECT_EQ(Run({"--headless", "--replay", (root / "bad.rec.json").string()}), 2);
    EXPECT_NE(err.str().find("bad.rec.json: line 1, column 4: syntax error"), std::string::npos)
        << err.str();
}

// A recording is data from outside like any other: every field is checked before a value
// reaches an int or a float, and a bad one ends in status 2 naming the file and the place.
TEST_F(ProgramTest, ABadRecordingIsReportedWithItsJsonPath) {
    const nlohmann::json good = nlohmann::json::parse(R"({
        "format": "stormlane-recording", "version": 2, "seed": 1, "scene": "Tiny",
        "screen": [540, 960], "preferences": {}, "unlock": "Fireball,Nova",
        "frames": [ { "dt": 0.02, "pointer": [ ["down", 0, 10, 20] ],
                      "keys": [ ["key", "LeftArrow", true, 0], ["focus", false, 1] ] } ] })");
    struct Case {
        const char* pointer;  // the value replaced, and where the message must point
        const char* value;
    };
    const Case cases[] = {
        {"/format", "5"},
        {"/version", "\"2\""},
        {"/version", "3"},
        {"/seed", "-1"},
        {"/seed", "2.5"},
        {"/screen/0", "0"},
        {"/screen/1", "-960"},
        {"/screen/0", "1e20"},
        {"/preferences", "[]"},
        {"/frames/0/dt", "1e300"},
        {"/frames/0/dt", "0"},
        {"/frames/0/pointer/0/0", "\"tap\""},
        {"/frames/0/pointer/0/1", "7"},
        {"/frames/0/pointer/0/2", "1e20"},
        {"/frames/0/pointer/0/3", "null"},
        {"/frames/0/pointer", "{}"},
        {"/frames", "3"},
        {"/frames/0/dt", "1e400"},
        {"/frames/0/keys/0/1", "\"NoSuchKey\""},
        {"/frames/0/keys/0/2", "1"},
        {"/frames/0/keys/1/2", "2"},  // after more pointer events than the frame has
        {"/frames/0/keys/1", "[\"blink\", 0]"},
        {"/unlock", "5"},
        {"/unlock", "null"},
        {"/unlock", "\"Tornado\""},
        {"/unlock", "\"fireball\""},
        {"/unlock", "\"Fireball,,Nova\""},
        {"/unlock", "\"Nova,Nova\""},
        {"/unlock", "\"all,Nova\""},
    };
    const fs::path file = root / "bad.rec.json";
    WriteFile(file, good.dump());
    ASSERT_EQ(Run({"--headless", "--replay", file.string()}), 0) << "the undamaged file replays";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value);
        // Written as text: 1e400 cannot be put into a document, only into its file.
        nlohmann::json doc = good;
        doc[nlohmann::json::json_pointer(c.pointer)] = "@VALUE@";
        std::string text = doc.dump();
        text.replace(text.find("\"@VALUE@\""), 9, c.value);
        WriteFile(file, text);
        EXPECT_EQ(Run({"--headless", "--replay", file.string()}), 2);
        EXPECT_NE(err.str().find(file.string() + ": " + c.pointer + ": expected"),
                  std::string::npos)
            << err.str();
    }
    // Without its preferences a version-2 recording is incomplete.
    nlohmann::json noPrefs = good;
    noPrefs.erase("preferences");
    WriteFile(file, noPrefs.dump());
    EXPECT_EQ(Run({"--headless", "--replay", file.string()}), 2);
    EXPECT_NE(err.str().find("expected a field \"preferences\""), std::string::npos) << err.str();
}

// A recording carries the stored values its run started from: the replay plays the same run
// whatever the data folder holds, and saves nothing into it.
TEST_F(ProgramTest, AReplayStartsFromTheRecordedPreferencesAndLeavesTheDataFolderAlone) {
    Tapper tapper;
    const std::string rec = (root / "run.rec.json").string();
    WriteFile(data / "prefs.json", R"({ "LevelID": 3 })");
    ASSERT_EQ(Run({"--headless", "--frames", "30", "--record", rec, "--state",
                   (root / "recorded.json").string()},
                  &tapper),
              0)
        << err.str();
    EXPECT_EQ(ReadJson(rec)["version"], 2);
    EXPECT_EQ(ReadJson(rec)["preferences"], nlohmann::json({{"LevelID", 3}}));

    WriteFile(data / "prefs.json", R"({ "LevelID": 0 })");
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    EXPECT_EQ(ReadJson(root / "replayed.json")["levelId"], 3);
    EXPECT_EQ(ReadJson(root / "replayed.json"), ReadJson(root / "recorded.json"));
    EXPECT_EQ(ReadJson(data / "prefs.json"), nlohmann::json({{"LevelID", 0}}));

    // A version-1 recording (no stored values) still replays, from none.
    WriteFile(root / "v1.rec.json", R"({ "format": "stormlane-recording", "version": 1, "seed": 4,
        "scene": "Tiny", "screen": [540, 960],
        "frames": [ { "dt": 0.02, "pointer": [] }, { "dt": 0.02, "pointer": [ ["down", 0, 5, 6] ] } ] })");
    WriteFile(data / "prefs.json", R"({ "LevelID": 5 })");
    ASSERT_EQ(Run({"--headless", "--replay", (root / "v1.rec.json").string(), "--state",
                   (root / "v1.json").string()}),
              0)
        << err.str();
    EXPECT_EQ(ReadJson(root / "v1.json")["taps"], 1);
    EXPECT_EQ(ReadJson(root / "v1.json")["levelId"], 0);
}

// Runs that are not a player's never write the player's save: without --data-dir they use a
// throw-away folder, which is gone when they end.
TEST_F(ProgramTest, HeadlessRunsWithoutADataFolderLeaveThePlayersSaveAlone) {
    const fs::path xdg = root / "xdg";
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    WriteFile(xdg / "stormlane/prefs.json", R"({ "LevelID": 2 })");
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--frames", "20"},
                                          {"--autoplay", "--headless", "--frames", "20"}}) {
        args.insert(args.end(),
                    {"--assets", assets.string(), "--state", (root / "s.json").string()});
        app::ParseResult parsed = app::ParseCommandLine(args);
        ASSERT_TRUE(parsed.ok());
        EXPECT_EQ(app::RunProgram(parsed.options, out, err), 0) << err.str();
        EXPECT_EQ(ReadJson(root / "s.json")["levelId"], 0) << "not the player's count";
        EXPECT_EQ(engine::DataDirectory::Get(), engine::DataDirectory::Default())
            << "the throw-away folder is forgotten";
    }
    EXPECT_EQ(ReadJson(xdg / "stormlane/prefs.json"), nlohmann::json({{"LevelID", 2}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(xdg / "stormlane"), fs::directory_iterator()),
              1);
    if (old)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// A run that cannot write what it was asked to is a failed run (status 1), not a usage error
// (2), and never reported as done.
TEST_F(ProgramTest, OutputsThatCannotBeWrittenEndInStatusOne) {
    const fs::path nowhere = root / "no-such-folder";
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--state", (nowhere / "s.json").string()}), 1);
    EXPECT_NE(err.str().find(nowhere.string()), std::string::npos) << err.str();
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--record", (nowhere / "r.json").string()}), 1);
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(ProgramTest, UnwritableDataFolderIsReported) {
    WriteFile(root / "file-not-folder", "x");
    app::ParseResult parsed =
        app::ParseCommandLine({"--headless", "--assets", assets.string(), "--data-dir",
                               (root / "file-not-folder" / "sub").string()});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(app::RunProgram(parsed.options, out, err), 2);
    EXPECT_NE(err.str().find("--data-dir"), std::string::npos) << err.str();
}

}  // namespace
