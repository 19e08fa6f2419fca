// Recordings keep every input event of a frame in its order (pointer, keys, focus), and a
// recording with an unknown key or kind of event is refused with the file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/Recording.h"
#include "tests/support/TempFolder.h"

using engine::InputEvent;
using engine::KeyCode;
using engine::PointerAction;
namespace fs = std::filesystem;

namespace {

// Pointer events and the other events sit in separate lists in the file, so the order across the
// two has to be rebuilt on load. The test sends one mixed frame through Add, Save, Load and
// InOrder and compares the result with what went in.
TEST(Recording, KeysAndFocusComeBackBetweenThePointerEventsWhereTheyWere) {
    app::Recording rec;
    rec.seed = 4;
    rec.scene = "Level1";
    rec.screenWidth = 1080;
    rec.screenHeight = 1920;
    app::RecordedFrame f;
    f.frameTime = 0.02;
    // Counting the pointer events ahead of each other event gives 0 for Return, 1 for LeftArrow,
    // ReleaseAll and Focus(false), and 2 for the last Focus. The three that share a 1 must also
    // keep their order among themselves.
    const std::vector<InputEvent> order = {InputEvent::Key(KeyCode::Return, true),
                                           InputEvent::Pointer(PointerAction::Down, {10, 20}),
                                           InputEvent::Key(KeyCode::LeftArrow, true),
                                           InputEvent::ReleaseAll(),
                                           InputEvent::Focus(false),
                                           InputEvent::Pointer(PointerAction::Up, {11, 21}),
                                           InputEvent::Focus(true)};
    for (const InputEvent& e : order) f.Add(e);
    // A frame without input still has to come back as a frame of its own.
    app::RecordedFrame quiet;
    quiet.frameTime = 0.01;
    rec.frames = {f, quiet};
    const testsupport::TempFolder scratch("rec");
    const fs::path file = scratch / "order.json";
    std::string error;
    ASSERT_TRUE(rec.Save(file.string(), error)) << error;
    app::Recording back;
    ASSERT_TRUE(app::Recording::Load(file.string(), back, error)) << error;
    ASSERT_EQ(back.frames.size(), 2u);
    const std::vector<InputEvent> events = back.frames[0].InOrder();
    // Stops here on a mismatch, since the loop indexes both vectors with the same i.
    ASSERT_EQ(events.size(), order.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Every field is compared whatever the kind, so those an event does not use must match as
        // well.
        EXPECT_EQ(events[i].kind, order[i].kind) << i;
        EXPECT_EQ(events[i].key, order[i].key) << i;
        EXPECT_EQ(events[i].down, order[i].down) << i;
        EXPECT_EQ(events[i].action, order[i].action) << i;
        EXPECT_EQ(events[i].position, order[i].position) << i;
    }
    EXPECT_TRUE(back.frames[1].InOrder().empty());
}

TEST(Recording, AnUnknownKeyOrKindIsRefusedNamingTheFile) {
    // One fault per frame: a key name that does not exist, an unknown kind, and a key entry that
    // ends after its name.
    const char* frames[] = {R"({"dt": 0.02, "pointer": [], "keys": [["key", "Banana", true, 0]]})",
                            R"({"dt": 0.02, "pointer": [], "keys": [["wobble", 0]]})",
                            R"({"dt": 0.02, "pointer": [], "keys": [["key", "A"]]})"};
    const testsupport::TempFolder scratch("rec");
    for (const char* frame : frames) {
        const fs::path file = scratch / "bad.json";
        // Version 1 needs no "preferences", whose absence would get a version 2 file refused
        // before its keys mattered. The unnamed stream closes at the end of this statement, so
        // Load reads a complete file.
        std::ofstream(file) << R"({"format": "stormlane-recording", "version": 1, "seed": 1,
            "scene": "Level1", "screen": [1080, 1920], "frames": [)"
                            << frame << "]}";
        app::Recording rec;
        std::string error;
        EXPECT_FALSE(app::Recording::Load(file.string(), rec, error)) << frame;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
}

}  // namespace
