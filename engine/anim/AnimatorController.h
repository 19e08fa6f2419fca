// AnimatorController: the states of an animator, loaded from a JSON file under assets/animators/
// ("animators/mob" is assets/animators/mob.json) and shared by every animator that names it.
//
// The file (assets/animators/README.md has the full description):
//
//   { "defaultState": "Idle",
//     "states": {
//       "Idle":   { "length": 1.0, "loop": true },
//       "Walk":   { "length": 0.8, "loop": true },
//       "Attack": { "length": 0.9, "next": "Idle",
//                   "events": [ { "time": 0.45, "call": "AttackHandler" } ] },
//       "Die":    { "length": 1.2, "pose": "Fall" } },
//     "triggers": { "Idle": "Idle", "Walk": "Walk", "Attack": "Attack",
//                   "Die": { "state": "Die", "restart": false } } }
//
// - a state: `length` of its clip in seconds (above 0 when it loops), `loop` (false), `next`
//   (the state that follows when a clip that does not loop ends; without it the last pose is
//   held), `pose` (the procedural motion the renderer draws; the state's name by default),
//   `speed` (1) and `events`: at clip `time` (0 to length) the operation `call` of a behaviour
//   on the animator's object runs, once per pass through the clip.
// - a trigger goes to its state from whatever state plays ("any state"); by default a trigger
//   of the state already playing starts it again from its beginning, `"restart": false` lets
//   it play on.
// - "comment" keys are allowed anywhere and ignored.
// Every mistake (a missing length, a `next` or trigger naming no state, an event outside its
// clip, an unknown key) is a DataError naming the file and the JSON path.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AnimatorController {
public:
    struct Event {
        float time = 0.0f;    // seconds into the clip
        int operation = 0;    // index into `operations`
        std::string pointer;  // where it sits in the file, for messages
    };
    struct State {
        std::string name;
        std::string pose;     // what the renderer draws
        float length = 1.0f;  // clip seconds
        bool loop = false;
        int next = -1;  // state index after a finished clip, -1 none
        float speed = 1.0f;
        std::vector<Event> events;  // by time
    };
    struct Trigger {
        std::string name;
        int state = 0;
        bool restart = true;  // re-enters the state when it is already playing
    };

    std::string assetPath;  // "animators/mob" (empty when built from text)
    std::string file;       // how messages name it: "assets/animators/mob.json"
    std::vector<State> states;
    std::vector<Trigger> triggers;
    std::vector<std::string> operations;  // every distinct event operation name
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    // The trigger names, comma separated (for messages).
    std::string TriggerList() const;

    // Parses a controller; `file` names it in messages. Throws DataError.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& data,
                                                           const std::string& file,
                                                           const std::string& assetPath = "");
    // Loads "animators/mob" once (cached until Assets::ClearCache or SetRoot). Throws DataError.
    static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath);

    // Reports a name the code used that this controller does not have, once per name.
    bool FirstReportOf(std::string_view name) const;

private:
    mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
