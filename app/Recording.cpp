/*
 * Turns a run's recorded frames into JSON and back, checking the file on the way in.
 * RecordedFrame::Add splits incoming events into a pointer list and a key list, noting in each key
 * event how many pointer events preceded it; InOrder merges the lists by that count. Save writes
 * both lists, and Load rebuilds them through Reader, whose checks throw DataError, which Load
 * turns into its false result and error text. The names and array layouts written must match what
 * Reader accepts, or saved recordings stop loading.
 */
#include "app/Recording.h"

#include <cmath>

#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/AtomicFile.h"
#include "game/Combat/LauncherUnlocks.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "stormlane-recording";
constexpr int kLargestScreen = 16384;
constexpr int kLargestLevel = 1000000;     // as --level takes it
constexpr double kLargestFrameTime = 1.0;  // as --frame-time allows
constexpr double kFarthestPosition = 65536.0;
constexpr int kLastButton = 2;  // primary, right, middle

// Gives the word that ActionFromName reads back, so a word changed here must change there, and
// recordings already saved with the old one would no longer load.
const char* ActionName(engine::PointerAction a) {
    switch (a) {
        case engine::PointerAction::Down:
            return "down";
        case engine::PointerAction::Up:
            return "up";
        case engine::PointerAction::Move:
            return "move";
    }
    return "move";
}

// Matches the exact lower-case words; on false `out` is left untouched.
bool ActionFromName(const std::string& s, engine::PointerAction& out) {
    if (s == "down")
        out = engine::PointerAction::Down;
    else if (s == "up")
        out = engine::PointerAction::Up;
    else if (s == "move")
        out = engine::PointerAction::Move;
    else
        return false;
    return true;
}

// Key and focus events in the file: ["key", name, down, n], ["focus", hasFocus, n],
// ["release", n], n being the pointer events before it.
json KeyEventJson(const RecordedFrame::KeyEvent& k) {
    const engine::InputEvent& e = k.event;
    if (e.kind == engine::InputEvent::Kind::Key)
        return {"key", engine::KeyName(e.key), e.down, k.pointerEventsBefore};
    if (e.kind == engine::InputEvent::Kind::Focus) return {"focus", e.down, k.pointerEventsBefore};
    return {"release", k.pointerEventsBefore};
}

