// CanvasGroup: fades and locks a whole branch of UI at once. Its settings cascade to every
// element below it: the effective alpha is the product of the alphas of all enabled groups
// above an element (up to and including a group that ignores its parents), and the branch is
// interactable, or blocks the pointer, only if every such group says so.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    // What the groups above an object add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    // -- data
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    void Fields(FieldVisitor& v) override;

    // The combined groups on `object` and its parents.
    static State Resolve(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
