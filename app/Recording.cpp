#include "app/Recording.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace app {

namespace {

const char* ActionName(engine::PointerAction a) {
    switch (a) {
        case engine::PointerAction::Down: return "down";
        case engine::PointerAction::Up: return "up";
        case engine::PointerAction::Move: return "move";
    }
    return "move";
}

bool ActionFromName(const std::string& s, engine::PointerAction& out) {
    if (s == "down") out = engine::PointerAction::Down;
    else if (s == "up") out = engine::PointerAction::Up;
    else if (s == "move") out = engine::PointerAction::Move;
    else return false;
    return true;
}

// Key and focus events in the file: ["key", name, down, n], ["focus", hasFocus, n],
// ["release", n], n being the pointer events before it.
nlohmann::json KeyEventJson(const RecordedFrame::KeyEvent& k) {
    const engine::InputEvent& e = k.event;
    if (e.kind == engine::InputEvent::Kind::Key)
        return {"key", engine::KeyName(e.key), e.down, k.pointerEventsBefore};
    if (e.kind == engine::InputEvent::Kind::Focus) return {"focus", e.down, k.pointerEventsBefore};
    return {"release", k.pointerEventsBefore};
}

// False when the entry is no key event this program knows.
bool KeyEventFromJson(const nlohmann::json& j, RecordedFrame::KeyEvent& out) {
    const std::string kind = j.at(0).get<std::string>();
    if (kind == "key") {
        const engine::KeyCode key = engine::KeyFromName(j.at(1).get<std::string>());
        if (key == engine::KeyCode::None) return false;
        out = {engine::InputEvent::Key(key, j.at(2).get<bool>()), j.at(3).get<std::size_t>()};
    } else if (kind == "focus") {
        out = {engine::InputEvent::Focus(j.at(1).get<bool>()), j.at(2).get<std::size_t>()};
    } else if (kind == "release") {
        out = {engine::InputEvent::ReleaseAll(), j.at(1).get<std::size_t>()};
    } else {
        return false;
    }
    return true;
}

}  // namespace

void RecordedFrame::Add(const engine::InputEvent& e) {
    if (e.kind == engine::InputEvent::Kind::Pointer)
        pointerEvents.push_back(e);
    else
        keyEvents.push_back({e, pointerEvents.size()});
}

std::vector<engine::InputEvent> RecordedFrame::InOrder() const {
    std::vector<engine::InputEvent> all;
    std::size_t nextPointer = 0;
    for (const KeyEvent& k : keyEvents) {
        for (; nextPointer < k.pointerEventsBefore && nextPointer < pointerEvents.size();
             ++nextPointer)
            all.push_back(pointerEvents[nextPointer]);
        all.push_back(k.event);
    }
    all.insert(all.end(), pointerEvents.begin() + std::ptrdiff_t(nextPointer), pointerEvents.end());
    return all;
}

bool Recording::Save(const std::string& path, std::string& error) const {
    using nlohmann::json;
    json frameList = json::array();
    for (const RecordedFrame& f : frames) {
        json events = json::array();
        for (const engine::InputEvent& e : f.pointerEvents)
            events.push_back({ActionName(e.action), e.button, e.position.x, e.position.y});
        json frame = {{"dt", f.frameTime}, {"pointer", events}};
        for (const RecordedFrame::KeyEvent& k : f.keyEvents)
            frame["keys"].push_back(KeyEventJson(k));
        frameList.push_back(std::move(frame));
    }
    json doc = {{"format", "stormlane-recording"}, {"version", 1}, {"seed", seed}, {"scene", scene},
                {"screen", {screenWidth, screenHeight}}, {"frames", frameList}};
    return engine::WriteFileAtomically(path, doc.dump() + "\n", error);
}

bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
    using nlohmann::json;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the recording";
        return false;
    }
    json doc = json::parse(in, nullptr, false);
    auto bad = [&](const std::string& what) {
        error = path + ": " + what;
        return false;
    };
    if (doc.is_discarded()) return bad("not valid JSON");
    if (!doc.is_object() || doc.value("format", "") != "stormlane-recording")
        return bad("not a Stormlane recording");
    if (doc.value("version", 0) != 1) return bad("unsupported recording version");
    try {
        out.seed = doc.at("seed").get<uint64_t>();
        out.scene = doc.at("scene").get<std::string>();
        out.screenWidth = doc.at("screen").at(0).get<int>();
        out.screenHeight = doc.at("screen").at(1).get<int>();
        out.frames.clear();
        for (const json& f : doc.at("frames")) {
            RecordedFrame frame;
            frame.frameTime = f.at("dt").get<double>();
            if (!(frame.frameTime > 0.0)) return bad("a frame time is not above 0");
            for (const json& e : f.at("pointer")) {
                engine::PointerAction action;
                if (!ActionFromName(e.at(0).get<std::string>(), action)) return bad("unknown pointer action");
                engine::InputEvent ev = engine::InputEvent::Pointer(
                    action, {e.at(2).get<float>(), e.at(3).get<float>()}, e.at(1).get<int>());
                frame.pointerEvents.push_back(ev);
            }
            for (const json& e : f.value("keys", json::array())) {
                RecordedFrame::KeyEvent k;
                if (!KeyEventFromJson(e, k))
                    return bad("unknown key or kind of key event " + e.dump());
                frame.keyEvents.push_back(k);
            }
            out.frames.push_back(std::move(frame));
        }
    } catch (const json::exception&) {
        return bad(
            "missing or mistyped field (expected seed, scene, screen [w, h], frames [{dt, pointer, "
            "keys}])");
    }
    return true;
}

}  // namespace app
