// Component: a part attached to a GameObject (a transform, a collider, a game script).
#pragma once

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class FieldVisitor;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    // Convenience lookups on the owning object, as scripts write them.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(const std::string& tag) const;

    // Lists the component's data fields (engine/data/Fields.h); overrides call the base first.
    virtual void Fields(FieldVisitor& /*v*/) {}
    // Called when a copy's fields have been set from its data (a scene, a template, or a live
    // original), before it wakes, also for copies made inactive: what the data sizes (buffers)
    // is made here, so that play does not grow it.
    virtual void OnDataLoaded() {}

    // This component as a Behaviour, or null: the scene asks it of every component of an
    // object each time the object is switched on or off (pooled mobs, in play), and a virtual
    // call costs far less there than a dynamic_cast walking the type's bases.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // The type name the component was registered under (for data and messages); empty when
    // the type was never registered.
    const char* typeName() const { return _typeName; }

    void SetTypeName(const char* name) { _typeName = name; }

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    const char* _typeName = "";
};

}  // namespace engine
