// HurtFeedback: what tells the player the hero was hit, beside the red number over its head:
// a red flash round the screen's edge, and a small shake of the camera. The shake follows the
// settings (vibration on, "reduce motion" off) and moves only the drawn picture (the camera's
// draw offset): the camera itself, which the bot aims through, stays put, and the shake is a
// smooth motion of its own that takes nothing from the game's random draws. Both run in real
// time, so they settle even when play stops.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/view/Camera.h"

class HurtFeedback : public engine::Behaviour {
public:
    engine::Ref<engine::Image> edgeFlash;  // full-screen image, clear in the middle
    engine::Ref<engine::Camera> camera;    // the camera the player sees through
    float flashAlpha = 0.65f;              // at the blow
    float flashSeconds = 0.4f;             // back to clear
    float shakeSeconds = 0.25f;
    float shakeStrength = 0.18f;  // world units at the blow, less and less after

    void Fields(engine::FieldVisitor& v) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnHeroHurt(float hitPoints);

    float flashLeft() const { return _flashLeft; }
    float shakeLeft() const { return _shakeLeft; }

private:
    void SetFlashAlpha(float a);
    void MoveView(const glm::vec3& offset);

    float _flashLeft = 0.0f;
    float _shakeLeft = 0.0f;
};
