/*
 * Sizes the tween pool from scene data: Fields reads and checks the two counts, and Awake hands
 * them to the TweenManager.
 */
#include "engine/tween/TweenSettings.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "engine/tween/TweenManager.h"

namespace engine {

STORMLANE_COMPONENT(TweenSettings)

void TweenSettings::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("capacity", capacity);
    v.Field("shakeMoves", shakeMoves);
    if (v.reading() && capacity < 0) v.Reject("capacity", "expected a count of 0 or more");
    if (v.reading() && shakeMoves < 0) v.Reject("shakeMoves", "expected a count of 0 or more");
}

void TweenSettings::Awake() {
    TweenManager& tweens = TweenManager::Get();
    tweens.Reserve(std::size_t(capacity), std::size_t(shakeMoves));
    // A capacity of 0 skips this call, so the manager keeps whatever limit it already had.
    if (capacity > 0) tweens.SetCapacity(std::size_t(capacity));
}

}  // namespace engine
