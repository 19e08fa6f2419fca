// Behaviour: a component with an enabled flag and the lifecycle callbacks the scene calls.
//
// Lifecycle (see Runtime::RunFrame for the order within a frame):
//   Awake      once, the first time the object is active in the hierarchy
//   OnEnable   each time the behaviour becomes enabled and active in the hierarchy
//   Start      once, before the first Update, when first enabled
//   FixedUpdate / Update / LateUpdate   while enabled and active
//   OnDisable  paired with every OnEnable (also before destruction)
//   OnDestroy  once, when destroyed, if Awake ran
// Declare the overrides public: the scene finds at compile time which per-frame callbacks a
// type overrides and only calls those.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MemberKey.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Stops (on = false) or resumes the per-frame calls among `calls` (GameObject::kUpdate,
    // kLateUpdate, kFixedUpdate) while the behaviour stays enabled: for one that finds it has
    // nothing to do each frame from some point on (a label with no camera to face), so that a
    // frame's walk over thousands of behaviours need not visit it. Other callbacks go on.
    void SetPerFrameCalls(unsigned calls, bool on);

    // -- lifecycle callbacks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // The window lost or regained focus, or the application was hidden or shown.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // -- routines that wait across frames
    // Runs the routine up to its first wait now; it then belongs to this behaviour. Starting
    // on an inactive object logs and does nothing (returns a null id).
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // -- calls scheduled on scaled time, identified by member function
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        ScheduleInvoke(MemberKey::Of(this, method), &CallMember<T>, delaySeconds, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds) {
        ScheduleInvoke(MemberKey::Of(this, method), &CallMember<T>, delaySeconds, repeatSeconds);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelScheduled(MemberKey::Of(this, method), true);
    }
    void CancelInvoke() { CancelScheduled(MemberKey{this}, false); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsScheduled(MemberKey::Of(this, method), true);
    }
    bool IsInvoking() const { return IsScheduled(MemberKey{this}, false); }

    // -- engine bookkeeping
    bool awakeCalled() const { return _awakeCalled; }
    bool startCalled() const { return _startCalled; }
    bool enableCalled() const { return _enableCalled; }
    unsigned updateFlags() const { return _updateFlags; }
    // The per-frame calls it overrides and has not stopped.
    unsigned perFrameCalls() const { return _updateFlags & ~_stoppedCalls; }
    int runningCoroutines() const { return _runningCoroutines; }

private:
    friend class Scene;
    friend class GameObject;
    friend class CoroutineScheduler;
    template <class T>
    static void CallMember(const MemberKey& k) {
        T* self = static_cast<T*>(static_cast<Behaviour*>(const_cast<void*>(k.receiver)));
        (self->*k.As<void (T::*)()>())();
    }
    void ScheduleInvoke(const MemberKey& key, void (*call)(const MemberKey&), float delay,
                        float repeat);
    void CancelScheduled(const MemberKey& key, bool matchMember);
    bool IsScheduled(const MemberKey& key, bool matchMember) const;

    bool _enabled = true;
    bool _awakeCalled = false;
    bool _enableCalled = false;  // OnEnable ran and its OnDisable has not
    bool _startCalled = false;
    bool _startQueued = false;
    bool _destroyCalled = false;
    unsigned _updateFlags = 0;
    unsigned _stoppedCalls = 0;  // by SetPerFrameCalls
    uint64_t _attachOrder = 0;   // its place in the scene's update lists
    int _runningCoroutines = 0;
};

}  // namespace engine
