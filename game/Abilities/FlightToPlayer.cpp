#include "game/Abilities/FlightToPlayer.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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

    // Homing: every frame a turn toward the hero and a move along the facing the object had
    // before this frame's turn, both by the frame's time, so that the flight is the same at
    // any display rate: the move at kStepLength per kStepSeconds, the turn closing the angle
    // as a kStepSeconds tween would (the fraction 1 - e^(-dt / kStepSeconds) of it per frame).
    while (hero) {
        const glm::vec3 target = hero->position();
        if (glm::distance(self->position(), target) < kArrivalDistance) {
            Tweens::Complete(self);
            arrive(*owner);
            owner->gameObject()->SetActive(false);
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        const glm::vec3 step = self->forward() * (kStepLength / kStepSeconds * dt);
        const glm::vec3 toHero = target - self->position();
        if (glm::dot(toHero, toHero) > 0.0f) {
            const glm::quat look = engine::Transform::LookRotation(toHero);
            const float share = 1.0f - std::exp(-dt / kStepSeconds);
            self->SetRotation(glm::slerp(self->rotation(), look, share));
        }
        self->SetPosition(self->position() + step);
        co_await engine::NextFrame();
    }
}
