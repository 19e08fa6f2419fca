// DamageNumbers: the mob damage labels shown at once, kept apart on screen. In a crowd every
// mob's label would stack into unreadable strings of digits, even the labels of mobs at
// different distances from the camera. A mob has one label, its life's running total; a few
// labels show at once and the oldest makes way for a new one. A new label that would cover one
// already shown, as the camera sees them, is lifted up the screen until it covers none.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"

class DamageNumbers {
public:
    static constexpr int kMaxShown = 4;          // labels on screen at once
    static constexpr float kShowSeconds = 3.1f;  // a label's fade in and out
    static constexpr float kGapPixels = 2.0f;    // between two labels lifted apart

    // Shows `label` at scaled time `now`: it takes a place (its own if already shown, a free
    // one, or the oldest, whose label is hidden at once), and `holder` (the object carrying it,
    // when it has one of its own) stands at `restPosition` (in the holder's parent's space),
    // lifted up the screen of the main camera above every other shown label it would cover.
    static void Show(engine::Text* label, engine::Transform* holder, const glm::vec3& restPosition,
                     float now);
    // Forgets every place (a new scene).
    static void Reset();
    // Labels holding a place at scaled time `now` (for tests).
    static int ShownCount(float now);
    // The rectangle of `label`'s digits on `camera`'s screen (pixels, origin bottom-left),
    // from its centre and an estimate of the digits' width; false behind the camera.
    static bool ScreenRect(const engine::Text* label, const engine::Camera& camera,
                           engine::Rect& out);
};
