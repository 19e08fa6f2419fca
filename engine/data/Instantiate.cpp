/*
 * Makes new object hierarchies from a loaded template or from a live object. Both paths first
 * create the objects and components and only then play field tapes into them, because a reference
 * may lead to a component that comes later in the hierarchy. Template copies play tapes recorded
 * earlier and find targets by node and component index; live copies record each component on the
 * spot and find targets through a map from original to copy. All of it, root placement included,
 * runs inside one construction batch, which CreateObjects expects its caller to have opened.
 */
#include "engine/data/Instantiate.h"

#include <cassert>
#include <unordered_map>

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldTape.h"
#include "engine/data/TemplateData.h"

namespace engine {

namespace {

// Holds a construction batch open for a scope, also when an exception leaves it.
struct ConstructionBatch {
    // Fetched once, so that the batch is closed on the scene it was opened on.
    Scene& scene = Runtime::Current().scene();
    ConstructionBatch() { scene.BeginConstruction(); }
    ~ConstructionBatch() { scene.EndConstruction(); }
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;
};

// Copies of live objects: references to the original hierarchy lead to the copy, others stay.
using Remap = std::unordered_map<const Object*, Object*>;
class RemapReferences final : public FieldTape::References {
public:
    explicit RemapReferences(const Remap& remap) : _remap(remap) {}
    FieldTape::Target Record(Object* target) const override { return {target}; }
    Object* Play(const FieldTape::Target& target) const override {
        // Null has no entry in the map and so comes back as null.
        auto it = _remap.find(target.object);
        return it == _remap.end() ? target.object : it->second;
    }

private:
    const Remap& _remap;
};

// What a template copy is made of while it is made: its objects in node order, and its
// components, node after node. Kept between copies, so that a copy allocates only what its
// objects own.
struct TemplateCopy final : FieldTape::References {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::vector<std::size_t> firstComponent;  // per node, its first entry in `components`
    bool inUse = false;

