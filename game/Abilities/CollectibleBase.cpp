#include "game/Abilities/CollectibleBase.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

using engine::Tweens;

void CollectibleBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isPickedUp) return;
    isPickedUp = true;
    StartCoroutine(GoToPlayer(other.transform()));
}

engine::Coroutine CollectibleBase::GoToPlayer(engine::Ref<engine::Transform> playerTransform) {
    engine::Transform* self = transform();
    if (!playerTransform) co_return;

    // Recoil: one unit straight away from the hero, overshooting a little, then settling.
    const glm::vec3 away = self->position() - playerTransform->position();
    const glm::vec3 d = glm::dot(away, away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f);
    co_await Tweens::Move(self, self->position() + d, kRecoilSeconds)
        .SetEase(engine::Ease::OutBack)
        .WaitForCompletion();

    // Homing: every frame a short turn toward the hero and a short step along the facing the
    // object had before this frame's turn. Neither is waited for.
    while (playerTransform) {
        const glm::vec3 hero = playerTransform->position();
        Tweens::LookAt(self, hero, kStepSeconds);
        Tweens::Move(self, self->position() + kStepLength * self->forward(), kStepSeconds);
        if (glm::distance(self->position(), hero) < kArrivalDistance) {
            Tweens::Complete(self);
            DoAction();
            gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
