/*
 * Draws one ImGui widget per visited field, bound to the field or to a copy that is written back.
 * Label pushes an ID and Next pops it, so each drawn field calls both, with the widget between.
 * Lists and records push a Scope that their End call pops, and _hidden counts the closed records
 * around the current field; while it is above zero, fields draw nothing.
 */
#include "engine/render/FieldEditor.h"

#include <cstdio>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// The running number keeps fields with equal names apart. Unnamed fields take the next index of
// the innermost scope, "[0]", "[1]" and so on; that text lives in _label and is overwritten by the
// next unnamed field.
const char* FieldEditor::Label(const char* name) {
    ImGui::PushID(++_id);
    if (name) return name;
    int index = _scopes.empty() ? 0 : _scopes.back().index++;
    std::snprintf(_label, sizeof(_label), "[%d]", index);
    return _label;
}

void FieldEditor::Next() {
    ImGui::PopID();
}

void FieldEditor::Field(const char* name, bool& v) {
    // Leaves before Label, so no ID is pushed that Next would have to pop.
    if (_hidden) return;
    ImGui::Checkbox(Label(name), &v);
    Next();
}
void FieldEditor::Field(const char* name, int& v) {
    if (_hidden) return;
    ImGui::DragInt(Label(name), &v);
    Next();
}
void FieldEditor::Field(const char* name, float& v) {
    if (_hidden) return;
    ImGui::DragFloat(Label(name), &v, 0.01f);
    Next();
}
void FieldEditor::Field(const char* name, double& v) {
    if (_hidden) return;
    float f = float(v);
    // Written back only on an edit, so an untouched double keeps the precision that the float copy
    // loses.
    if (ImGui::DragFloat(Label(name), &f, 0.01f)) v = f;
    Next();
}
void FieldEditor::Field(const char* name, std::string& v) {
    if (_hidden) return;
    ImGui::InputText(Label(name), &v);
    Next();
}
void FieldEditor::Field(const char* name, glm::vec2& v) {
    if (_hidden) return;
    ImGui::DragFloat2(Label(name), &v.x, 0.01f);
    Next();
}
void FieldEditor::Field(const char* name, glm::vec3& v) {
    if (_hidden) return;
    ImGui::DragFloat3(Label(name), &v.x, 0.01f);
    Next();
}
void FieldEditor::Field(const char* name, glm::vec4& v) {
    if (_hidden) return;
    // Four numbers in data are colours nearly always; the picker also edits them as numbers.
    ImGui::ColorEdit4(Label(name), &v.x, ImGuiColorEditFlags_Float | ImGuiColorEditFlags_HDR);
    Next();
}
void FieldEditor::Field(const char* name, glm::quat& v) {
    if (_hidden) return;
    glm::vec3 e = Transform::ToEuler(v);
    // Converting back only on an edit keeps an untouched rotation free of rounding from the trip
    // through Euler angles.
    if (ImGui::DragFloat3(Label(name), &e.x, 0.5f)) v = Transform::FromEuler(e);
    Next();
}
void FieldEditor::Field(const char* name, glm::bvec3& v) {
    if (_hidden) return;
    const char* label = Label(name);
    bool x = v.x, y = v.y, z = v.z;
    // "##" hides the text of the first two boxes but still gives them IDs; the last one shows the
    // field's label.
    ImGui::Checkbox("##x", &x);
    ImGui::SameLine();
    ImGui::Checkbox("##y", &y);
    ImGui::SameLine();
    ImGui::Checkbox(label, &z);
    v = glm::bvec3(x, y, z);
    Next();
}
void FieldEditor::Field(const char* name, Prefab& v) {
    if (_hidden) return;
    ImGui::LabelText(Label(name), "%s", v.path.empty() ? "(none)" : v.path.c_str());
    Next();
}
void FieldEditor::Field(const char* name, AssetPath& v) {
    if (_hidden) return;
    ImGui::InputText(Label(name), &v.path);
    Next();
}
void FieldEditor::FieldEnum(const char* name, int& value, const std::vector<std::string>& names) {
    if (_hidden) return;
    const char* label = Label(name);
    // A value outside the names, such as -1, shows as "?" and stays as it is until an entry is
    // picked.
    const char* current =
        value >= 0 && size_t(value) < names.size() ? names[size_t(value)].c_str() : "?";
    if (ImGui::BeginCombo(label, current)) {
        for (size_t i = 0; i < names.size(); ++i)
            if (ImGui::Selectable(names[i].c_str(), int(i) == value)) value = int(i);
        ImGui::EndCombo();
    }
    Next();
}
void FieldEditor::FieldReference(const char* name, const ReferenceField& ref) {
    if (_hidden) return;
    const char* label = Label(name);
    Object* target = ref.get(ref.ref);
    std::string text = "(none)";
    // Shown as text, not editable. A null target fails both casts and leaves "(none)".
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        text = go->name;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        text = c->gameObject()->name + " (" + ref.targetType + ")";
    }
    ImGui::LabelText(label, "%s", text.c_str());
    Next();
}
void FieldEditor::FieldAsset(const char* name, const AssetField& asset) {
    if (_hidden) return;
    const char* label = Label(name);
    std::shared_ptr<DataAsset> a = asset.get(asset.ref);
    if (!a) {
        ImGui::LabelText(label, "(none)");
    } else if (ImGui::TreeNode(label, "%s: %s", label, a->assetPath.c_str())) {
        // The asset's own fields run through this same editor, so edits land in the object that
        // asset.get returned.
        a->Fields(*this);
        ImGui::TreePop();
    }
    Next();
}
std::size_t FieldEditor::BeginList(const char* name, std::size_t currentSize) {
    if (_hidden) {
        // A scope is pushed even when hidden, so that EndList has one to pop.
        _scopes.push_back({false, 0, false});
        return 0;
    }
    const char* label = Label(name);
    bool open = ImGui::TreeNode(label, "%s (%zu)", label, currentSize);
    _scopes.push_back({open, 0, true});
    // A closed list reports 0 elements, which is why, unlike a record, it does not raise _hidden.
    return open ? currentSize : 0;
}
void FieldEditor::EndList() {
    Scope s = _scopes.back();
    _scopes.pop_back();
    if (!s.drawn) return;
    if (s.open) ImGui::TreePop();
    Next();
}
void FieldEditor::BeginRecord(const char* name) {
    if (_hidden) {
        _scopes.push_back({false, 0, false});
        // _hidden is a depth, not a flag: a record inside a closed one raises it from 1 to 2, and
        // its EndRecord brings it back to 1, so the outer record's remaining fields stay hidden.
        ++_hidden;
        return;
    }
    // Label comes before the push, so a record in a list takes its index from that list's scope.
    const char* label = Label(name);
    // A record's fields are always visited; while its node is closed they draw nothing.
    bool open = ImGui::TreeNodeEx(label, ImGuiTreeNodeFlags_DefaultOpen);
    _scopes.push_back({open, 0, true});
    if (!open) ++_hidden;
}
void FieldEditor::EndRecord() {
    Scope s = _scopes.back();
    _scopes.pop_back();
    if (!s.drawn) {
        --_hidden;
        return;
    }
    // An open node owes a TreePop, a closed one the decrement. The field's ID was pushed before
    // the node, so Next pops it last.
    if (s.open)
        ImGui::TreePop();
    else
        --_hidden;
    Next();
}

}  // namespace engine
