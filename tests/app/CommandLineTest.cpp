// The command line: good option sets parse to the right values, bad ones give one message.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

namespace {

// Passes many options in one call, so it also shows that a switch such as --headless leaves the
// next argument alone, while an option with a value takes exactly one. The set has to respect the
// rules between options too: frame 10 lies within the 3000 frames, and --screenshot-frame comes
// with --screenshot.
TEST(CommandLineTest, GoodOptionSets) {
    auto r = ParseCommandLine({"--headless",
                               "--frames",
                               "3000",
                               "--frame-time",
                               "0.02",
                               "--seed",
                               "42",
                               "--scene",
                               "Level1",
                               "--state",
                               "out.json",
                               "--autoplay",
                               "--data-dir",
                               "/tmp/d",
                               "--window",
                               "720x1280",
                               "--screenshot",
                               "a.png",
                               "--screenshot-frame",
                               "10",
                               "--record",
                               "rec.json"});
    // Stops the test here on a failure, since the options of a refused line say nothing useful;
    // the parser's message is printed instead.
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 3000);
    // Compares with a tolerance of a few units in the last place, as 0.02 has no exact binary
    // form.
    EXPECT_DOUBLE_EQ(*o.frameTime, 0.02);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.state, "out.json");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.screenshotFrame, 10);
    EXPECT_EQ(o.record, "rec.json");

    // An empty command line is valid. The frame count then stays unset, which differs from 0, a
    // count the option accepts.
    auto defaults = ParseCommandLine({});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.options.windowWidth, 540);
    EXPECT_EQ(defaults.options.windowHeight, 960);
    EXPECT_FALSE(defaults.options.frames.has_value());
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
    // Replay refuses --record, --autoplay and --unlock, but a display option such as --fullscreen
    // may go with it.
    EXPECT_TRUE(ParseCommandLine({"--fullscreen", "--replay", "r.json"}).ok());

    // GNU's --option=value reads as --option value; a value may hold '=' itself.
    auto attached = ParseCommandLine({"--frames=10", "--state=a=b.json", "--level=7"});
    // Only the first '=' separates name from value: --state=a=b.json gives --state and a=b.json.
    ASSERT_TRUE(attached.ok()) << attached.error;
    EXPECT_EQ(attached.options.frames, 10);
    EXPECT_EQ(attached.options.state, "a=b.json");
    EXPECT_EQ(attached.options.level, 7) << "past the level list: the list comes round again";
}

// Compares whole messages, so any change of wording in the parser needs the same change in this
// table.
TEST(CommandLineTest, BadOptionSetsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Rows sit on or near the limits: 0 and 1000001 fall just outside the level range, and frame 5
    // is past a run of 4. "12abc" shows that the whole value must be a number, not just its start.
    // "nan" needs its own row because every ordered comparison with it is false, so a check that
    // only rejects values too low or too high would let it pass. "--frames=" counts as a missing
    // value.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--frames", "12abc"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--frame-time", "0"}, "--frame-time needs seconds above 0 and at most 1 (e.g. 0.016667)"},
        {{"--frame-time", "nan"},
         "--frame-time needs seconds above 0 and at most 1 (e.g. 0.016667)"},
        {{"--seed", "-5"}, "--seed needs a whole number, 0 or more"},
        {{"--window", "540"}, "--window needs a size WxH between 64 and 16384, e.g. 540x960"},
        {{"--window", "10x10"}, "--window needs a size WxH between 64 and 16384, e.g. 540x960"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay exclude each other"},
        {{"--autoplay", "--replay", "b"}, "--autoplay and --replay exclude each other"},
        {{"--screenshot-frame", "5"}, "--screenshot-frame needs --screenshot"},
        {{"--frames="}, "--frames needs a whole number of frames, 0 or more"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--level", "0"}, "--level needs a level number from 1 to 1000000"},
        {{"--level=1000001"}, "--level needs a level number from 1 to 1000000"},
        {{"--frames", "4", "--screenshot", "s.png", "--screenshot-frame", "5"},
         "--screenshot-frame is after the last frame (--frames)"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each failing row with its
    // arguments.
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.message) << "args: " << testing::PrintToString(c.args);
    }
}

// --unlock takes launcher names exactly as the attack styles spell them, each once, or "all"
// alone; any other list is refused with what is wrong in it and what the option expects.
TEST(CommandLineTest, UnlockTakesLauncherNamesOrAllAndRefusesAnyOtherList) {
    // The last list holds all six names in another order than the error message prints them: order
    // is free.
    for (const char* good :
         {"all", "Nova", "Fireball,Nova",
          "Nova,SingleShot,LightningStrike,GravityBall,ChainLightning,Fireball"}) {
        auto r = ParseCommandLine({"--unlock", good});
        EXPECT_TRUE(r.ok()) << good << ": " << r.error;
        // The option keeps the list as the text typed, neither split nor sorted.
        EXPECT_EQ(r.options.unlock, good);
    }
    // The shared tail of the unknown-name messages. It closes a parenthesis that each row opens,
    // either directly before it or before the "did you mean" question.
    const std::string names =
        "expected Fireball, ChainLightning, GravityBall, LightningStrike, SingleShot, Nova, or "
        "all)";
    const std::string single = " (expected names separated by single commas)";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A name that differs only in case or by a space around it is still refused, but earns a
    // suggestion; Banana, Tornado and Meteor get none. Names are not trimmed, so "Fireball, Nova"
    // reports ' Nova' with its space. Empty names are caught at the start, middle and end of a
    // list, and a repeat is found even when another name stands between the two.
    const Case cases[] = {
        {{"--unlock"}, "--unlock needs launcher names or all"},
        {{"--unlock", ""}, "--unlock needs launcher names or all"},
        {{"--unlock", "Banana"}, "--unlock: 'Banana' is not a launcher (" + names},
        {{"--unlock", "Tornado"}, "--unlock: 'Tornado' is not a launcher (" + names},
        {{"--unlock", "Nova,Meteor"}, "--unlock: 'Meteor' is not a launcher (" + names},
        {{"--unlock", "fireball"},
         "--unlock: 'fireball' is not a launcher (did you mean 'Fireball'? " + names},
        {{"--unlock", "ALL"}, "--unlock: 'ALL' is not a launcher (did you mean 'all'? " + names},
        {{"--unlock", "Fireball, Nova"},
         "--unlock: ' Nova' is not a launcher (did you mean 'Nova'? " + names},
        {{"--unlock", "Fireball,,Nova"}, "--unlock: an empty name in 'Fireball,,Nova'" + single},
        {{"--unlock", ",Nova"}, "--unlock: an empty name in ',Nova'" + single},
        {{"--unlock", "Nova,"}, "--unlock: an empty name in 'Nova,'" + single},
        {{"--unlock", "Nova,Fireball,Nova"},
         "--unlock: 'Nova' is named twice (each launcher once)"},
        {{"--unlock", "all,Nova"}, "--unlock: 'all' stands alone, not in a list with names"},
        {{"--unlock", "Nova,all"}, "--unlock: 'all' stands alone, not in a list with names"},
        {{"--unlock", "Nova", "--replay", "r.json"},
         "--unlock and --replay exclude each other (the recording holds its launchers)"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.message) << "args: " << testing::PrintToString(c.args);
    }
}

}  // namespace
