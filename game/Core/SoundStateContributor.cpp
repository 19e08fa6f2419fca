// The sound fields of the `--state` snapshot: whether the mixer was open and, per sound that
// was asked for, how many plays started and how many its voice limit dropped. A run captured
// with --audio-capture can so be checked by numbers (shots, hits, deaths heard). Without an
// open mixer nothing plays: "audio" is then {"open": false}.
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/platform/StateSnapshot.h"

namespace {

using nlohmann::json;

void WriteSound(json& state) {
    engine::Audio* audio = engine::Runtime::HasCurrent()
                               ? engine::Runtime::Current().FindSystem<engine::Audio>()
                               : nullptr;
    json sound = {{"open", audio && audio->isOpen()}};
    if (audio && audio->isOpen()) {
        json plays = json::object();
        json drops = json::object();
        for (const engine::Audio::PlayCount& c : audio->playCounts()) {
            if (c.plays > 0) plays[std::string(c.name)] = c.plays;
            if (c.drops > 0) drops[std::string(c.name)] = c.drops;
        }
        sound["plays"] = plays;
        sound["dropped"] = drops;
    }
    state["audio"] = sound;
}

}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteSound)
