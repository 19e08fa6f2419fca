/*
 * Turns the argument words into an Options value, stopping at the first problem with a message.
 * One pass splits off a value attached with '=', then the matching branch fetches its value and
 * checks it with the small parsers. Rules between options wait until the pass is over, so the
 * order of the words does not matter to them. After an error the options read so far are still
 * filled in, so a caller must test ok() before using them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "game/Combat/LauncherUnlocks.h"

namespace app {

namespace {

// --level's highest number: far past any level list, low enough for any count to stay an int.
constexpr unsigned long long kMostLevels = 1000000;

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and the
// end check refuses a tail, so " 5", "+5" and "5x" fail. A number too large for the type fails too
// instead of wrapping. Use out only after a true result.
bool ParseInteger(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseUnsigned(const std::string& text, unsigned long long& out) {
    if (text.empty() || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    // strtod alone would also accept "inf" and "nan". A NaN would slip through the caller's range
    // test, where both comparisons are false for it, so isfinite has to refuse it here. Empty text
    // needs its own test because the end check holds for it.
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first x, so "540x960x2" leaves "960x2" as the height, which ParseInteger
    // refuses.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long lw, lh;
    if (!ParseInteger(text.substr(0, x), lw) || !ParseInteger(text.substr(x + 1), lh)) return false;
    // Both limits are allowed sizes. The test runs on the wide type, so the casts below lose
    // nothing, and w and h keep their old values when a size is refused.
    if (lw < 64 || lh < 64 || lw > 16384 || lh > 16384) return false;
    w = int(lw);
    h = int(lh);
    return true;
}

}  // namespace

std::string UsageText() {
    // The raw string is printed exactly as laid out here. Its numbers are typed by hand: keep
    // 540x960 in step with Options, 1000000 with kMostLevels and 600 with kDefaultHeadlessFrames.
    return R"(Usage: stormlane [options]

Stormlane: walk the lane, steer with one finger, let your abilities fight.

Options:
  --help                   show this text and exit
  --version                show the version and exit
  --scene NAME             start this scene (default: the first of the build list)
  --headless               run without a window or GL, as fast as the CPU allows
                           (with --screenshot it draws offscreen, without a display)
  --frames N               stop after N frames (headless default: 600)
  --frame-time SECONDS     fixed frame time (default 1/60 headless, real time in a window)
  --seed N                 seed of the game's random draws
  --data-dir DIR           folder for preferences, screenshots and logs
                           (default: $XDG_DATA_HOME/stormlane; runs that are not a
                           player's, --headless, --autoplay and --replay, use a
                           throw-away folder and never touch the saved progress)
  --assets DIR             the assets folder (default: found beside the program)
  --window WxH             window size (default 540x960)
  --fullscreen             start fullscreen (F11 or Alt+Enter toggles)
  --screenshot FILE        save a PNG of the frame given by --screenshot-frame (default: last)
  --screenshot-frame N     the frame to capture
  --state FILE             write a JSON snapshot of the run at the end
  --record FILE            record the seed, the stored preferences, and the frame time
                           and pointer input of every frame
  --replay FILE            play a recording back through the same input path, from
                           the preferences it recorded
  --autoplay               a bot plays through the real pointer path
  --unlock NAMES           switch these launchers on when the run starts: attack styles,
                           each once, separated by commas without blanks (Fireball,
                           ChainLightning, GravityBall, LightningStrike, SingleShot, Nova),
                           or all; a recording keeps them for its replay
  --level N                play as if N-1 levels were completed, on every load of this
                           run, whatever the stored count (the title says CHAPTER N-1):
                           N from 1 to the number of levels plays level definition N;
                           past it the definitions come round again, as they do in play
                           (with 6 levels, 7 plays the first); N at most 1000000
  --audio-capture FILE     also write what the mixer plays to a WAV file (headless too,
                           through SDL's dummy sound driver); the run keeps real time

Controls: drag (or hold the left button) to steer; Arrows or A/D and W/S steer without a
mouse; Enter or Space starts, presses the end screen's button or the focused button;
1, 2, 3 pick an upgrade card; Esc or P pauses (the pause button on screen too): Up/Down
focus, Left/Right change a volume, Esc or P again goes back or resumes.
Keys: F11 fullscreen, F12 screenshot, F3 frame statistics, F1 inspector, F2 showcase
(from the start screen; back to the game from the showcase).

Options take their value as the next word or after '=' (--frames=600).
Exit status: 0 done; 1 the run failed (no window or sound device for what was asked, a
file it had to write could not be written); 2 what it was given is wrong (the command
line, a data file, a recording, the folders named).
)";
}

// The program's own name must not be in args, since index 0 is already read as an option. An
// option given twice keeps its later value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](const std::string& message) {
        r.error = message;
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--frames=10" is "--frames 10", as GNU programs take it.
        std::string a = args[i];
        std::optional<std::string> attached;
        // Only the first '=' splits, so "--state=a=b.json" gives the value "a=b.json". Words
        // without the two dashes stay whole.
        if (std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = a.substr(eq + 1);
            a.resize(eq);
        }
        bool valueTaken = false;
        // Fetches the current option's value, and returns false when the words have run out. A
        // following word is taken even if it starts with a dash, so "--frames -5" reaches the
        // range check. Advancing i keeps the loop from reading that word as an option.
        auto value = [&](std::string& out) {
            valueTaken = true;
            if (attached) {
                out = *attached;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still ends in an
            // error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--scene") {
            // An empty scene in Options means the default one, so "--scene=" is refused rather
            // than quietly choosing it.
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--frames") {
            long long n;
            // The order of the tests matters: n has no value until ParseInteger succeeds. Zero is
            // a real limit, kept apart from no limit by the optional; FrameDriver::Done is then
            // true before the first frame.
            if (!value(v) || !ParseInteger(v, n) || n < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--frame-time") {
            double s;
            if (!value(v) || !ParseSeconds(v, s) || s <= 0.0 || s > 1.0)
                return fail("--frame-time needs seconds above 0 and at most 1 (e.g. 0.016667)");
            o.frameTime = s;
        } else if (a == "--seed") {
            unsigned long long s;
            if (!value(v) || !ParseUnsigned(v, s))
                return fail("--seed needs a whole number, 0 or more");
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs a size WxH between 64 and 16384, e.g. 540x960");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return fail("--screenshot needs a file");
        } else if (a == "--screenshot-frame") {
            long long n;
            // Frames count from 1 here, as in FrameDriver, which compares this number with the
            // coming frame's index plus one.
            if (!value(v) || !ParseInteger(v, n) || n < 1)
                return fail("--screenshot-frame needs a frame number, 1 or more");
            o.screenshotFrame = n;
        } else if (a == "--state") {
            if (!value(o.state) || o.state.empty()) return fail("--state needs a file");
        } else if (a == "--record") {
            if (!value(o.record) || o.record.empty()) return fail("--record needs a file");
        } else if (a == "--audio-capture") {
            if (!value(o.audioCapture) || o.audioCapture.empty())
                return fail("--audio-capture needs a file");
        } else if (a == "--replay") {
            if (!value(o.replay) || o.replay.empty()) return fail("--replay needs a file");
        } else if (a == "--level") {
            unsigned long long n;
            // Zero is refused because level 0 in Options means not given. The upper limit is
            // tested before the cast, so int(n) is exact. ProgramRun::Start subtracts one: level 1
            // becomes override 0, and no option gives -1.
            if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > kMostLevels)
                return fail("--level needs a level number from 1 to " +
                            std::to_string(kMostLevels));
            o.level = int(n);
        } else if (a == "--unlock") {
            std::vector<AttackStyles> styles;
            std::string problem;
            if (!value(o.unlock) || o.unlock.empty())
                return fail("--unlock needs launcher names or all");
            // Parsed only to report bad names early; the styles are dropped and the text is kept.
            // ProgramRun::Start records that text and parses it again for the run.
            if (!LauncherUnlocks::Parse(o.unlock, styles, problem))
                return fail("--unlock: " + problem);
        } else {
            return fail("unknown option '" + a + "'");
        }
        // Catches a value attached to a plain switch: "--headless=1" sets the switch, but no
        // branch asked for the "1", so the line is refused.
        if (attached && !valueTaken) return fail(a + " takes no value");
    }
    if (!o.record.empty() && !o.replay.empty())
        return fail("--record and --replay exclude each other");
    if (o.autoplay && !o.replay.empty()) return fail("--autoplay and --replay exclude each other");
    if (o.level && !o.replay.empty())
        return fail("--level and --replay exclude each other (the recording holds its level)");
    if (!o.unlock.empty() && !o.replay.empty())
        return fail("--unlock and --replay exclude each other (the recording holds its launchers)");
    // The optional tests whether a number was given, not what it is.
    if (o.screenshotFrame && o.screenshot.empty())
        return fail("--screenshot-frame needs --screenshot");
    // Compared only when both were given: with --frames 10, frame 10 passes and 11 is refused.
    // Without --frames the last frame is settled later, by FrameDriver::lastFrame.
    if (o.screenshotFrame && o.frames && *o.screenshotFrame > *o.frames)
        return fail("--screenshot-frame is after the last frame (--frames)");
    return r;
}

}  // namespace app
