/*
 * Writes an object's fields into JSON as its type visits them. Field methods turn the value into
 * JSON and hand it to Put, which adds it to the innermost open container. Beginning a list or
 * record stores an empty container in its parent and makes it the current target until the
 * matching End call, so the two must be paired. The stack holds plain pointers into the caller's
 * JSON, which has to stay alive and in place during the visit.
 */
#include "engine/data/JsonFieldWriter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

using nlohmann::json;

JsonFieldWriter::JsonFieldWriter(json& out) {
    // Keys already present in an object are kept, which lets WriteComponent put in its own before
    // the fields.
    if (out.is_null()) out = json::object();
    _targets.push_back(&out);
}

// Appends to an array, where the name is ignored, or sets the key in an object, replacing an
// earlier value of that name.
void JsonFieldWriter::Put(const char* name, json value) {
    json& target = *_targets.back();
    if (target.is_array())
        target.push_back(std::move(value));
    else
        target[name ? name : ""] = std::move(value);
}

json JsonFieldWriter::WriteComponent(Component& component) {
    json out = json::object();
    out["type"] = component.typeName();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) out["enabled"] = b->enabled();
    JsonFieldWriter writer(out);
    component.Fields(writer);
    return out;
}

// Returns an empty string for null, for a component without a game object, and for objects of
// other kinds.
std::string JsonFieldWriter::ScenePathOf(const Object* target) {
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const Component* c = nullptr;
    if (!go) {
        c = dynamic_cast<const Component*>(target);
        if (!c || !c->gameObject()) return {};
        go = c->gameObject();
    }
    std::string path;
    // Climbs from the object to its root and prepends each name: "/Child" first, then
    // "/Root/Child".
    for (const Transform* t = go->transform(); t; t = t->parent())
        path = "/" + t->gameObject()->name + path;
    // The cast also matches classes derived from Transform, so they are all written under the one
    // name "Transform".
    if (c)
        path +=
            std::string("#") + (dynamic_cast<const Transform*>(c) ? "Transform" : c->typeName());
    return path;
}

void JsonFieldWriter::Field(const char* name, bool& v) {
    Put(name, v);
}
void JsonFieldWriter::Field(const char* name, int& v) {
    Put(name, v);
}
void JsonFieldWriter::Field(const char* name, float& v) {
    Put(name, v);
}
void JsonFieldWriter::Field(const char* name, double& v) {
    Put(name, v);
}
void JsonFieldWriter::Field(const char* name, std::string& v) {
    Put(name, v);
}
void JsonFieldWriter::Field(const char* name, glm::vec2& v) {
    Put(name, json::array({v.x, v.y}));
}
void JsonFieldWriter::Field(const char* name, glm::vec3& v) {
    Put(name, json::array({v.x, v.y, v.z}));
}
void JsonFieldWriter::Field(const char* name, glm::vec4& v) {
    Put(name, json::array({v.x, v.y, v.z, v.w}));
}
void JsonFieldWriter::Field(const char* name, glm::quat& v) {
    // Converted to the Euler form the reader expects; the quaternion's own four numbers are not
    // kept.
    glm::vec3 e = Transform::ToEuler(v);
    Put(name, json::array({e.x, e.y, e.z}));
}
void JsonFieldWriter::Field(const char* name, glm::bvec3& v) {
    Put(name, json::array({bool(v.x), bool(v.y), bool(v.z)}));
}
void JsonFieldWriter::Field(const char* name, Prefab& v) {
    Put(name, v ? json(v.path) : json(nullptr));
}
void JsonFieldWriter::Field(const char* name, AssetPath& v) {
    Put(name, v.empty() ? json(nullptr) : json(v.path));
}
void JsonFieldWriter::FieldEnum(const char* name, int& value,
                                const std::vector<std::string>& names) {
    // The sign is tested first because a negative value cast to size_t would become huge. With
    // names Idle and Run, 1 writes "Run" and 7 writes the number 7.
    if (value >= 0 && std::size_t(value) < names.size())
        Put(name, names[std::size_t(value)]);
    else
        Put(name, value);  // a value outside the declared names
}
void JsonFieldWriter::FieldReference(const char* name, const ReferenceField& ref) {
    Object* target = ref.get(ref.ref);
    Put(name, target ? json(ScenePathOf(target)) : json(nullptr));
}
void JsonFieldWriter::FieldAsset(const char* name, const AssetField& asset) {
    std::shared_ptr<DataAsset> a = asset.get(asset.ref);
    Put(name, a ? json(a->assetPath) : json(nullptr));
}

std::size_t JsonFieldWriter::BeginList(const char* name, std::size_t currentSize) {
    Put(name, json::array());
    json& target = *_targets.back();
    // Put moved the array into the parent, so its stored place is looked up again. The pointer
    // stays valid because nothing is added to the parent until EndList makes it the target again.
    _targets.push_back(target.is_array() ? &target.back() : &target[name ? name : ""]);
    return currentSize;
}
void JsonFieldWriter::EndList() {
    _targets.pop_back();
}

void JsonFieldWriter::BeginRecord(const char* name) {
    // Stored up front, so a record without fields still appears as an empty object.
    Put(name, json::object());
    json& target = *_targets.back();
    _targets.push_back(target.is_array() ? &target.back() : &target[name ? name : ""]);
}
void JsonFieldWriter::EndRecord() {
    _targets.pop_back();
}

}  // namespace engine