    FieldTape::Target Record(Object*) const override { return {}; }
    Object* Play(const FieldTape::Target& t) const override {
        if (t.node < 0) return nullptr;
        GameObject* go = objects[std::size_t(t.node)];
        if (t.component == FieldTape::Target::kObject) return go;
        if (t.component == FieldTape::Target::kTransform) return go->transform();
        // The index counts within the node, so the node's start is added. With 2 components on
        // node 0 and 3 on node 1, firstComponent is {0, 2}, and component 1 of node 1 is
        // components[3].
        return components[firstComponent[std::size_t(t.node)] + std::size_t(t.component)];
    }
};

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
    // Stays open until the return, so the root is placed before the batch ends.
    ConstructionBatch batch;
    GameObject* root = CreateObjects(*prefab.data, parent);
    // Without a rotation the copy keeps the template's own, as a world rotation.
    glm::quat own = prefab.data->root().rotation;
    // With neither given, the root keeps the template's local placement. Under a parent turned 90
    // degrees about Y, an unrotated template is then turned 90 degrees in the world; with a
    // position given it is turned 0.
    Place(root, position, rotation ? rotation : (position ? &own : nullptr));
    return root;
}

// Creates the copy depth first, parent before children, and enters each original with its copy in
// `remap`. Field values are not copied here: `pairs` lists the components whose fields the caller
// copies once the map is complete.
void CopyHierarchy(GameObject& original, Transform* parent, Remap& remap,
                   std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject* copy = GameObject::Create(original.name);
    remap[&original] = copy;
    // The transform needs its own entry, as a reference to it holds the transform and not its
    // object.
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
            // With no entry in `remap`, references to this component keep pointing at the
            // original's.
            continue;
        }
        Component* made = entry->add(*copy);
        remap[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    for (Transform* child : o->children()) CopyHierarchy(*child->gameObject(), t, remap, pairs);
}

GameObject* FromLive(GameObject* original, Transform* parent, const glm::vec3* position,
                     const glm::quat* rotation, Remap* remapOut = nullptr) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    ConstructionBatch batch;
    Remap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    CopyHierarchy(*original, parent, remap, pairs);
    const RemapReferences references(remap);
    // One tape is enough, as Record clears it for each pair.
    FieldTape tape;
    for (auto& [from, to] : pairs) {
        tape.Record(*from, references);
        tape.Play(*to, references);
        // `to` was made from the registry entry for `from`'s type name, so the check on `from`
        // covers both.
        if (auto* b = dynamic_cast<Behaviour*>(from))
            static_cast<Behaviour*>(to)->SetEnabled(b->enabled());
    }
    GameObject* root = static_cast<GameObject*>(remap[original]);
    if (!parent && !position && !rotation) {
        // At the scene root, at the original's world placement.
        Transform* t = root->transform();
        // The root has no parent, so world values can be written as local ones. An original at
        // local x 1, under an unturned and unscaled parent at x 10, gives a copy at x 11, where
        // CopyHierarchy had set 1.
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

GameObject* CreateObjects(const TemplateData& data, Transform* parent) {
    assert(Runtime::Current().scene().constructing() &&
           "CreateObjects runs inside a construction batch");
    // Static, so that its lists keep their capacity between copies. A nested call would clear them
    // under the outer one, hence the inUse flag.
    static TemplateCopy copy;
    assert(!copy.inUse && "no code runs while a copy is made (Awake waits for the batch)");
    copy.inUse = true;
    copy.objects.clear();
    copy.components.clear();
    copy.firstComponent.clear();
    const auto& nodes = data.nodes;
    // Objects first, with their placement, parents and active flags.
    for (const TemplateData::Node& n : nodes) {
        const HotHeapScope hot(&n == &nodes.front());  // the root, apart from its parts
        GameObject* go = GameObject::Create(n.name);
        copy.objects.push_back(go);
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        Transform* t = go->transform();
        t->SetLocalPosition(n.position);
        t->SetLocalRotation(n.rotation);
        t->SetLocalScale(n.scale);
        // The parent is looked up among the objects made so far, so a node has to come after its
        // parent in `nodes`. A node with a negative index goes under the caller's `parent`, if
        // there is one.
        Transform* p = n.parent >= 0 ? copy.objects[std::size_t(n.parent)]->transform() : parent;
        if (p) t->SetParent(p, false);
        if (!n.active) go->SetActive(false);
    }
    // Then every component, so that references can find any of them.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Pushed before the node's own components are added, so it is the count so far: nodes with
        // 2, 0 and 1 components give 0, 2 and 2.
        copy.firstComponent.push_back(copy.components.size());
        const HotHeapScope hot(i == 0);  // the root's body and behaviours
        for (const auto& c : nodes[i].components)
            copy.components.push_back(c.entry->add(*copy.objects[i]));
    }
    // Then the fields, from the tapes recorded when the data was read.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::size_t k = 0; k < nodes[i].components.size(); ++k) {
            const TemplateData::ComponentData& c = nodes[i].components[k];
            Component* component = copy.components[copy.firstComponent[i] + k];
            c.fields.Play(*component, copy);
            // An unset flag leaves the component as it is. A set one is applied after Play, so it
            // has the last word over OnDataLoaded.
            if (c.enabled)
                if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(*c.enabled);
        }
    }
    copy.inUse = false;
    // The first node is the root; a template without nodes gives null.
    return copy.objects.empty() ? nullptr : copy.objects.front();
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

// Copies the component's object with its whole hierarchy, then finds this component's copy through
// the map. A component skipped for lack of a registered type has no entry and gives null, though
// the rest was copied.
Component* InstantiateComponent(Component* original, Transform* parent) {
    if (!original) return nullptr;
    Remap remap;
    GameObject* root = FromLive(original->gameObject(), parent, nullptr, nullptr, &remap);
    if (!root) return nullptr;
    auto it = remap.find(original);
    return it == remap.end() ? nullptr : static_cast<Component*>(it->second);
}

}  // namespace engine
