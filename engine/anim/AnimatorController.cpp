/*
 * Turns a controller's JSON into an immutable, shared table in which names have become indices.
 * Load maps a path to its cached controller or reads the file and hands the JSON to Parse; Parse
 * checks every value through the file-local Parser, whose failures throw a DataError carrying the
 * file and JSON pointer. States are filled in before the default state and the triggers, because
 * both are resolved against the state list. The Find functions then serve lookups by name at run
 * time.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"

namespace engine {

using nlohmann::json;

namespace {

// Reads one controller file, keeping its name for every message.
class Parser {
public:
    explicit Parser(std::string file) : _file(std::move(file)) {}

    // Never returns, so callers may use a value right after their check without an else branch. An
    // empty pointer stands for the document's root.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const {
        throw DataError(_file, pointer, problem);
    }

    // Hands back the same node, not a copy, so a check can wrap an expression; the reference lasts
    // only as long as the document it came from.
    const json& Object(const json& node, const std::string& pointer) const {
        if (!node.is_object()) Fail(pointer, "expected an object");
        return node;
    }

    // A misspelt optional key such as "lop" would otherwise leave its default in force silently.
    // The value of a "comment" key is not looked at, so it may have any type.
    void CheckKeys(const json& node, const std::string& pointer,
                   std::initializer_list<const char*> known) const {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "comment") continue;
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (found) continue;
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            Fail(DataError::Pointer(pointer, it.key()),
                 "unknown key \"" + it.key() + "\"; expected one of: " + list);
        }
    }

    float Number(const json& node, const std::string& pointer) const {
        return JsonFieldReader::ReadFloat(node, _file, pointer);
    }

    bool Bool(const json& node, const std::string& pointer) const {
        if (!node.is_boolean()) Fail(pointer, "expected true or false");
        return node.get<bool>();
    }

    std::string Name(const json& node, const std::string& pointer) const {
        // The type is tested first because get<std::string>() on another type throws the JSON
        // library's own exception, which lacks the file and pointer.
        if (!node.is_string() || node.get<std::string>().empty())
            Fail(pointer, "expected a non-empty string");
        return node.get<std::string>();
    }

    // Searches the states gathered so far, so all state names must be in `c` before the first
    // call. The returned index is therefore never -1.
    int StateIndex(const AnimatorController& c, const json& node,
                   const std::string& pointer) const {
        std::string name = Name(node, pointer);
        int i = c.FindState(name);
        if (i < 0) {
            std::string list;
            for (const auto& s : c.states) list += (list.empty() ? "" : ", ") + s.name;
            Fail(pointer, "no state named \"" + name + "\" (states: " + list + ")");
        }
        return i;
    }

private:
    std::string _file;
};

// %g drops trailing zeros and rounds to six significant digits, so 0.9f reads "0.9" in a message.
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

}  // namespace

// Exact, case-sensitive match by linear search; -1 when the name is absent, which callers must
// test before indexing.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].name == name) return int(i);
    return -1;
}

std::string AnimatorController::TriggerList() const {
    std::string list;
    for (const auto& t : triggers) list += (list.empty() ? "" : ", ") + t.name;
    return list.empty() ? "none" : list;
}

// The set is mutable because animators share the controller as const; a name reported through one
// of them stays quiet for the others too.
bool AnimatorController::FirstReportOf(std::string_view name) const {
    if (_reported.find(name) != _reported.end()) return false;
    _reported.emplace(name);
    return true;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const json& data,
                                                                    const std::string& file,
                                                                    const std::string& assetPath) {
    Parser p(file);
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    c->assetPath = assetPath;
    p.Object(data, "");
    p.CheckKeys(data, "", {"defaultState", "states", "triggers"});

    // `data` is const, and operator[] on a const JSON object must not be given a missing key, so
    // each read here follows a contains check or an equivalent guarantee.
    if (!data.contains("states")) p.Fail("", "missing \"states\": an object of named states");
    const json& states = p.Object(data["states"], "/states");
    if (states.empty()) p.Fail("/states", "expected at least one state");
    // Names first, so `next` may point at any state of the file.
    for (auto it = states.begin(); it != states.end(); ++it) {
        State s;
        s.name = it.key();
        s.pose = it.key();
        c->states.push_back(std::move(s));
    }
    // The second walk visits the keys in the same order as the first, so `index` stays matched to
    // its state. That order is the JSON library's sorted one, not the file's: Idle, Walk, Attack,
    // Die become Attack 0, Die 1, Idle 2, Walk 3.
    std::size_t index = 0;
    for (auto it = states.begin(); it != states.end(); ++it, ++index) {
        // This reference stays valid because no state is added during this loop; growing the
        // vector here could leave it dangling.
        State& s = c->states[index];
        const std::string at = DataError::Pointer("/states", it.key());
        const json& node = p.Object(it.value(), at);
        p.CheckKeys(node, at, {"length", "loop", "next", "pose", "speed", "events"});
        if (!node.contains("length")) p.Fail(at, "missing \"length\": the clip's seconds");
        s.length = p.Number(node["length"], DataError::Pointer(at, "length"));
        if (node.contains("loop")) s.loop = p.Bool(node["loop"], DataError::Pointer(at, "loop"));
        // `loop` has to be read before this, as it decides the limit: length 0 passes for a clip
        // that plays once but not for a looping one.
        if (s.length < 0.0f || (s.loop && s.length <= 0.0f))
            p.Fail(DataError::Pointer(at, "length"),
                   s.loop ? "expected a number above 0 for a looping clip"
                          : "expected a number of 0 or more");
        if (node.contains("next")) {
            if (s.loop)
                p.Fail(DataError::Pointer(at, "next"),
                       "a looping clip never ends, so it has no next state");
            s.next = p.StateIndex(*c, node["next"], DataError::Pointer(at, "next"));
        }
        if (node.contains("pose")) s.pose = p.Name(node["pose"], DataError::Pointer(at, "pose"));
        if (node.contains("speed")) {
            s.speed = p.Number(node["speed"], DataError::Pointer(at, "speed"));
            if (s.speed < 0.0f) p.Fail(DataError::Pointer(at, "speed"), "expected 0 or more");
        }
        if (node.contains("events")) {
            const std::string ev = DataError::Pointer(at, "events");
            const json& list = node["events"];
            if (!list.is_array()) p.Fail(ev, "expected an array of { \"time\", \"call\" }");
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string ep = DataError::Pointer(ev, i);
                const json& e = p.Object(list[i], ep);
                p.CheckKeys(e, ep, {"time", "call"});
                if (!e.contains("time")) p.Fail(ep, "missing \"time\": seconds into the clip");
                if (!e.contains("call")) p.Fail(ep, "missing \"call\": the operation to run");
                Event event;
                event.time = p.Number(e["time"], DataError::Pointer(ep, "time"));
                // Both ends are allowed: a 0.9 second clip takes events at 0 and at 0.9, and a
                // clip of length 0 takes them only at 0.
                if (event.time < 0.0f || event.time > s.length)
                    p.Fail(DataError::Pointer(ep, "time"),
                           "expected a time within the clip, 0 to " + Seconds(s.length));
                std::string call = p.Name(e["call"], DataError::Pointer(ep, "call"));
                // Operations are shared by all states, so a call name used twice gets one index.
                // When the name is new, `found` is the end and the distance equals the index it is
                // about to get: with two operations stored, the third gets 2. The index is taken
                // before push_back, which may invalidate `found`.
                auto found = std::find(c->operations.begin(), c->operations.end(), call);
                event.operation = int(found - c->operations.begin());
                if (found == c->operations.end()) c->operations.push_back(call);
                event.pointer = ep;
                s.events.push_back(std::move(event));
            }
            // Stable, so events at the same time keep their order in the file. Each pointer was
            // recorded before sorting and still names the event's original array position.
            std::stable_sort(s.events.begin(), s.events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
        }
    }

    if (!data.contains("defaultState"))
        p.Fail("", "missing \"defaultState\": the state an animator starts in");
    c->defaultState = p.StateIndex(*c, data["defaultState"], "/defaultState");

    if (data.contains("triggers")) {
        const json& triggers = p.Object(data["triggers"], "/triggers");
        for (auto it = triggers.begin(); it != triggers.end(); ++it) {
            if (it.key() == "comment") continue;
            const std::string at = DataError::Pointer("/triggers", it.key());
            Trigger t;
            t.name = it.key();
            // The object form can set `restart`; the plain string form keeps its default of true.
            // The string form's errors point at the trigger itself, the object form's at its
            // "state" key.
            if (it.value().is_object()) {
                const json& node = it.value();
                p.CheckKeys(node, at, {"state", "restart"});
                if (!node.contains("state")) p.Fail(at, "missing \"state\": where it goes");
                t.state = p.StateIndex(*c, node["state"], DataError::Pointer(at, "state"));
                if (node.contains("restart"))
                    t.restart = p.Bool(node["restart"], DataError::Pointer(at, "restart"));
            } else if (it.value().is_string()) {
                t.state = p.StateIndex(*c, it.value(), at);
            } else {
                p.Fail(at, "expected a state name or { \"state\", \"restart\" }");
            }
            c->triggers.push_back(std::move(t));
        }
    }
    return c;
}

// Parsing happens before the cache is touched, so a file that throws leaves no entry and is read
// again on the next call.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& text) {
    struct Cache {
        unsigned generation = 0;
        std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byPath;
    };
    static Cache cache;
    // A changed generation drops every entry at once. Controllers still held by animators live on
    // through their shared_ptr, so old and newly loaded copies of one path can exist together.
    if (cache.generation != Assets::generation()) {
        cache.byPath.clear();
        cache.generation = Assets::generation();
    }

    std::string path, problem;
    // The cache is keyed by the normalised path, so different spellings that normalise alike share
    // one controller.
    if (!Assets::NormalizePath(text, path, problem))
        throw DataError(text, "", "not an animator controller path: " + problem);
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second;

    const std::string display = Assets::DisplayName(path + ".json");
    json data = ReadJsonFile(Assets::FileOf(path), display);
    auto parsed = Parse(data, display, path);
    cache.byPath.emplace(path, parsed);
    return parsed;
}

}  // namespace engine
