// RenderSettings: the scene's ambient light and fog, as a component on any scene object (the
// first enabled one counts). Ambient light is a sky colour from above blending into a ground
// colour from below; fog fades far geometry into its colour between fogStart and fogEnd
// (no fog when fogEnd is not beyond fogStart). A scene without one draws with the defaults.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class RenderSettings : public Behaviour {
public:
    Color ambientColor{0.50f, 0.54f, 0.64f, 1.0f};        // from the sky
    Color ambientGroundColor{0.32f, 0.29f, 0.27f, 1.0f};  // from below
    Color fogColor{0.72f, 0.84f, 0.95f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 80.0f;

    ~RenderSettings() override;
    void Fields(FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;

    bool fog() const { return fogEnd > fogStart; }

    // The first enabled settings in scene order, or null (the renderer then uses the defaults
    // above).
    static RenderSettings* active();
};

}  // namespace engine
