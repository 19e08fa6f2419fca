// The start screen of a save that could not be read: the file was kept aside whole, play starts
// afresh, and the start screen says so and where the file is; a readable save shows nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

std::string Notice() {
    engine::GameObject* notice = engine::GameObject::Find("KeptAside");
    return notice && notice->GetComponent<engine::Text>()
               ? notice->GetComponent<engine::Text>()->text()
               : "(no notice on the start screen)";
}

TEST(KeptAsideNotice, TheStartScreenSaysWhereAnUnreadableSaveWasKept) {
    LevelRun run(2);
    run.Frames(2);
    EXPECT_EQ(Notice(), "") << "a readable save shows no notice";

    std::ofstream(run.data.path() / "prefs.json") << "{ \"LevelID\": NaN }";
    engine::Preferences::Open(run.data.path());
    run.rt.LoadSceneNow("Level1");
    run.Frames(2);
    const std::string kept = (run.data.path() / "prefs.json.corrupt").string();
    EXPECT_NE(Notice().find("COULD NOT BE READ"), std::string::npos) << Notice();
    EXPECT_NE(Notice().find(kept), std::string::npos) << Notice();
    EXPECT_EQ(engine::Preferences::GetInt("LevelID", -1), -1) << "play starts afresh";
}

}  // namespace
