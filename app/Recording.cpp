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

}  // namespace

bool Recording::Save(const std::string& path, std::string& error) const {
    using nlohmann::json;
    json frameList = json::array();
    for (const RecordedFrame& f : frames) {
        json pointer = json::array();
        json keys = json::array();
        for (const engine::InputEvent& e : f.events) {
            const std::size_t before = pointer.size();
            switch (e.kind) {
                case engine::InputEvent::Kind::Pointer:
                    pointer.push_back({ActionName(e.action), e.button, e.position.x, e.position.y});
                    break;
                case engine::InputEvent::Kind::Key:
                    keys.push_back({"key", engine::KeyName(e.key), e.down, before});
                    break;
                case engine::InputEvent::Kind::Focus:
                    keys.push_back({"focus", e.down, before});
                    break;
                case engine::InputEvent::Kind::ReleaseAll:
                    keys.push_back({"release", before});
                    break;
            }
        }
        json frame = {{"dt", f.frameTime}, {"pointer", pointer}};
        if (!keys.empty()) frame["keys"] = keys;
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
            std::vector<engine::InputEvent> pointer;
            for (const json& e : f.at("pointer")) {
                engine::PointerAction action;
                if (!ActionFromName(e.at(0).get<std::string>(), action)) return bad("unknown pointer action");
                pointer.push_back(engine::InputEvent::Pointer(
                    action, {e.at(2).get<float>(), e.at(3).get<float>()}, e.at(1).get<int>()));
            }
            // Key and focus events go back between the pointer events where they came.
            std::size_t nextPointer = 0;
            auto pointerUpTo = [&](std::size_t count) {
                for (; nextPointer < count && nextPointer < pointer.size(); ++nextPointer)
                    frame.events.push_back(pointer[nextPointer]);
            };
            for (const json& e : f.value("keys", json::array())) {
                const std::string kind = e.at(0).get<std::string>();
                if (kind == "key") {
                    const engine::KeyCode key = engine::KeyFromName(e.at(1).get<std::string>());
                    if (key == engine::KeyCode::None) return bad("unknown key '" + e.at(1).get<std::string>() + "'");
                    pointerUpTo(e.at(3).get<std::size_t>());
                    frame.events.push_back(engine::InputEvent::Key(key, e.at(2).get<bool>()));
                } else if (kind == "focus") {
                    pointerUpTo(e.at(2).get<std::size_t>());
                    frame.events.push_back(engine::InputEvent::Focus(e.at(1).get<bool>()));
                } else if (kind == "release") {
                    pointerUpTo(e.at(1).get<std::size_t>());
                    frame.events.push_back(engine::InputEvent::ReleaseAll());
                } else {
                    return bad("unknown kind of key event '" + kind + "' (expected key, focus or release)");
                }
            }
            pointerUpTo(pointer.size());
            out.frames.push_back(std::move(frame));
        }
    } catch (const json::exception&) {
        return bad("missing or mistyped field (expected seed, scene, screen [w, h], frames [{dt, pointer, keys}])");
    }
    return true;
}

}  // namespace app
