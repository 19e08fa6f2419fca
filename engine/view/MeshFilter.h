// MeshFilter: which mesh an object draws, by name ("cube", "sphere", "capsule", "cylinder",
// "cone", "plane", "quad"). The named mesh is shared by every filter that names it; mesh()
// hands out the filter's own copy, made on first access, so recolouring one object's
// vertices leaves the others alone.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/view/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::string meshName = "cube";  // "mesh" in data

    void Fields(FieldVisitor& v) override;

    // The shared mesh the name resolves to (null for an unknown name).
    std::shared_ptr<Mesh> sharedMesh();
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // The filter's own instance of its mesh, copied from the shared mesh on first access
    // (null when there is no mesh).
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);
    bool hasOwnMesh() const { return _instance != nullptr; }

    // What is drawn: the own instance if one was made, else the shared mesh.
    const std::shared_ptr<Mesh>& drawnMesh();

private:
    std::shared_ptr<Mesh> _shared;
    std::string _resolvedName;  // the name _shared was looked up for
    bool _resolved = false;
    std::shared_ptr<Mesh> _instance;
};

}  // namespace engine
