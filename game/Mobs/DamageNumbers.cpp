#include "game/Mobs/DamageNumbers.h"

#include <array>
#include <cstdint>

#include "engine/tween/Tweens.h"

namespace {
struct Place {
    engine::Ref<engine::Text> label;
    float shownAt = -1e9f;
    uint64_t order = 0;  // when it was last claimed, counted in claims (hits at one moment)
};
std::array<Place, DamageNumbers::kMaxShown> _places{};
uint64_t _claims = 0;
}  // namespace

int DamageNumbers::Claim(engine::Text* label, float now) {
    int chosen = -1;
    for (int i = 0; i < kMaxShown; ++i)
        if (_places[size_t(i)].label.Get() == label) chosen = i;
    if (chosen < 0) {
        // A free place (never used, its label gone or faded out), else the oldest.
        int oldest = 0;
        for (int i = 0; i < kMaxShown && chosen < 0; ++i) {
            const Place& p = _places[size_t(i)];
            if (!p.label || now - p.shownAt >= kShowSeconds) chosen = i;
            if (p.order < _places[size_t(oldest)].order) oldest = i;
        }
        if (chosen < 0) {
            chosen = oldest;
            if (engine::Text* old = _places[size_t(oldest)].label.Get()) {
                engine::Tweens::Kill(old);
                old->SetColor(engine::Color(old->color().r, old->color().g, old->color().b, 0.0f));
            }
        }
    }
    _places[size_t(chosen)] = {label, now, ++_claims};
    return chosen % kRows;
}

void DamageNumbers::Reset() {
    _places = {};
}

int DamageNumbers::ShownCount(float now) {
    int n = 0;
    for (const Place& p : _places)
        if (p.label && now - p.shownAt < kShowSeconds) ++n;
    return n;
}
