/*
 * Cuts a rectangle along four x and four y lines, with matching texture lines, and returns the
 * cells that have an area. Fit first shrinks borders that are too large, so the lines never cross.
 */
#include "engine/ui/NineSlice.h"

#include <algorithm>

namespace engine {

namespace {

// Shrinks a pair of borders that do not fit in `length` so that together they fill it.
void Fit(float& low, float& high, float length) {
    const float sum = low + high;
    if (sum <= length || sum <= 0.0f) return;
    // Borders 30 and 10 in a length of 20 give k = 0.5, so they become 15 and 5 and meet exactly.
    const float k = std::max(length, 0.0f) / sum;
    low *= k;
    high *= k;
}

}  // namespace

NineSlices SliceInNine(const Rect& r, glm::vec4 border, glm::vec4 uvBorder) {
    Fit(border.x, border.z, r.width);
    Fit(border.y, border.w, r.height);
    const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
    const float vs[4] = {0.0f, uvBorder.y, 1.0f - uvBorder.w, 1.0f};
    NineSlices out;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skipped cells do not advance count, so the slices kept are packed at the front.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.slices[std::size_t(out.count++)] = {
                Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                {us[i], vs[j], us[i + 1], vs[j + 1]}};
        }
    return out;
}

}  // namespace engine
