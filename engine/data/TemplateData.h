// TemplateData: an object template (or a scene) parsed and validated: a hierarchy of object
// descriptions, parents before children, each with its components' field values as written in
// the data. Nested templates are already expanded and their overrides applied, and every
// component's layers are read once, at load, into a tape of its final field values, so creating
// copies (Instantiate) plays tapes: it never reads the data again and cannot meet bad data.
//
// File format: assets/README.md. Loading: TemplateLoader (through Assets::LoadTemplate).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldTape.h"

namespace engine {

class TemplateData {
public:
    // One JSON object of field values for a component and where it was written. A component
    // of a nested template has its template's layer first, then the layers of the overrides.
    struct FieldLayer {
        nlohmann::json values;  // the component entry as written ("type" and "enabled" too)
        std::string file;       // for messages: "assets/templates/Orc.json"
        std::string pointer;    // where the entry sits in that file
        // What "/" means in references written here: the ancestor this many steps above the
        // component's object (0: the object itself is its template's root); more steps than
        // there are parents means the top of the scene.
        int rootUp = 0;
    };
    struct ComponentData {
        std::string type;
        const ComponentRegistry::Entry* entry = nullptr;
        std::vector<FieldLayer> layers;
        std::optional<bool> enabled;  // behaviours: "enabled" as the data sets it
        // Every data field after all layers (defaults where no layer sets one), with references
        // as places in this template; what a copy's component is filled from.
        FieldTape fields;
    };
    struct Node {
        std::string name = "GameObject";
        int layer = 0;
        std::string tag = "Untagged";
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int parent = -1;            // index in nodes(), -1 at the top
        std::vector<int> children;  // indexes, in order
        std::vector<ComponentData> components;
    };

    // "templates/Orc", "resources/ThemeAsia/Ground/Asia_1", "scenes/Level1".
    std::string path;
    // Depth first, parents before children. A template has one top node (nodes[0]); a scene
    // has one per object it lists.
    std::vector<Node> nodes;

    const Node& root() const { return nodes.front(); }
};

}  // namespace engine
