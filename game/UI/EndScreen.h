// EndScreen: the entrance of an end screen. Each time the screen is shown, its canvas group
// fades in from nothing over `fadeSeconds` of real time (the screen comes while play may be
// frozen), and the `celebration` effect, if there is one (the success screen's confetti),
// plays.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"

class EndScreen : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;     // the screen's own group (scene data)
    float fadeSeconds = 0.6f;                         // from transparent to opaque
    engine::Ref<engine::ParticleSystem> celebration;  // optional

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
