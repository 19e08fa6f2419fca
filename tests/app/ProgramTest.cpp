// The program end to end, headless: a recorded run replays to the same state snapshot; bad
// data and missing folders end in one message and status 2 with nothing written.
#include <gtest/gtest.h>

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
        WriteFile(assets / "scenes/Tiny.json",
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
    fs::remove_all(data);  // the replay starts from the same stored level count
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    nlohmann::json recorded = ReadJson(root / "recorded.json");
    EXPECT_EQ(recorded["scene"], "Level1");
    EXPECT_EQ(recorded["run"]["isRunning"], true) << "the bot started the run";
    EXPECT_GT(recorded["hero"]["position"][2].get<float>(), 0.0f) << "and walked it";
    EXPECT_EQ(ReadJson(root / "replayed.json"), recorded);
}

// Keys and the window's focus are input too: the real game started with Enter, steered with
// the arrows, paused by a focus loss and resumed with Escape replays to the same state.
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
    ASSERT_EQ(Run({"--headless", "--frames", "150", "--seed", "3", "--record", rec, "--state",
                   (root / "recorded.json").string()},
                  &keys),
              0)
        << err.str();
    fs::remove_all(data);
    ASSERT_EQ(Run({"--headless", "--replay", rec, "--state", (root / "replayed.json").string()}), 0)
        << err.str();
    nlohmann::json recorded = ReadJson(root / "recorded.json");
    EXPECT_EQ(recorded["run"]["isRunning"], true) << "Escape resumed the run";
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
    EXPECT_NE(err.str().find("bad.rec.json: not valid JSON"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, UnwritableDataFolderIsReported) {
    WriteFile(root / "file-not-folder", "x");
    app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--assets", assets.string(), "--data-dir", (root / "file-not-folder" / "sub").string()});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(app::RunProgram(parsed.options, out, err), 2);
    EXPECT_NE(err.str().find("--data-dir"), std::string::npos) << err.str();
}

}  // namespace
