#include "game/Mobs/DamageNumbers.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
struct Place {
    engine::Ref<engine::Text> label;
    float shownAt = -1e9f;
    uint64_t order = 0;  // when it was last claimed, counted in claims (hits at one moment)
};
std::array<Place, DamageNumbers::kMaxShown> _places{};
uint64_t _claims = 0;

// The type has no measured advance here: a digit is about 0.6 of the font size wide and a
// line about 1.1 high; the outline adds a tenth of the size on every side.
constexpr float kDigitWidth = 0.6f;
constexpr float kLineHeight = 1.1f;
constexpr float kOutlinePad = 0.1f;

bool IsShown(const Place& p, float now) {
    return p.label && now - p.shownAt < DamageNumbers::kShowSeconds;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A place for `label`: its own, a free one (never used, its label gone or faded out), else the
// oldest, whose label is hidden at once.
int ClaimPlace(engine::Text* label, float now) {
    for (int i = 0; i < DamageNumbers::kMaxShown; ++i)
        if (_places[size_t(i)].label.Get() == label) return i;
    int oldest = 0;
    for (int i = 0; i < DamageNumbers::kMaxShown; ++i) {
        const Place& p = _places[size_t(i)];
        if (!IsShown(p, now)) return i;
        if (p.order < _places[size_t(oldest)].order) oldest = i;
    }
    if (engine::Text* old = _places[size_t(oldest)].label.Get()) {
        engine::Tweens::Kill(old);
        old->SetColor(engine::Color(old->color().r, old->color().g, old->color().b, 0.0f));
    }
    return oldest;
}

// Lifts the holder of the label in place `mine` straight up the screen (along the camera's up
// axis) until its rectangle covers no other shown label's. Each lift clears one rectangle
// entirely, so kMaxShown passes settle it.
void LiftClear(int mine, engine::Transform* holder, const engine::Camera& camera, float now) {
    const engine::Text* label = _places[size_t(mine)].label.Get();
    for (int pass = 0; pass < DamageNumbers::kMaxShown; ++pass) {
        engine::Rect rect;
        if (!DamageNumbers::ScreenRect(label, camera, rect)) return;
        float lift = 0.0f;  // pixels up to clear the highest rectangle it covers
        for (int i = 0; i < DamageNumbers::kMaxShown; ++i) {
            const Place& other = _places[size_t(i)];
            engine::Rect theirs;
            if (i == mine || !IsShown(other, now) ||
                !DamageNumbers::ScreenRect(other.label.Get(), camera, theirs) ||
                !Overlap(rect, theirs))
                continue;
            lift = std::max(lift, theirs.yMax() + DamageNumbers::kGapPixels - rect.yMin());
        }
        if (lift <= 0.0f) return;
        // Pixels to world units at the holder's distance, and just past, so rounding never
        // leaves the edges touching.
        const glm::vec3 at = holder->position();
        const float perPixel = glm::length(camera.ScreenToWorldPoint(glm::vec3(0, 1, 1)) -
                                           camera.ScreenToWorldPoint(glm::vec3(0, 0, 1)));
        const float depth = camera.WorldToScreenPoint(at).z;
        const float world = lift * perPixel * (camera.orthographic() ? 1.0f : depth) * 1.001f;
        holder->SetPosition(at + camera.transform()->up() * world);
    }
}
}  // namespace

void DamageNumbers::Show(engine::Text* label, engine::Transform* holder,
                         const glm::vec3& restPosition, float now) {
    const int mine = ClaimPlace(label, now);
    _places[size_t(mine)] = {label, now, ++_claims};
    if (!holder) return;
    holder->SetLocalPosition(restPosition);
    if (const engine::Camera* camera = engine::Camera::main())
        LiftClear(mine, holder, *camera, now);
}

bool DamageNumbers::ScreenRect(const engine::Text* label, const engine::Camera& camera,
                               engine::Rect& out) {
    if (!label) return false;
    const glm::vec3 at = label->transform()->position();
    const glm::vec3 centre = camera.WorldToScreenPoint(at);
    if (centre.z <= 0.0f) return false;
    // The label faces the camera: its size on screen is its world size seen at its distance.
    const float scale = label->transform()->lossyScale().y;
    const float font = float(label->fontSize());
    const float outline = kOutlinePad * font;
    const glm::vec2 half(
        (kDigitWidth * font * float(label->text().size()) + 2.0f * outline) * 0.5f * scale,
        (kLineHeight * font + 2.0f * outline) * 0.5f * scale);
    const glm::vec3 corner =
        at + camera.transform()->right() * half.x + camera.transform()->up() * half.y;
    const glm::vec3 screenCorner = camera.WorldToScreenPoint(corner);
    const glm::vec2 halfPixels(std::abs(screenCorner.x - centre.x),
                               std::abs(screenCorner.y - centre.y));
    out = engine::Rect::MinMax(glm::vec2(centre) - halfPixels, glm::vec2(centre) + halfPixels);
    return true;
}

void DamageNumbers::Reset() {
    _places = {};
}

int DamageNumbers::ShownCount(float now) {
    int n = 0;
    for (const Place& p : _places)
        if (IsShown(p, now)) ++n;
    return n;
}
