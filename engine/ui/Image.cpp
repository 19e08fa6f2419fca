/*
 * Holds an image's settings and computes which rectangles it covers, without drawing anything.
 * FilledPart and SlicedParts each act for one image type and otherwise return a neutral answer:
 * the whole rectangle, or no slices.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(Image)

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", _sprite);
    v.Field("imageType", _type);  // "type" is the component's own key in data
    v.Field("fillMethod", _fillMethod);
    v.Field("fillOrigin", _fillOrigin);
    v.Field("fillAmount", _fillAmount);
    v.Field("fillClockwise", _fillClockwise);
    v.Field("preserveAspect", _preserveAspect);
    v.Field("spriteBorder", _spriteBorder);
    v.Field("pixelsPerUnitMultiplier", _pixelsPerUnitMultiplier);
    if (_spriteBorder.x < 0 || _spriteBorder.y < 0 || _spriteBorder.z < 0 || _spriteBorder.w < 0)
        v.Reject("spriteBorder", "expected borders of 0 or more sprite pixels");
    // Negated so that NaN is rejected as well; SlicedParts divides by this value.
    if (!(_pixelsPerUnitMultiplier > 0.0f))
        v.Reject("pixelsPerUnitMultiplier", "expected a number above 0");
}

// Data may hold any number; reading clamps it the same way setting does.
float Image::fillAmount() const {
    return std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledPart(const Rect& r) const {
    if (_type != Type::Filled) return r;
    const float f = fillAmount();
    if (_fillMethod == FillMethod::Horizontal) {
        const float w = r.width * f;
        // Origin 1 pins the fill to the right edge: with x 10, width 200 and amount 0.25, the part
        // is 50 wide and starts at 160.
        return {_fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    if (_fillMethod == FillMethod::Vertical) {
        const float h = r.height * f;
        return {r.x, _fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
    }
    return r;
}

NineSlices Image::SlicedParts(const Rect& r, glm::ivec2 spritePixels) const {
    if (_type != Type::Sliced || spritePixels.x <= 0 || spritePixels.y <= 0) return {};
    if (_spriteBorder == glm::vec4(0.0f)) return {};
    const glm::vec4 size(spritePixels.x, spritePixels.y, spritePixels.x, spritePixels.y);
    // The same border in two units: 20 pixels at multiplier 0.5 take 40 units of the rectangle,
    // and on a sprite 80 pixels wide they are 0.25 of the texture.
    return SliceInNine(r, _spriteBorder / _pixelsPerUnitMultiplier, _spriteBorder / size);
}

}  // namespace engine
