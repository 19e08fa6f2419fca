// Image: a UI graphic showing a sprite tinted by its colour, whole or, for the Filled type,
// partly (health and experience bars, cooldown overlays). The fill amount runs from 0 to 1
// and is kept in that range: a bar told it is more than full shows full.
//
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right;
// Radial360 0 bottom, 1 right, 2 top, 3 left. Radial fills sweep clockwise unless
// fillClockwise is off.
//
// The Sliced type draws the sprite in nine parts (see NineSlice): spriteBorder gives the
// sprite's border in its own pixels (left, bottom, right, top), and each sprite pixel of the
// border takes 1 / pixelsPerUnitMultiplier units of the rectangle, so 0.5 draws the corners
// twice as large. A rounded button keeps round corners at any size:
//
//   { "type": "Image", "sprite": "generated/rounded", "imageType": "Sliced",
//     "spriteBorder": [20, 20, 20, 20], "pixelsPerUnitMultiplier": 0.5 }
#pragma once

#include <glm/vec4.hpp>

#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/Rect.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // -- data
    const AssetPath& sprite() const { return _sprite; }
    void SetSprite(const AssetPath& sprite) { _sprite = sprite; }
    // Capacity for sprite paths of `length` characters, so that setting them allocates nothing.
    void ReserveSprite(std::size_t length) { _sprite.path.reserve(length); }
    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float fillAmount() const;
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    const glm::vec4& spriteBorder() const { return _spriteBorder; }
    void SetSpriteBorder(const glm::vec4& border) { _spriteBorder = border; }
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { _pixelsPerUnitMultiplier = m; }

    void Fields(FieldVisitor& v) override;

    // The part of `r` a Horizontal or Vertical fill covers (all of it for other types and
    // methods); the renderer maps the sprite's texture coordinates the same way.
    Rect FilledPart(const Rect& r) const;
    // The nine parts of `r` a Sliced image draws, for a sprite of `spritePixels`; none (count
    // 0: draw it whole) for other types, a sprite without borders or of unknown size.
    NineSlices SlicedParts(const Rect& r, glm::ivec2 spritePixels) const;

private:
    AssetPath _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    glm::vec4 _spriteBorder{0.0f};  // sprite pixels: left, bottom, right, top
    float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace engine

STORMLANE_ENUM(engine::Image::Type, Simple, Sliced, Filled)
STORMLANE_ENUM(engine::Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
