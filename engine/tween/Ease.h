// Ease: the easing curves of the tweens, Robert Penner's equations as the tweening world knows
// them (the same names and order as DOTween's Ease), and EaseCurve::Evaluate, which maps the
// linear progress of a tween in [0, 1] to its eased progress (0 at the start, 1 at the end;
// back and elastic curves leave the range on the way).
#pragma once

#include "engine/data/Fields.h"

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

class EaseCurve {
public:
    // The overshoot of the back curves (how far OutBack passes its end, about 10 %).
    static constexpr float kDefaultOvershoot = 1.70158f;

    // `t` is the linear progress in [0, 1]. `overshoot` is the back curves' overshoot and the
    // elastic curves' amplitude (values below 1 count as 1 for those).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

}  // namespace engine

STORMLANE_ENUM(engine::Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad,
               InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
               InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic,
               OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
               InOutBounce)
