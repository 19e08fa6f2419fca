/*
 * Turns the hero's Hurt event into two countdowns, one for the edge flash and one for the camera
 * shake. OnHeroHurt starts them, and LateUpdate runs them down and writes the image alpha and the
 * camera's draw offset. The component listens only while enabled.
 */
#include "game/UI/HurtFeedback.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Core/GameSettings.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(HurtFeedback)

void HurtFeedback::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("edgeFlash", edgeFlash);
    v.Field("camera", camera);
    v.Field("flashAlpha", flashAlpha);
    v.Field("flashSeconds", flashSeconds);
    v.Field("shakeSeconds", shakeSeconds);
    v.Field("shakeStrength", shakeStrength);
}

void HurtFeedback::Start() {
    SetFlashAlpha(0.0f);
}

void HurtFeedback::OnEnable() {
    PlayerController::Hurt.Add(this, &HurtFeedback::OnHeroHurt);
}

void HurtFeedback::OnDisable() {
    PlayerController::Hurt.Remove(this, &HurtFeedback::OnHeroHurt);
    // LateUpdate no longer runs once disabled, so without this the picture would stay at its last
    // shaken offset.
    MoveView(glm::vec3(0.0f));
    _shakeLeft = 0.0f;
}

void HurtFeedback::OnHeroHurt(float /*hitPoints*/) {
    // A new blow restarts the countdown at full length and does not add to what is left.
    _flashLeft = flashSeconds;
    SetFlashAlpha(flashAlpha);
    if (GameSettings::cameraShakes()) _shakeLeft = shakeSeconds;
}

void HurtFeedback::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (_flashLeft > 0.0f) {
        // Stopping at exactly 0 matters: a negative rest would be squared into a positive alpha
        // and leave the image faintly on.
        _flashLeft = std::max(_flashLeft - dt, 0.0f);
        const float k = flashSeconds > 0.0f ? _flashLeft / flashSeconds : 0.0f;
        // Squared, so the flash drops fast and then trails off: halfway through, 0.65 has become
        // about 0.16.
        SetFlashAlpha(flashAlpha * k * k);
    }
    if (_shakeLeft > 0.0f) {
        _shakeLeft = std::max(_shakeLeft - dt, 0.0f);
        const float k = shakeSeconds > 0.0f ? _shakeLeft / shakeSeconds : 0.0f;
        // Two unrelated frequencies: the view trembles rather than swings.
        const float t = _shakeLeft * 60.0f;
        // k shrinks the swing in step with the time left: at half time a strength of 0.18 moves
        // each axis by 0.09 at most.
        MoveView(shakeStrength * k * glm::vec3(std::sin(t * 1.7f), std::sin(t * 2.3f + 1.0f), 0));
        if (_shakeLeft <= 0.0f) MoveView(glm::vec3(0.0f));
    }
}

void HurtFeedback::SetFlashAlpha(float a) {
    engine::Image* image = edgeFlash.Get();
    if (!image) return;
    engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
    // Off the canvas while clear, so nothing is drawn for it.
    if (image->enabled() != (a > 0.0f)) image->SetEnabled(a > 0.0f);
}

void HurtFeedback::MoveView(const glm::vec3& offset) {
    if (engine::Camera* c = camera.Get()) c->drawOffset = offset;
}
