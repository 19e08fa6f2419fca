/*
 * Runs an orb from enabling to delivery: an idle animation on the child mesh, then a flight of the
 * whole object that grants XP.
 */
#include "game/Abilities/LootObject.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Abilities/FlightToPlayer.h"

using engine::Tweens;

STORMLANE_COMPONENT(LootObject)

void LootObject::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("mesh", mesh);
    v.Field("xpValue", xpValue);
}

void LootObject::OnEnable() {
    // Orbs are reused, so each enabling must clear the flag or the orb would ignore the hero.
    isPickedUp = false;
    _idle = StartCoroutine(LootAnimation());
}

void LootObject::OnDisable() {
    isPickedUp = false;
    KillTweens(false);
}

void LootObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isPickedUp) return;
    isPickedUp = true;
    // Stopped before the tweens are completed; otherwise finishing the awaited turn could let the
    // idle routine go on to start its endless spin.
    StopCoroutine(_idle);
    KillTweens(true);
    StartCoroutine(GoToPlayer(other.transform()));
}

engine::Coroutine LootObject::LootAnimation() {
    engine::Transform* m = mesh.Get();
    if (!m) co_return;
    Tweens::LocalMoveY(m, kRiseHeight, kRiseSeconds);
    // Only the turn is awaited; the rise lasts the same second, so both are over before the
    // descent starts.
    co_await Tweens::LocalRotate(m, glm::vec3(0, kRiseSpinDegrees, 0), kRiseSeconds,
                                 engine::RotateMode::LocalAxisAdd)
        .WaitForCompletion();
    Tweens::LocalMoveY(m, 0.0f, kRiseSeconds);
    // Each one-second loop adds 90 degrees to the last, giving a steady spin that runs until
    // KillTweens.
    Tweens::LocalRotate(m, glm::vec3(0, kIdleSpinDegreesPerSecond, 0), 1.0f,
                        engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Incremental);
}

engine::Coroutine LootObject::GoToPlayer(engine::Ref<engine::Transform> playerTransform) {
    return Flight::ToPlayer(this, playerTransform, [](engine::Behaviour& owner) {
        if (ExperienceSystem* xp = ExperienceSystem::I)
            xp->EarnXP(static_cast<LootObject&>(owner).xpValue);
    });
}

// With true, tweens jump to their end values; with false, they stop where they are.
void LootObject::KillTweens(bool complete) {
    if (mesh) Tweens::Kill(mesh.Get(), complete);
    Tweens::Kill(transform(), complete);
}
