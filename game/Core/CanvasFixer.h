// CanvasFixer: fits the UI to the screen's shape once when the scene starts. Tall, narrow
// screens get a wider view and a UI scaled by width; 9:16 gets the balanced match; wider
// screens fit the UI to their height.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasScaler.h"

class CanvasFixer : public engine::Behaviour {
public:
    static constexpr float kNarrowRatio = 0.56f;     // below: wider view, match width
    static constexpr float kBalancedRatio = 0.624f;  // below: match 0.5; else match height
    static constexpr float kNarrowFieldOfViewGain = 8.0f;

    engine::Ref<engine::CanvasScaler> cs;  // taken from its own object when the scene starts

    void Start() override;

    // The width-or-height match for a screen aspect (width / height).
    static float MatchForAspect(float aspect);
};
