// EngineSystem: a facility of the engine (physics, tweens, animators, effects, input,
// drawing) that the frame calls at its fixed places. A system overrides the hooks it needs;
// the Runtime owns one instance of each system type, made on first use.
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void PollInput() {}              // start of frame: pointer and keys
    virtual void FixedStep(float /*dt*/) {}  // after FixedUpdate: physics, trigger messages
    virtual void BeforeUpdate() {}           // after the Start calls: UI pointer events
    virtual void UpdateTweens() {}           // after Update and the routines
    virtual void UpdateAnimators() {}        // animation states and their events
    virtual void UpdateEffects() {}          // after LateUpdate: particle simulation
    virtual void ImmediateGui() {}           // after the effects: OnGUI of the behaviours
    // Just before drawing; `stepFraction` in [0, 1): how far the frame's time has gone past
    // the last fixed step, as a part of a step.
    virtual void BeforeDraw(float /*stepFraction*/) {}
    virtual void Draw() {}             // end of frame
    virtual void OnSceneUnloaded() {}  // the old scene's objects are gone
};

}  // namespace engine
