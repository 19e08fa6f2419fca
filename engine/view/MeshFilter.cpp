#include "engine/view/MeshFilter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(MeshFilter)

void MeshFilter::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v.Field("mesh", meshName);
    // Meshes are the built-in primitives: any other name (a typo, a file path) would draw
    // nothing, so it is bad data.
    if (v.reading() && !meshName.empty()) {
        const auto& names = Mesh::PrimitiveNames();
        if (std::find(names.begin(), names.end(), meshName) == names.end()) {
            std::string list;
            for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
            v.Reject("mesh",
                     "expected a mesh (" + list + ", or \"\" for none), not \"" + meshName + "\"");
        }
    }
}

std::shared_ptr<Mesh> MeshFilter::sharedMesh() {
    if (!_resolved || _resolvedName != meshName) {
        _resolved = true;
        _resolvedName = meshName;
        _shared = Mesh::Primitive(meshName);
        _instance.reset();  // a new name replaces the copy of the old mesh
        if (!_shared && !meshName.empty())
            Log::Warning("MeshFilter on '" + gameObject()->name + "': no mesh named '" + meshName +
                         "'");
    }
    return _shared;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _shared = std::move(mesh);
    if (_shared) meshName = _shared->name;
    _resolvedName = meshName;
    _resolved = true;
    _instance.reset();
}

Mesh* MeshFilter::mesh() {
    std::shared_ptr<Mesh> shared = sharedMesh();  // first: a new name drops the old copy
    if (_instance) return _instance.get();
    if (!shared) return nullptr;
    _instance = std::make_shared<Mesh>(*shared);
    _instance->name = shared->name + " (Instance)";
    return _instance.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh();
    _instance = std::move(mesh);
}

const std::shared_ptr<Mesh>& MeshFilter::drawnMesh() {
    sharedMesh();
    return _instance ? _instance : _shared;
}

}  // namespace engine
