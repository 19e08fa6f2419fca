#include "game/Abilities/FlightToPlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using engine::Tweens;

engine::Coroutine Flight::ToPlayer(engine::Behaviour* owner, engine::Ref<engine::Transform> hero,
                                   void (*arrive)(engine::Behaviour& owner)) {
    engine::Transform* self = owner->transform();
    if (!hero) co_return;

    // Recoil: one unit straight away from the hero, overshooting a little, then settling.
    const glm::vec3 away = self->position() - hero->position();
    const glm::vec3 d = glm::dot(away, away) > 0.0f ? glm::normalize(away) : glm::vec3(0.0f);
    co_await Tweens::Move(self, self->position() + d, kRecoilSeconds)
        .SetEase(engine::Ease::OutBack)
        .WaitForCompletion();

    // Homing: every frame a short turn toward the hero and a short step along the facing the
    // object had before this frame's turn. Neither is waited for.
    while (hero) {
        const glm::vec3 target = hero->position();
        Tweens::LookAt(self, target, kStepSeconds);
        Tweens::Move(self, self->position() + kStepLength * self->forward(), kStepSeconds);
        if (glm::distance(self->position(), target) < kArrivalDistance) {
            Tweens::Complete(self);
            arrive(*owner);
            owner->gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
