// StateSnapshot: the JSON picture of a run that `--state FILE` writes at the end. The engine
// writes `frame`, `time`, `timeScale` and `scene`; other parts (the game) register
// contributors that add their own fields, each beside the class whose state it writes.
//
//   STORMLANE_STATE_CONTRIBUTOR(WriteRunState)  // void WriteRunState(nlohmann::json& state)
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class StateSnapshot {
public:
    using Contributor = void (*)(nlohmann::json& state);
    static void Register(Contributor contributor);
    // The snapshot of the current runtime: engine fields, then every contributor in
    // registration order.
    static nlohmann::json Take();
    // A position as the snapshot writes it: [x, y, z].
    static nlohmann::json Vec3(const glm::vec3& v);
};

struct StateContributorRegistration {
    explicit StateContributorRegistration(StateSnapshot::Contributor c) {
        StateSnapshot::Register(c);
    }
};

#define STORMLANE_STATE_CONTRIBUTOR(function)                                   \
    static const ::engine::StateContributorRegistration STORMLANE_STATE_CONCAT( \
        s_stateContributor_, __LINE__){&function};
#define STORMLANE_STATE_CONCAT_INNER(a, b) a##b
#define STORMLANE_STATE_CONCAT(a, b) STORMLANE_STATE_CONCAT_INNER(a, b)

}  // namespace engine
