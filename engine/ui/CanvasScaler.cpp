/*
 * Turns a screen size into pixels per canvas unit. ScaleFactorFor picks a rule from the stored
 * fields and passes the width-or-height blend to MatchScale, which reads no fields and works for
 * any sizes given to it. Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(CanvasScaler)

void CanvasScaler::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("uiScaleMode", _uiScaleMode);
    v.Field("scaleFactor", _scaleFactor);
    v.Field("referenceResolution", _referenceResolution);
    v.Field("screenMatchMode", _screenMatchMode);
    v.Field("matchWidthOrHeight", _matchWidthOrHeight);
    v.Field("referencePixelsPerUnit", _referencePixelsPerUnit);
}

float CanvasScaler::matchWidthOrHeight() const {
    return std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::MatchScale(glm::vec2 screenSize, glm::vec2 referenceResolution, float match) {
    // Blending the logarithms keeps the result fair: a screen twice as wide and half as tall
    // as the reference scales by 1 at match 0.5.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // With a reference of 800x600, a 1600x600 screen gives logarithms 1 and 0: match 0 returns 2,
    // match 1 returns 1, and 0.5 returns about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    // Keeps the divisions below away from a zero or negative reference side.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f) return 1.0f;
    switch (_screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio lets both sides fit: 1600x900 against 800x600 gives min(2, 1.5) =
            // 1.5, where Shrink gives 2.
            return std::min(screenSize.x / _referenceResolution.x,
                            screenSize.y / _referenceResolution.y);
        case ScreenMatchMode::Shrink:
            return std::max(screenSize.x / _referenceResolution.x,
                            screenSize.y / _referenceResolution.y);
        case ScreenMatchMode::MatchWidthOrHeight:
        default:
            return MatchScale(screenSize, _referenceResolution, matchWidthOrHeight());
    }
}

}  // namespace engine
