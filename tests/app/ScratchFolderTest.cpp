// The throw-away data folder of runs that are not a player's: made fresh, removed when the run
// ends, and left ones of killed runs cleared when the next run starts, but nothing else.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/ScratchFolder.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Points the temporary folder (TMPDIR) at a folder of the test's own while it lives.
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder() {
        if (const char* old = std::getenv("TMPDIR")) _kept = old;
        ::setenv("TMPDIR", _folder.path().c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        if (_kept)
            ::setenv("TMPDIR", _kept->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    const fs::path& path() const { return _folder.path(); }

private:
    testsupport::TempFolder _folder{"scratch-test"};
    std::optional<std::string> _kept;
};

fs::path FolderWithLock(const fs::path& at) {
    fs::create_directories(at);
    std::ofstream(at / app::ScratchFolder::kLockName) << "";
    std::ofstream(at / "prefs.json") << "{}";
    return at;
}

TEST(ScratchFolderTest, FoldersOfKilledRunsAreClearedAndNothingElse) {
    const OwnTemporaryFolder tmp;
    std::string error;
    auto live = std::make_unique<app::ScratchFolder>();
    ASSERT_TRUE(live->Create(error)) << error;
    const fs::path liveFolder = live->path();
    EXPECT_EQ(liveFolder.parent_path(), tmp.path());

    // Left by a run killed with kill -9: its lock file is there and nobody holds it.
    const fs::path left = FolderWithLock(tmp.path() / "stormlane-run-left01");
    // No lock file: not known to be a left one (a run of an older build, or one being made).
    fs::create_directories(tmp.path() / "stormlane-run-nolock");
    // A link by the name, to a folder that would pass: neither is touched.
    const fs::path target = FolderWithLock(tmp.path() / "elsewhere");
    fs::create_directory_symlink(target, tmp.path() / "stormlane-run-link");

    app::ScratchFolder next;
    ASSERT_TRUE(next.Create(error)) << error;
    EXPECT_FALSE(fs::exists(left)) << "the killed run's folder is cleared";
    EXPECT_TRUE(fs::exists(liveFolder)) << "a running run's folder stays";
    EXPECT_TRUE(fs::exists(tmp.path() / "stormlane-run-nolock"));
    EXPECT_TRUE(fs::is_symlink(tmp.path() / "stormlane-run-link"));
    EXPECT_TRUE(fs::exists(target / "prefs.json"));

    live.reset();
    EXPECT_FALSE(fs::exists(liveFolder)) << "a run removes its own folder when it ends";
}

}  // namespace
