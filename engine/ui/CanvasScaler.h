// CanvasScaler: how big a screen-space canvas's units are on the screen. With a constant pixel
// size one canvas unit is `scaleFactor` pixels; scaled with the screen size, the layout made
// for `referenceResolution` grows or shrinks with the screen, fitted to its width (match 0),
// its height (match 1) or a blend between them:
//
//   scale = 2 ^ lerp(log2(width / refWidth), log2(height / refHeight), match)
//
// Expand and Shrink fit the whole reference layout inside the screen, or cover the screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    // -- data
    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    float scaleFactor() const { return _scaleFactor; }  // constant pixel size
    void SetScaleFactor(float s) { _scaleFactor = s; }
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 r) { _referenceResolution = r; }
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { _screenMatchMode = m; }
    // 0 fits the width, 1 the height; kept within [0, 1].
    float matchWidthOrHeight() const;
    void SetMatchWidthOrHeight(float match);
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float p) { _referencePixelsPerUnit = p; }

    void Fields(FieldVisitor& v) override;

    // -- scaling
    // Pixels per canvas unit on a screen of the given size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // The width-or-height blend alone.
    static float MatchScale(glm::vec2 screenSize, glm::vec2 referenceResolution, float match);

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    glm::vec2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _referencePixelsPerUnit = 100.0f;
};

}  // namespace engine

STORMLANE_ENUM(engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
STORMLANE_ENUM(engine::CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)
