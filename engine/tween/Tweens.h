// Tweens: making tweens, and completing, killing and asking about them by target, in the words
// tweening libraries use (DOMove, DOLocalMoveY, DORotate, DOLookAt, DOFade, DOShakePosition,
// DOComplete, DOKill, IsTweening):
//
//   Tweens::Move(transform(), aim, 0.5f).SetEase(Ease::OutBack);
//   Tweens::Fade(txtDamage, 0.0f, 3.0f).SetEase(Ease::InQuad);
//   Tweens::ShakePosition(txtDamage->transform(), 0.4f, 1.0f, 10, 90.0f, false, true);
//   if (Tweens::IsTweening(txtDamage)) Tweens::Complete(txtDamage);
//
// Every tween starts from the target's value at its first step (after any delay) and runs in
// scaled time unless SetUpdate(true). A tween's target is the component it was made on: the
// transform for moves, turns and shakes, the label, image or sprite for fades; Complete, Kill and
// IsTweening look at that target only. A null target makes an inactive handle.
// Shakes draw from Random::ShakeGenerator() when they are made (seeded with the game's
// generator, apart from it): how many shakes a run makes never changes its cards.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;
enum class TweenKind : uint8_t;

class Tweens {
public:
    // -- position
    static Tween Move(Transform* target, const glm::vec3& to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween MoveZ(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, const glm::vec3& to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween LocalMoveZ(Transform* target, float to, float duration);

    // -- rotation (Euler degrees; the axis-adding modes add `angles` to the start rotation)
    static Tween Rotate(Transform* target, const glm::vec3& angles, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform* target, const glm::quat& to, float duration);
    static Tween LocalRotate(Transform* target, const glm::vec3& angles, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Turns the target's forward toward a world point (taken when the tween starts).
    static Tween LookAt(Transform* target, const glm::vec3& towards, float duration,
                        AxisConstraint constraint = AxisConstraint::None,
                        const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    // -- alpha of anything with a colour (Text, Image, SpriteRenderer) or an alpha
    // (CanvasGroup); the other colour channels are left as they are at each step
    template <class T>
    static Tween Fade(T* target, float alpha, float duration) {
        return MakeFade(target, &GetAlpha<T>, &SetAlpha<T>, alpha, duration);
    }

    // -- shake of the local position: `vibrato` moves per second of `strength` units in
    // directions that turn by about 180 degrees plus or minus `randomness` each time, each
    // move smaller than the last with `fadeOut`; whole units with `snapping`. It ends exactly
    // where it began (plus whatever else moved the target meanwhile).
    static Tween ShakePosition(Transform* target, float duration, float strength = 1.0f,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);

    // -- any float, handed to `setter` each step (`target`, when given, ends it when destroyed)
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                       Object* target = nullptr);

    // -- by target
    // Jumps every finite tween of the target to its end value and ends it (endless loops go on).
    // Completion callbacks run only withCallbacks. Returns how many tweens were completed.
    static int Complete(const Object* target, bool withCallbacks = false);
    // Ends every tween of the target where it stands, or at its end value with `complete`
    // (endless ones then simply stop). No callbacks. Returns how many tweens ended.
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);

private:
    // Reads and writes the alpha of a `Color color` member, a color()/SetColor pair, a
    // `float alpha` member or an alpha()/SetAlpha pair, whichever the type has.
    template <class T>
    static float GetAlpha(Object* o) {
        T* t = static_cast<T*>(o);
        if constexpr (requires { t->color.a; })
            return t->color.a;
        else if constexpr (requires { t->color().a; })
            return t->color().a;
        else if constexpr (requires { t->alpha + 0.0f; })
            return t->alpha;
        else
            return t->alpha();
    }
    template <class T>
    static void SetAlpha(Object* o, float alpha) {
        T* t = static_cast<T*>(o);
        if constexpr (requires { t->color.a; }) {
            t->color.a = alpha;
        } else if constexpr (requires { t->SetColor(t->color()); }) {
            auto c = t->color();
            c.a = alpha;
            t->SetColor(c);
        } else if constexpr (requires { t->alpha = alpha; }) {
            t->alpha = alpha;
        } else {
            t->SetAlpha(alpha);
        }
    }
    static Tween MakeFade(Object* target, float (*get)(Object*), void (*set)(Object*, float),
                          float alpha, float duration);
    static Tween MakeVector(TweenKind kind, Transform* target, const glm::vec3& to, float duration,
                            int axis);
};

}  // namespace engine
