// Light: the scene's sun, a directional light shining along its object's forward axis, with
// a colour and an intensity; it casts the shadows when `shadows` is on. The first enabled
// light is the one the renderer uses; the ambient light comes from RenderSettings.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

enum class LightType { Directional };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.95f, 0.86f, 1.0f};  // warm white
    float intensity = 0.85f;
    bool shadows = true;
    float shadowStrength = 0.55f;  // 0 no darkening, 1 black shadows

    ~Light() override;
    void Fields(FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled light in scene order (the scene's sun), or null.
    static Light* main();
    static const std::vector<Light*>& enabledLights();
};

}  // namespace engine

STORMLANE_ENUM(engine::LightType, Directional)
