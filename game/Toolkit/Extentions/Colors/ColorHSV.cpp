/*
 * Converts colours between RGBA and HSV and blends them in HSV space. The constructors and setters
 * bring their input into range, while the two static conversions work on bare numbers, so values
 * above 1 pass through them. Lerp on RGBA colours converts both ends first and then uses the HSV
 * version.
 */
#include "game/Toolkit/Extentions/Colors/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace Orvel::Extentions::Colors {

namespace {

float Wrap01(float x) {
    return x - std::floor(x);
}
float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

ColorHSV::ColorHSV(float h, float s, float v, float a)
    : hue(Wrap01(h)), saturation(Clamp01(s)), value(Clamp01(v)), alpha(Clamp01(a)) {}

// Unlike the four-number form, a hue of 1.25 becomes 1 here, not 0.25. A hue of exactly 1 is kept
// and converts to red.
ColorHSV::ColorHSV(float h, float s, float v)
    : hue(Clamp01(h)), saturation(Clamp01(s)), value(Clamp01(v)), alpha(1.0f) {}

ColorHSV::ColorHSV(int h, int s, int v, int a)
    : ColorHSV(float(h) / 360.0f, float(s) / 100.0f, float(v) / 100.0f, float(a) / 100.0f) {}

// Goes through the four-fraction form, so the hue wraps: 450 degrees is 1.25 turns and becomes
// 0.25.
ColorHSV::ColorHSV(int h, int s, int v)
    : ColorHSV(float(h) / 360.0f, float(s) / 100.0f, float(v) / 100.0f, 1.0f) {}

ColorHSV::ColorHSV(const engine::Color& c) : alpha(c.a) {
    RGBToHSV(c.r, c.g, c.b, hue, saturation, value);
}

void ColorHSV::SetH(float h) {
    hue = Wrap01(h);
}
void ColorHSV::SetS(float s) {
    saturation = Clamp01(s);
}
void ColorHSV::SetV(float v) {
    value = Clamp01(v);
}
void ColorHSV::SetA(float a) {
    alpha = Clamp01(a);
}

ColorHSV::operator engine::Color() const {
    return HSVToRGB(hue, saturation, value, alpha);
}

ColorHSV ColorHSV::Lerp(const ColorHSV& c1, const ColorHSV& c2, float t) {
    float h1 = c1.hue;
    float h2 = c2.hue;
    // Across the wrap point when that way is shorter; at exactly half a turn, the direct way.
    if (h1 < h2 && h2 - h1 > (h1 + 1.0f) - h2)
        h1 += 1.0f;
    else if (h1 >= h2 && h1 - h2 > (h2 + 1.0f) - h1)
        h2 += 1.0f;
    float k = Clamp01(t);
    // From hue 0.9 to 0.1, h2 was raised to 1.1; halfway is 1.0, which wraps to 0. A grey made
    // from RGBA has hue 0, so blending it towards blue (2/3) passes through 0.833.
    float h = Wrap01(h1 + (h2 - h1) * k);
    float s = c1.saturation + (c2.saturation - c1.saturation) * k;
    float v = c1.value + (c2.value - c1.value) * k;
    // This constructor sets alpha to 1 and clamps, so a value above 1 at either end cannot push
    // the result past 1.
    return ColorHSV(h, s, v);
}

ColorHSV ColorHSV::Lerp(const engine::Color& c1, const engine::Color& c2, float t) {
    return Lerp(ColorHSV(c1), ColorHSV(c2), t);
}

void ColorHSV::RGBToHSV(float r, float g, float b, float& h, float& s, float& v) {
    // The dominant channel: ties go to red before green and to green before blue.
    float offset, x, y;
    if (b > g && b > r) {
        offset = 4.0f, x = r, y = g, v = b;
    } else if (g > r) {
        offset = 2.0f, x = b, y = r, v = g;
    } else {
        offset = 0.0f, x = g, y = b, v = r;
    }
    // Black leaves early, as the saturation below divides by v.
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    float m = x > y ? y : x;
    float d = v - m;
    if (d != 0.0f) {
        s = d / v;
        // For (0.2, 0.4, 0.8) blue dominates: d = 0.6, s = 0.75 and h = 4 - 0.2 / 0.6 = 3.667,
        // which becomes 0.611 of a turn.
        h = offset + (x - y) / d;
    } else {  // a grey
        s = 0.0f;
        h = offset + (x - y);
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, stored as 0.917.
    if (h < 0.0f) h += 1.0f;
}

engine::Color ColorHSV::HSVToRGB(float h, float s, float v, float alpha) {
    if (s == 0.0f) return {v, v, v, alpha};
    if (v == 0.0f) return {0.0f, 0.0f, 0.0f, alpha};
    float k = h * 6.0f;
    float i = std::floor(k);
    float f = k - i;
    // p is the lowest channel, q falls from v to p across a sector and t rises from p to v. Hue
    // 0.611, saturation 0.75, value 0.8 lands in sector 3 with p = 0.2 and q = 0.4, giving back
    // (0.2, 0.4, 0.8).
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // The range is tested before the cast because converting NaN or an oversized float to int is
    // undefined.
    int sector = (i >= -1.0f && i <= 6.0f) ? int(i) : -2;  // NaN and far hues fall to black
    switch (sector) {
        case 0:
        case 6:  // h = 1 is red again
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        case 5:
        case -1:
            return {v, p, q, alpha};
        default:
            return {0.0f, 0.0f, 0.0f, alpha};
    }
}

}  // namespace Orvel::Extentions::Colors
