// Preferences: defaults for absent keys, typed values, every write complete in the file at
// once (a crash before the rename leaves the old file), a corrupt file set aside and reported
// once, and folders that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldSink = Log::SetSink([this](Log::Level, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override {
        Log::SetSink(_oldSink);
        Preferences::SetBeforeReplaceHook(nullptr);
        Preferences::Close();
    }
    fs::path file() const { return dir / "prefs.json"; }
    nlohmann::json FileJson() const { return nlohmann::json::parse(ReadText(file())); }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    const testsupport::TempFolder folder{"prefs-tests"};
    const fs::path dir = folder / "prefs";  // made by the code under test, or by the test
    std::vector<std::string> log;

private:
    Log::Sink _oldSink;
};

TEST_F(PreferencesTest, AbsentKeysGiveDefaultsAndValuesKeepTheirTypes) {
    Preferences::Open(dir);
    EXPECT_EQ(Preferences::GetInt("LevelID"), 0);
    EXPECT_EQ(Preferences::GetInt("LevelID", 5), 5);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("name", "none"), "none");
    EXPECT_FALSE(Preferences::HasKey("LevelID"));

    EXPECT_TRUE(Preferences::SetInt("LevelID", 3));
    EXPECT_TRUE(Preferences::SetFloat("volume", 0.1f));
    EXPECT_TRUE(Preferences::SetString("name", "Ayşe"));
    EXPECT_TRUE(Preferences::SetInt("max", INT_MAX));
    EXPECT_TRUE(Preferences::SetInt("min", INT_MIN));
    EXPECT_EQ(Preferences::GetInt("LevelID"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "Ayşe");
    EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
    EXPECT_EQ(Preferences::GetInt("min"), INT_MIN);
    EXPECT_EQ(Preferences::GetFloat("LevelID"), 3.0f) << "an int reads as a float";

    // Ints stay integers in the file; floats are written with the digits they need.
    nlohmann::json stored = FileJson();
    EXPECT_TRUE(stored["LevelID"].is_number_integer());
    EXPECT_TRUE(stored["volume"].is_number_float());
    EXPECT_NE(ReadText(file()).find("\"volume\": 0.1\n"), std::string::npos) << ReadText(file());

    // Another run reads them back.
    Preferences::Close();
    Preferences::Open(dir);
    EXPECT_EQ(Preferences::GetInt("LevelID"), 3);
    EXPECT_EQ(Preferences::GetString("name"), "Ayşe");
    EXPECT_TRUE(log.empty());
}

TEST_F(PreferencesTest, EverySetAndDeleteIsInTheFileWithNoTemporaryLeft) {
    Preferences::Open(dir);
    nlohmann::json expected = nlohmann::json::object();
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(FileJson(), expected);
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});
    };
    Preferences::SetInt("LevelID", 1);
    expected["LevelID"] = 1;
    check("first set");
    Preferences::SetInt("LevelID", 2);
    expected["LevelID"] = 2;
    check("overwrite");
    Preferences::SetString("lang", "tr");
    expected["lang"] = "tr";
    check("second key");
    Preferences::DeleteKey("lang");
    expected.erase("lang");
    check("delete");
    EXPECT_FALSE(Preferences::HasKey("lang"));
    EXPECT_TRUE(Preferences::Save()) << "nothing pending";
    check("save");
}

// What is on disk when the write stops after the temporary file is complete, as a crash there
// would leave it.
struct CrashState {
    static inline std::string targetText;
    static inline std::string temporaryText;
    static bool Crash(const fs::path& temporary, const fs::path& target) {
        targetText = ReadText(target);
        temporaryText = ReadText(temporary);
        return false;
    }
};

TEST_F(PreferencesTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    Preferences::Open(dir);
    ASSERT_TRUE(Preferences::SetInt("LevelID", 1));
    const std::string before = ReadText(file());

    Preferences::SetBeforeReplaceHook(&CrashState::Crash);
    EXPECT_FALSE(Preferences::SetInt("LevelID", 2));
    Preferences::SetBeforeReplaceHook(nullptr);
    // The new content was complete in the temporary file while the old file was untouched.
    EXPECT_EQ(nlohmann::json::parse(CrashState::temporaryText)["LevelID"], 2);
    EXPECT_EQ(CrashState::targetText, before);
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(FilesInFolder().size(), 2u) << "the temporary file stays, as after a crash";

    // The next run reads the old value and clears the leftover.
    Preferences::Close();
    Preferences::Open(dir);
    EXPECT_EQ(Preferences::GetInt("LevelID"), 1);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferencesTest, ACorruptFileIsSetAsideReportedOnceAndReadAsEmpty) {
    // NaN is no JSON number: the file is not JSON (unlike 1e400, one value too large, below).
    const std::vector<std::string> corrupt = {"{ \"LevelID\": 3,", "[1, 2]",
                                              "{ \"LevelID\": NaN }"};
    fs::create_directories(dir);
    for (std::size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(corrupt[i]);
        log.clear();
        Preferences::Close();
        std::ofstream(file(), std::ios::binary) << corrupt[i];
        Preferences::Open(dir);
        EXPECT_FALSE(Preferences::HasKey("LevelID"));
        EXPECT_EQ(Preferences::GetInt("LevelID"), 0);
        EXPECT_EQ(Preferences::GetInt("LevelID"), 0);
        // Each corrupt file is kept under its own name: nothing is lost.
        const fs::path aside =
            i == 0 ? dir / "prefs.json.corrupt" : dir / ("prefs.json.corrupt." + std::to_string(i));
        EXPECT_EQ(ReadText(aside), corrupt[i]);
        EXPECT_EQ(Preferences::keptAside(), aside) << "for the start screen to tell the player";
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(aside.string()), std::string::npos) << log[0];
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_TRUE(Preferences::SetInt("LevelID", 4));
        EXPECT_EQ(FileJson()["LevelID"], 4);
    }
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), corrupt[0]);
}

