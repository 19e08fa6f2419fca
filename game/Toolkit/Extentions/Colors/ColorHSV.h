// ColorHSV: a colour as hue, saturation, value and alpha, converted to and from RGBA colours,
// interpolated with the hue taking the shorter way around the colour circle.
//
// The setters keep the fields in range: the hue wraps into [0, 1) (1.25 becomes 0.25, -0.25
// becomes 0.75), the others clamp to [0, 1]. The constructor from an RGBA colour writes the
// converted fields as they come, so a channel above 1 gives a value above 1.
#pragma once

#include <type_traits>

#include "engine/core/Color.h"

namespace Orvel::Extentions::Colors {

// Plain numbers, not all of them integers.
template <class... T>
concept NotAllIntegers = (std::is_arithmetic_v<T> && ...) && !(std::is_integral_v<T> && ...);

class ColorHSV {
public:
    // -- creation
    // Hue wrapped; saturation, value and alpha clamped.
    ColorHSV(float h, float s, float v, float a);
    // Hue clamped to [0, 1] (not wrapped); alpha 1.
    ColorHSV(float h, float s, float v);
    // Hue in degrees (wrapped), saturation, value and alpha in percent (clamped).
    ColorHSV(int h, int s, int v, int a);
    ColorHSV(int h, int s, int v);
    // Any other numbers with a fraction among them (double literals, as in
    // ColorHSV(1.25, 0.5, 0.5, 2) or ColorHSV(0.5, 1, 1)) take the fraction forms above. Without
    // these, C++ would pick the degree-and-percent form for doubles beside an int and read a
    // hue of 1.25 as 1.25 degrees.
    template <class H, class S, class V, class A>
    requires NotAllIntegers<H, S, V, A> ColorHSV(H h, S s, V v, A a)
        : ColorHSV(float(h), float(s), float(v), float(a)) {}
    template <class H, class S, class V>
    requires NotAllIntegers<H, S, V> ColorHSV(H h, S s, V v)
        : ColorHSV(float(h), float(s), float(v)) {}
    // From an RGBA colour, unclamped; alpha copied.
    explicit ColorHSV(const engine::Color& c);

    // -- properties
    float h() const { return hue; }
    float s() const { return saturation; }
    float v() const { return value; }
    float a() const { return alpha; }
    void SetH(float h);
    void SetS(float s);
    void SetV(float v);
    void SetA(float a);

    // -- conversion to RGBA, wherever a colour is expected
    operator engine::Color() const;
    engine::Color ToColor() const { return *this; }

    // The hue takes the shorter way around (the direct way when both are half a turn); hue,
    // saturation and value move by clamp(t, 0, 1). The result is always opaque.
    static ColorHSV Lerp(const ColorHSV& c1, const ColorHSV& c2, float t);
    static ColorHSV Lerp(const engine::Color& c1, const engine::Color& c2, float t);

    // The conversions themselves, on bare channels (nothing is clamped).
    static void RGBToHSV(float r, float g, float b, float& h, float& s, float& v);
    static engine::Color HSVToRGB(float h, float s, float v, float alpha = 1.0f);

private:
    float hue;         // fraction of a turn: 0 red, 1/3 green, 2/3 blue
    float saturation;  // 0 grey to 1 full colour
    float value;       // brightness, 0 black
    float alpha;       // 0 transparent to 1 opaque
};

}  // namespace Orvel::Extentions::Colors
