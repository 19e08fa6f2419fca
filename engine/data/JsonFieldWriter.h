// JsonFieldWriter: writes an object's data fields into a JSON object, in the same shapes the
// reader accepts (rotations as Euler degrees, enums by name, assets by path), for state
// snapshots and inspecting live objects.
//
// A reference is written as the scene path of its target ("/Root/Child" for an object,
// "/Root/Child#Type" for a component; null when unset), which a scene file can read back.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    // Fields are added to `out` (made an object if it is null).
    explicit JsonFieldWriter(nlohmann::json& out);

    // { "type": "OrcMob", ...fields } for a live component (plus "enabled" for behaviours).
    static nlohmann::json WriteComponent(Component& component);
    // The scene path of an object or component ("/Root/Child", "/Root/Child#Type").
    static std::string ScenePathOf(const Object* target);

    // -- FieldVisitor
    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, glm::vec2& v) override;
    void Field(const char* name, glm::vec3& v) override;
    void Field(const char* name, glm::vec4& v) override;
    void Field(const char* name, glm::quat& v) override;
    void Field(const char* name, glm::bvec3& v) override;
    void Field(const char* name, Prefab& v) override;
    void Field(const char* name, AssetPath& v) override;
    void FieldEnum(const char* name, int& value, const std::vector<std::string>& names) override;
    void FieldReference(const char* name, const ReferenceField& ref) override;
    void FieldAsset(const char* name, const AssetField& asset) override;
    std::size_t BeginList(const char* name, std::size_t currentSize) override;
    void EndList() override;
    void BeginRecord(const char* name) override;
    void EndRecord() override;
    bool reading() const override { return false; }
    using FieldVisitor::Field;

private:
    void Put(const char* name, nlohmann::json value);
    std::vector<nlohmann::json*> _targets;  // the object or array being written
};

}  // namespace engine