// A value its getter cannot use is damaged, not a silent default that the next Set would write
// over: the file is copied aside as it was, only that key is dropped, one warning names it.
TEST_F(PreferencesTest, ADamagedValueIsCopiedAsideAndOnlyItsKeyDropped) {
    struct Case {
        const char* stored;
        std::function<void()> read;  // reads "LevelID" and checks it gets the default
    };
    const auto readInt = [] { EXPECT_EQ(Preferences::GetInt("LevelID", 7), 7); };
    const Case cases[] = {
        {"\"3\"", readInt},
        {"2.5", readInt},
        {"null", readInt},
        {"[1]", readInt},
        {"4294967296", readInt},
        {"-2147483649", readInt},
        {"true", [] { EXPECT_EQ(Preferences::GetFloat("LevelID", 0.5f), 0.5f); }},
        {"1e300", [] { EXPECT_EQ(Preferences::GetFloat("LevelID", 0.5f), 0.5f); }},
        // Numbers no double holds spoil only their own key, not the whole file.
        {"1e400", readInt},
        {"-111E+11111", [] { EXPECT_EQ(Preferences::GetFloat("LevelID", 0.5f), 0.5f); }},
        {"12", [] { EXPECT_EQ(Preferences::GetString("LevelID", "x"), "x"); }},
    };
    fs::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string text =
            std::string("{\n  \"LevelID\": ") + c.stored + ",\n  \"volume\": 0.25\n}\n";
        std::ofstream(file(), std::ios::binary) << text;
        log.clear();
        Preferences::Open(dir);
        c.read();
        EXPECT_EQ(ReadText(dir / "prefs.json.damaged"), text) << "the player's value survives";
        EXPECT_EQ(FileJson(), nlohmann::json({{"volume", 0.25}})) << "only the key is dropped";
        EXPECT_FALSE(Preferences::HasKey("LevelID"));
        c.read();  // read again: nothing more to report
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("\"LevelID\" holds"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find((dir / "prefs.json.damaged").string()), std::string::npos) << log[0];
    }
}

// On a full disk the copy of a damaged file cannot be kept: no empty or cut-off copy is left
// to pass for the player's values, and the warning says no copy was kept.
TEST_F(PreferencesTest, ACopyOfADamagedFileIsWholeOrNone) {
    fs::create_directories(dir);
    const std::string text =
        "{\n  \"LevelID\": \"3\",\n  \"name\": \"" + std::string(3000, 'x') + "\"\n}\n";
    std::ofstream(file(), std::ios::binary) << text;
    Preferences::Open(dir);
    {
        const testsupport::FileSizeLimit fullDisk(1000);
        EXPECT_EQ(Preferences::GetInt("LevelID", 7), 7);
    }
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(ReadText(file()), text) << "the write after the drop failed too: the file is whole";
    ASSERT_EQ(log.size(), 2u);  // the failed write, then the damaged value
    EXPECT_NE(log[1].find("no copy could be kept"), std::string::npos) << log[1];
}

TEST_F(PreferencesTest, FoldersThatCannotBeWritten) {
    // A file where the folder should be: Open reports it.
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "x";
    try {
        Preferences::Open(dir / "blocker" / "stormlane");
        ADD_FAILURE() << "opened a folder that cannot exist";
    } catch (const PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create the folder " +
                                             (dir / "blocker" / "stormlane").string()),
                  std::string::npos)
            << e.what();
    }

    // The folder vanishes during play: the value stays in memory, the failure is logged once,
    // and Save writes it when the folder is back.
    const fs::path store = dir / "store";
    Preferences::Open(store);
    fs::remove_all(store);
    log.clear();
    EXPECT_FALSE(Preferences::SetInt("LevelID", 7));
    EXPECT_FALSE(Preferences::SetInt("LevelID", 8));
    EXPECT_EQ(Preferences::GetInt("LevelID"), 8);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(Preferences::Save());
    fs::create_directories(store);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadText(store / "prefs.json"))["LevelID"], 8);
}

TEST(DataDirectoryTest, XdgDataHomeOrHomeOrTheGivenFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);

    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(DataDirectory::Default(), fs::path("/tmp/xdg-data/stormlane"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);  // only absolute paths count
    EXPECT_EQ(DataDirectory::Default(), fs::path(home) / ".local/share/stormlane");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDirectory::Get(), fs::path(home) / ".local/share/stormlane");
    DataDirectory::Set("/tmp/given");
    EXPECT_EQ(DataDirectory::Get(), fs::path("/tmp/given"));
    DataDirectory::Set("");
    EXPECT_EQ(DataDirectory::Get(), DataDirectory::Default());

    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

}  // namespace