// Reads the parts of a recording, each checked before it is converted: a value out of range
// would otherwise reach an int or a float as undefined behaviour.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // Never returns, so the code after a check may rely on it having passed. `pointer` is the JSON
    // pointer of the offending value, empty for the whole document.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& expected) const {
        throw engine::DataError(_file, pointer, "expected " + expected);
    }

    // A missing field is reported at the object that lacks it. The result refers into the caller's
    // document, which must outlive it.
    const json& Member(const json& object, const char* key, const std::string& pointer) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(pointer, std::string("a field \"") + key + "\"");
        return *it;
    }

    // Both limits are inclusive, and `high` must not be negative, since it is converted to
    // unsigned for the comparison. A number written as 1.0 is refused, because the parser stores
    // it as floating point.
    long long Integer(const json& v, const std::string& pointer, long long low,
                      long long high) const {
        const std::string range =
            "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        // Compared before narrowing, unsigned values as unsigned (they may not fit an int64).
        const bool fits =
            v.is_number_unsigned()
                ? v.get<uint64_t>() <= uint64_t(high) && (long long)v.get<uint64_t>() >= low
                : v.is_number_integer() && v.get<int64_t>() >= low && v.get<int64_t>() <= high;
        if (!fits) Fail(pointer, range);
        return v.get<int64_t>();
    }

    // The comparison is negated so that a NaN fails too. is_number comes first because get<double>
    // on a string throws the JSON library's own exception, which Load does not catch.
    double Position(const json& v, const std::string& pointer) const {
        if (!v.is_number() || !(std::abs(v.get<double>()) <= kFarthestPosition))
            Fail(pointer, "a position in pixels from -65536 to 65536");
        return v.get<double>();
    }

    const json& Array(const json& v, const std::string& pointer, const std::string& what) const {
        if (!v.is_array()) Fail(pointer, what);
        return v;
    }

    // Fills everything but the frames. The format is checked before the version, so that some
    // other JSON file is reported as such and not as a wrong version.
    void Header(const json& doc, Recording& out) const {
        if (!doc.is_object()) Fail("", "a Stormlane recording (a JSON object)");
        const json& format = Member(doc, "format", "");
        if (!format.is_string() || format.get_ref<const std::string&>() != kFormat)
            Fail("/format", std::string("\"") + kFormat + "\"");
        const int version =
            int(Integer(Member(doc, "version", ""), "/version", 1, Recording::kVersion));
        const json& seed = Member(doc, "seed", "");
        // The seed may use the full unsigned 64-bit range, which Integer's signed limits cannot
        // express, so it has its own check.
        if (!seed.is_number_unsigned()) Fail("/seed", "a whole number, 0 or more");
        out.seed = seed.get<uint64_t>();
        const json& scene = Member(doc, "scene", "");
        if (!scene.is_string() || scene.get_ref<const std::string&>().empty())
            Fail("/scene", "a scene name");
        out.scene = scene.get<std::string>();
        const json& screen = Member(doc, "screen", "");
        if (!screen.is_array() || screen.size() != 2)
            Fail("/screen", "a screen size [width, height]");
        out.screenWidth = int(Integer(screen[0], "/screen/0", 1, kLargestScreen));
        out.screenHeight = int(Integer(screen[1], "/screen/1", 1, kLargestScreen));
        // A version-1 file keeps this empty object, even if it happens to have a preferences
        // field; from version 2 the field is required.
        out.preferences = json::object();
        if (version >= 2) {
            const json& prefs = Member(doc, "preferences", "");
            if (!prefs.is_object()) Fail("/preferences", "an object of stored values");
            out.preferences = prefs;
        }
        // The launchers switched on at the start; absent in recordings made before them.
        out.unlock.clear();
        if (auto it = doc.find("unlock"); it != doc.end()) {
            if (!it->is_string()) Fail("/unlock", "launcher names separated by commas, or all");
            out.unlock = it->get<std::string>();
            // The parsed styles are thrown away: parsing only proves the names valid, and the
            // recording keeps the text itself. An empty string skips the parse.
            std::vector<AttackStyles> styles;
            std::string problem;
            if (!out.unlock.empty() && !LauncherUnlocks::Parse(out.unlock, styles, problem))
                Fail("/unlock", "launcher names separated by commas, or all (" + problem + ")");
        }
        // The level definition played (--level); absent or 0: the stored count chose it.
        out.level = 0;
        if (auto it = doc.find("level"); it != doc.end())
            out.level = int(Integer(*it, "/level", 0, kLargestLevel));
    }

    RecordedFrame Frame(const json& f, const std::string& pointer) const {
        if (!f.is_object()) Fail(pointer, "a frame { \"dt\": seconds, \"pointer\": [...] }");
        // An unknown field is an error, so a misspelt one, say "key" for "keys", cannot silently
        // drop the frame's events.
        for (auto it = f.begin(); it != f.end(); ++it)
            if (it.key() != "dt" && it.key() != "pointer" && it.key() != "keys")
                Fail(engine::DataError::Pointer(pointer, it.key()),
                     "dt, pointer or keys (a frame's fields)");
        RecordedFrame frame;
        const json& dt = Member(f, "dt", pointer);
        if (!dt.is_number() || !(dt.get<double>() > 0.0 && dt.get<double>() <= kLargestFrameTime))
            Fail(engine::DataError::Pointer(pointer, "dt"), "seconds above 0 and at most 1");
        frame.frameTime = dt.get<double>();
        // The pointer events must be read before the keys, because KeyEvents limits each count by
        // the pointer events already in the frame. Both fields may be absent: a frame without
        // input is just its dt.
        if (auto p = f.find("pointer"); p != f.end())
            PointerEvents(*p, engine::DataError::Pointer(pointer, "pointer"), frame);
        if (auto k = f.find("keys"); k != f.end())
            KeyEvents(*k, engine::DataError::Pointer(pointer, "keys"), frame);
        return frame;
    }

    void PointerEvents(const json& list, const std::string& pointer, RecordedFrame& frame) const {
        Array(list, pointer, "an array of pointer events");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            const std::string ep = engine::DataError::Pointer(pointer, i);
            if (!e.is_array() || e.size() != 4) Fail(ep, "a pointer event [action, button, x, y]");
            engine::PointerAction action;
            if (!e[0].is_string() || !ActionFromName(e[0].get<std::string>(), action))
                Fail(engine::DataError::Pointer(ep, 0), "down, up or move");
            const int button =
                int(Integer(e[1], engine::DataError::Pointer(ep, 1), 0, kLastButton));
            const double x = Position(e[2], engine::DataError::Pointer(ep, 2));
            const double y = Position(e[3], engine::DataError::Pointer(ep, 3));
            frame.pointerEvents.push_back(
                engine::InputEvent::Pointer(action, {float(x), float(y)}, button));
        }
    }

    void KeyEvents(const json& list, const std::string& pointer, RecordedFrame& frame) const {
        Array(list, pointer, "an array of key events");
        // With two pointer events in the frame, the counts 0, 1 and 2 are valid (before both,
        // between them, after both) and 3 is refused.
        const long long pointers = (long long)frame.pointerEvents.size();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            const std::string ep = engine::DataError::Pointer(pointer, i);
            // An entry that is no array, is empty or does not start with a string gets an empty
            // kind, so it matches no branch and reaches the final Fail.
            const std::string kind =
                e.is_array() && !e.empty() && e[0].is_string() ? e[0].get<std::string>() : "";
            // The last entry is the number of pointer events before it, at most the frame's.
            auto before = [&](std::size_t at) {
                return std::size_t(Integer(e[at], engine::DataError::Pointer(ep, at), 0, pointers));
            };
            auto flag = [&](std::size_t at) {
                if (!e[at].is_boolean()) Fail(engine::DataError::Pointer(ep, at), "true or false");
                return e[at].get<bool>();
            };
            // Each branch tests the size before indexing, since reading past the end of a const
            // JSON array is undefined.
            if (kind == "key" && e.size() == 4) {
                const engine::KeyCode key = e[1].is_string()
                                                ? engine::KeyFromName(e[1].get<std::string>())
                                                : engine::KeyCode::None;
                if (key == engine::KeyCode::None)
                    Fail(engine::DataError::Pointer(ep, 1), "a key name");
                frame.keyEvents.push_back({engine::InputEvent::Key(key, flag(2)), before(3)});
            } else if (kind == "focus" && e.size() == 3) {
                frame.keyEvents.push_back({engine::InputEvent::Focus(flag(1)), before(2)});
            } else if (kind == "release" && e.size() == 2) {
                frame.keyEvents.push_back({engine::InputEvent::ReleaseAll(), before(1)});
            } else {
                Fail(ep,
                     "a key event [\"key\", name, down, n], [\"focus\", hasFocus, n] or "
                     "[\"release\", n]");
            }
        }
    }

