#include "engine/data/Instantiate.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldCopier.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/TemplateData.h"
#include "engine/data/TemplateLoader.h"

namespace engine {

namespace {

// Holds a construction batch open for a scope, also when an exception leaves it.
struct ConstructionBatch {
    Scene& scene = Runtime::Current().scene();
    ConstructionBatch() { scene.BeginConstruction(); }
    ~ConstructionBatch() { scene.EndConstruction(); }
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
};

// The live object or component a validated reference leads to.
Object* PickTarget(GameObject& go, const std::string& type, const ReferenceField& field) {
    if (type.empty()) return field.fromObject(go);
    if (type == "Transform") return go.transform();
    for (const auto& c : go.components())
        if (type == c->typeName()) return c.get();
    return nullptr;
}

// Sets the root's world placement as asked.
void Place(GameObject* root, const glm::vec3* position, const glm::quat* rotation) {
    if (!root) return;
    Transform* t = root->transform();
    if (position) t->SetPosition(*position);
    if (rotation) t->SetRotation(*rotation);
}

GameObject* FromTemplate(const Prefab& prefab, Transform* parent, const glm::vec3* position,
                         const glm::quat* rotation) {
    if (!prefab) {
        Log::Error("Instantiate: the template is empty (null)");
        return nullptr;
    }
    ConstructionBatch batch;
    std::vector<GameObject*> objects = CreateObjects(*prefab.data, parent);
    GameObject* root = objects.front();
    // Without a rotation the copy keeps the template's own, as a world rotation.
    glm::quat own = prefab.data->root().rotation;
    Place(root, position, rotation ? rotation : (position ? &own : nullptr));
    return root;
}

void CopyHierarchy(GameObject& original, Transform* parent, FieldCopier::Remap& remap,
                   std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject* copy = GameObject::Create(original.name);
    remap[&original] = copy;
    remap[original.transform()] = copy->transform();
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    Transform* t = copy->transform();
    const Transform* o = original.transform();
    t->SetLocalPosition(o->localPosition());
    t->SetLocalRotation(o->localRotation());
    t->SetLocalScale(o->localScale());
    if (parent) t->SetParent(parent, false);
    copy->SetActive(original.activeSelf());
    for (const auto& c : original.components()) {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(c->typeName());
        if (!entry) {
            Log::Error(std::string("Instantiate: a component of \"") + original.name +
                       "\" has no registered type and is not copied");
            continue;
        }
        Component* made = entry->add(*copy);
        remap[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : o->children()) CopyHierarchy(*child->gameObject(), t, remap, pairs);
}

GameObject* FromLive(GameObject* original, Transform* parent, const glm::vec3* position,
                     const glm::quat* rotation, FieldCopier::Remap* remapOut = nullptr) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    ConstructionBatch batch;
    FieldCopier::Remap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    CopyHierarchy(*original, parent, remap, pairs);
    for (auto& [from, to] : pairs) {
        FieldCopier::Copy(*from, *to, remap);
        if (auto* b = dynamic_cast<Behaviour*>(from))
            static_cast<Behaviour*>(to)->SetEnabled(b->enabled());
    }
    GameObject* root = static_cast<GameObject*>(remap[original]);
    if (!parent && !position && !rotation) {
        // At the scene root, at the original's world placement.
        Transform* t = root->transform();
        t->SetLocalPosition(original->transform()->position());
        t->SetLocalRotation(original->transform()->rotation());
        t->SetLocalScale(original->transform()->lossyScale());
    }
    glm::quat own = original->transform()->rotation();
    Place(root, position, rotation ? rotation : (position ? &own : nullptr));
    if (remapOut) *remapOut = std::move(remap);
    return root;
}

}  // namespace

std::vector<GameObject*> CreateObjects(const TemplateData& data, Transform* parent) {
    assert(Runtime::Current().scene().constructing() &&
           "CreateObjects runs inside a construction batch");
    const auto& nodes = data.nodes;
    std::vector<GameObject*> objects(nodes.size(), nullptr);
    std::vector<std::vector<Component*>> components(nodes.size());
    // Objects first, with their placement, parents and active flags.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TemplateData::Node& n = nodes[i];
        GameObject* go = GameObject::Create(n.name);
        objects[i] = go;
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        Transform* t = go->transform();
        t->SetLocalPosition(n.position);
        t->SetLocalRotation(n.rotation);
        t->SetLocalScale(n.scale);
        Transform* p = n.parent >= 0 ? objects[std::size_t(n.parent)]->transform() : parent;
        if (p) t->SetParent(p, false);
        if (!n.active) go->SetActive(false);
    }
    // Then every component, so that references can find any of them.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& c : nodes[i].components)
            components[i].push_back(c.entry->add(*objects[i]));
    // Then the fields, layer by layer (a nested template's values, then its overrides).
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::size_t k = 0; k < nodes[i].components.size(); ++k) {
            const TemplateData::ComponentData& c = nodes[i].components[k];
            Component* component = components[i][k];
            for (const TemplateData::FieldLayer& layer : c.layers) {
                JsonFieldReader::Handlers handlers;
                handlers.reference = [&](const std::string& text, const ReferenceField& field,
                                         const std::string& pointer) {
                    auto target = TemplateLoader::ResolveReference(data, int(i), layer.rootUp, text,
                                                                   layer.file, pointer);
                    field.set(field.ref,
                              PickTarget(*objects[std::size_t(target.node)], target.type, field));
                };
                JsonFieldReader reader(layer.values, layer.file, layer.pointer, &handlers);
                component->Fields(reader);
            }
            if (c.enabled)
                if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(*c.enabled);
        }
    }
    return objects;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return FromTemplate(prefab, parent, nullptr, nullptr);
}
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, Transform* parent) {
    return FromTemplate(prefab, parent, &position, nullptr);
}
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return FromTemplate(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return FromLive(original, parent, nullptr, nullptr);
}
GameObject* Instantiate(GameObject* original, const glm::vec3& position, Transform* parent) {
    return FromLive(original, parent, &position, nullptr);
}
GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return FromLive(original, parent, &position, &rotation);
}

Component* InstantiateComponent(Component* original, Transform* parent) {
    if (!original) return nullptr;
    FieldCopier::Remap remap;
    GameObject* root = FromLive(original->gameObject(), parent, nullptr, nullptr, &remap);
    if (!root) return nullptr;
    auto it = remap.find(original);
    return it == remap.end() ? nullptr : static_cast<Component*>(it->second);
}

}  // namespace engine
