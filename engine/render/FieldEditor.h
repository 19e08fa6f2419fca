// FieldEditor: a field visitor that shows a component's data fields as Dear ImGui
// widgets and writes edits straight back into the fields, so values can be tuned while the
// game runs (F1). Lists, records and data assets (materials) open as tree nodes.
#pragma once

#include <vector>

#include "engine/data/Fields.h"

namespace engine {

class FieldEditor : public FieldVisitor {
public:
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
    // The label of a field: its name, or its index inside a list.
    const char* Label(const char* name);
    void Next();

    struct Scope {
        bool open;
        int index;
        bool drawn;  // false inside a closed record: nothing of it is shown
    };
    std::vector<Scope> _scopes;
    int _hidden = 0;
    char _label[32];
    int _id = 0;
};

}  // namespace engine