private:
    std::string _file;
};

}  // namespace

// The count is taken at the moment of adding, so events must be added in the order they were
// applied. Down, key, up gives the pointer list [down, up] and a key event with count 1.
void RecordedFrame::Add(const engine::InputEvent& e) {
    if (e.kind == engine::InputEvent::Kind::Pointer)
        pointerEvents.push_back(e);
    else
        keyEvents.push_back({e, pointerEvents.size()});
}

// Before each key event, emits the pointer events it has to follow. With pointers [down, up] and
// one key of count 1, the loop gives down and the key, and the final insert adds up. Key events
// with equal counts keep their list order.
std::vector<engine::InputEvent> RecordedFrame::InOrder() const {
    std::vector<engine::InputEvent> all;
    std::size_t nextPointer = 0;
    for (const KeyEvent& k : keyEvents) {
        // The second bound stops at the end of the list when a count exceeds it, which Reader
        // refuses but a frame filled directly may hold.
        for (; nextPointer < k.pointerEventsBefore && nextPointer < pointerEvents.size();
             ++nextPointer)
            all.push_back(pointerEvents[nextPointer]);
        all.push_back(k.event);
    }
    all.insert(all.end(), pointerEvents.begin() + std::ptrdiff_t(nextPointer), pointerEvents.end());
    return all;
}

// Builds the whole document in memory before writing. dump gives a floating-point number enough
// digits to read back as the same double, so frame times survive the round trip exactly.
bool Recording::Save(const std::string& path, std::string& error) const {
    json frameList = json::array();
    for (const RecordedFrame& f : frames) {
        json frame = {{"dt", f.frameTime}};
        json events = json::array();
        for (const engine::InputEvent& e : f.pointerEvents)
            events.push_back({ActionName(e.action), e.button, e.position.x, e.position.y});
        if (!events.empty()) frame["pointer"] = std::move(events);
        // The first access creates "keys" as null and push_back turns it into an array, so a frame
        // without key events gets no such field.
        for (const RecordedFrame::KeyEvent& k : f.keyEvents)
            frame["keys"].push_back(KeyEventJson(k));
        frameList.push_back(std::move(frame));
    }
    json doc = {{"format", kFormat},
                {"version", kVersion},
                {"seed", seed},
                {"scene", scene},
                {"screen", {screenWidth, screenHeight}},
                {"preferences", preferences},
                {"unlock", unlock},
                {"level", level},
                {"frames", frameList}};
    return engine::WriteFileAtomically(path, doc.dump() + "\n", error);
}

// Fills a local recording and moves it to `out` only once every frame has passed, so a refused
// file leaves `out` as it was.
bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    try {
        const json doc = engine::ReadJsonFile(path, path);
        Reader reader(path);
        Recording read;
        // Runs before the frames are looked up, because it establishes that the document is an
        // object of a known format and version.
        reader.Header(doc, read);
        const json& frames =
            reader.Array(reader.Member(doc, "frames", ""), "/frames", "an array of frames");
        // Pointers in errors count from 0: /frames/3 is frame 4 of the run.
        for (std::size_t i = 0; i < frames.size(); ++i)
            read.frames.push_back(
                reader.Frame(frames[i], engine::DataError::Pointer("/frames", i)));
        out = std::move(read);
        return true;
    } catch (const engine::DataError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace app
