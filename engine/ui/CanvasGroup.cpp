/*
 * Walks from an object up through its ancestors and folds each enabled canvas group it meets into
 * one combined state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(CanvasGroup)

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("alpha", _alpha);
    v.Field("interactable", _interactable);
    v.Field("blocksRaycasts", _blocksRaycasts);
    v.Field("ignoreParentGroups", _ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
    State s;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a flag switched off at one
            // level stays off.
            s.alpha *= g->_alpha;
            s.interactable = s.interactable && g->_interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->_blocksRaycasts;
            stop = stop || g->_ignoreParentGroups;
        }
        // Checked after the component loop, so other groups on the same object still count; only
        // the ancestors are left out.
        if (stop) break;
    }
    return s;
}

}  // namespace engine
