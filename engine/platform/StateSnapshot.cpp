/*
 * Builds the run's state as one JSON object: engine fields first, then each registered contributor
 * adds to the same object, so a contributor that reuses an engine key overwrites it.
 */
#include "engine/platform/StateSnapshot.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<StateSnapshot::Contributor>& Contributors() {
    // Local to the function so that it is constructed on first use: registrations run from static
    // initialisers in other source files, whose order is not fixed.
    static std::vector<StateSnapshot::Contributor> list;
    return list;
}
}  // namespace

void StateSnapshot::Register(Contributor contributor) {
    Contributors().push_back(contributor);
}

nlohmann::json StateSnapshot::Vec3(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json StateSnapshot::Take() {
    nlohmann::json state = nlohmann::json::object();
    state["frame"] = Time::frameCount();
    state["time"] = Time::timeAsDouble();
    state["timeScale"] = Time::timeScale();
    state["scene"] = Runtime::Current().scene().name();
    for (Contributor c : Contributors()) c(state);
    return state;
}

}  // namespace engine
