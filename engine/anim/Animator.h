// Animator: plays the states of a controller (engine/anim/AnimatorController.h) on its object.
// Triggers switch states from whatever plays; clips that do not loop go on to their next
// state; animation events call named operations of the behaviours on this object
// (engine/anim/AnimationEventRegistry.h) at their clip times. The drawn pose is procedural:
// the renderer reads the current state's pose and normalised time.
//
// Timing: the animator advances in the frame's animator phase (after Update, the routines and
// the tweens) by the scaled frame time times its speed, so it stands still at time scale 0.
// With nothing due it rests out of the phase, its time worked out when read (AnimatorSystem.h).
// A trigger set during a frame takes effect in that frame's animator phase: the new state starts
// at its clip's beginning and plays that frame's time. An event fires in the step in which the
// clip's time passes its moment (an event at 0 in the first step of each pass), once per pass
// through a looping clip, and never when the state is left before its moment. An event's
// operation that calls Play switches at once and drops the events the old state still had in
// that step; a trigger it sets is taken in the next frame's step.
//
// Enabling the animator (also when its object is activated again) starts it afresh in the
// controller's default state with no trigger set.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

namespace engine {

class AnimatorSystem;

class Animator : public Behaviour {
public:
    // -- data
    AssetPath controller;  // "animators/mob" -> assets/animators/mob.json; empty: no states

    Animator();
    ~Animator() override;
    void Fields(FieldVisitor& v) override;

    // -- lifecycle
    void Awake() override;     // loads the controller, binds its events (reports unanswered)
    void OnEnable() override;  // default state, no triggers; joins the animator phase
    void OnDisable() override;

    // -- driving
    // Sets a trigger; it stays set until a state change uses it or ResetTrigger clears it.
    // A name the controller does not have is reported once (with the controller's file).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasTrigger(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    // Switches to `state` at once, at a point of its clip (0 to 1); unknown names are reported.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Uses a controller made in code (or loaded elsewhere) instead of the `controller` path.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Playback rate of every state (0 holds the pose); the data field "speed".
    float speed() const { return _speed; }
    void SetSpeed(float speed);

    // -- reading (drawing, tests)
    const AnimatorController* controllerData() const { return _controller.get(); }
    // The playing state, or null without a controller.
    const AnimatorController::State* currentState() const;
    std::string_view currentStateName() const;
    std::string_view currentPose() const;
    bool IsInState(std::string_view name) const;
    // Seconds into the current pass of the clip.
    float stateTime() const;
    // The clip's progress: its fractional part is the place in the current pass, its whole
    // part the passes completed (1 and above: a clip that does not loop has ended).
    float normalizedTime() const;

    // -- engine: one step of `deltaTime` seconds (the animator phase calls it)
    void Advance(float deltaTime);

private:
    struct Binding {
        Ref<Behaviour> receiver;
        AnimationEventRegistry::Invoke invoke;
    };

    void LoadController();
    void BindEvents();
    void Restart();
    void Enter(int state, float time);
    void PlayTime(float step);
    // Leaves the animator phase when nothing is due until something changes the animator.
    void RestIfNothingDue(float rate);
    // Back in the phase, its time brought to the phase's clock (nothing when playing).
    void Wake();
    // The clip time and passes at the phase's clock.
    void TimeNow(float& time, int& passes) const;
    // Runs the events of the playing state in (from, to] (or [from, to] at a pass's start);
    // false when one of them changed the animator's state or switched it off.
    bool FireEvents(float from, float to, bool includeFrom);
    bool ReportUnknown(std::string_view what, std::string_view name) const;

    // What every step reads comes first, side by side: a step of a thousand animators is
    // bound by the memory it touches.
    std::shared_ptr<const AnimatorController> _controller;
    int _state = -1;
    float _time = 0.0f;  // resting: the time when it came to rest
    int _passes = 0;     // completed passes of a looping clip (resting: as for _time)
    float _speed = 1.0f;
    AnimatorSystem* _system = nullptr;  // the phase it is in, while enabled
    bool _resting = false;
    float _restRate = 0.0f;               // resting: clip seconds per second of the phase's clock
    double _restClock = 0.0;              // resting: the phase's clock when it came to rest
    bool _atPassStart = true;             // events at the current time have not run yet
    uint32_t _serial = 0;                 // bumped at every state change, so events see it
    int _triggersSet = 0;                 // entries of _triggerSetAt that are not 0
    std::vector<uint32_t> _triggerSetAt;  // per trigger: 0 unset, else the order it was set in
    uint32_t _triggerClock = 0;
    std::string _loadedPath;              // the `controller` path _controller came from
    std::vector<Binding> _bindings;       // grouped by operation
    std::vector<uint32_t> _bindingStart;  // per operation, into _bindings (+ one end entry)
    mutable bool _reportedNoController = false;
};

}  // namespace engine
