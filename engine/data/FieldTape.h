// FieldTape: every data field of an object, recorded in its Fields order, to be played into
// another object of the same type. Lists, records, enums and asset handles copy like any other
// field; playing allocates only what the copy's own fields hold (strings, list elements).
//
// References are kept as Targets: a live object (copies of live objects), or a place inside a
// template, a node and a component there (copies of templates, recorded once when the template
// is loaded). A References translates them both ways.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

class FieldTape {
public:
    // What a recorded reference names.
    struct Target {
        static constexpr int kObject = -1;     // `component` for the node's GameObject
        static constexpr int kTransform = -2;  // ... for its Transform
        Object* object = nullptr;              // a live target (node < 0)
        int node = -1;                         // a template's node, or -1
        int component = kObject;  // the node's component index, or kObject / kTransform
    };
    class References {
    public:
        virtual ~References() = default;
        virtual Target Record(Object* target) const = 0;       // while recording
        virtual Object* Play(const Target& target) const = 0;  // while playing
    };

    // Replaces the tape with `from`'s fields.
    void Record(Component& from, const References& references);
    // `into` must be of the recorded component's type (their Fields lists match); its
    // OnDataLoaded follows.
    void Play(Component& into, const References& references) const;

    using Value = std::variant<bool, int, float, double, std::string, glm::vec2, glm::vec3,
                               glm::vec4, glm::quat, glm::bvec3, Prefab, AssetPath, Target,
                               std::shared_ptr<DataAsset>, std::size_t>;

private:
    class Recorder;
    class Player;
    std::vector<Value> _values;
};

}  // namespace engine
