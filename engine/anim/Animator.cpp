#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(Animator)

namespace {
// A chain of clips of no length (or an event that keeps restarting states) must not hold the
// frame: at most this many state changes per step.
constexpr int kMaxStatesPerStep = 32;
}  // namespace

// Pooled mobs come and go with their animators: the enabled list keeps capacity for all of them.
Animator::Animator() {
    EnabledComponents::Expect<Animator>();
}

Animator::~Animator() {
    EnabledComponents::Forget<Animator>();
}

void Animator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("controller", controller);
    v.Field("speed", _speed);
    // Read with its template, so a bad controller file stops the load before any object exists
    // instead of when the animator wakes (the controller is cached for that moment).
    if (v.reading() && !controller.path.empty()) AnimatorController::Load(controller.path);
}

// -- lifecycle ------------------------------------------------------------------------------

void Animator::Awake() {
    LoadController();
    BindEvents();
}

void Animator::OnEnable() {
    // A controller path changed in code after the animator woke.
    if (awakeCalled() && controller.path != _loadedPath && !controller.path.empty()) {
        LoadController();
        BindEvents();
    }
    Restart();
    EnabledComponents::Join(this);
    _system = &Runtime::Current().System<AnimatorSystem>();  // the phase that advances it
    _system->Join(*this);
}

void Animator::OnDisable() {
    EnabledComponents::Leave(this);
    if (_resting) TimeNow(_time, _passes);  // holds the time it has reached
    _resting = false;
    if (_system) _system->Leave(*this);
    _system = nullptr;
    ++_serial;  // events of a step in progress stop here
}

void Animator::LoadController() {
    if (controller.path.empty() || controller.path == _loadedPath) return;
    // Bad controller data is bad data like any other: the DataError goes up to the loader.
    _controller = AnimatorController::Load(controller.path);
    _loadedPath = controller.path;
    _triggerSetAt.assign(_controller->triggers.size(), 0);
    _triggersSet = 0;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    Wake();  // its time is worked out from the controller it rests in
    _controller = std::move(c);
    _loadedPath = controller.path;
    _triggerSetAt.assign(_controller ? _controller->triggers.size() : 0, 0);
    _triggersSet = 0;
    if (awakeCalled()) BindEvents();
    Restart();
}

void Animator::BindEvents() {
    _bindings.clear();
    _bindingStart.clear();
    if (!_controller) return;
    std::vector<Behaviour*> behaviours;
    gameObject()->GetComponents(behaviours);
    const auto& ops = _controller->operations;
    for (std::size_t op = 0; op < ops.size(); ++op) {
        _bindingStart.push_back(uint32_t(_bindings.size()));
        for (Behaviour* b : behaviours)
            if (AnimationEventRegistry::Invoke f = AnimationEventRegistry::Find(*b, ops[op]))
                _bindings.push_back({b, f});
        if (_bindingStart.back() != _bindings.size()) continue;
        // Nothing answers: name the first event that calls it, and who could.
        std::string where;
        for (const auto& s : _controller->states)
            for (const auto& e : s.events)
                if (where.empty() && e.operation == int(op)) where = e.pointer;
        std::string who = AnimationEventRegistry::TypesAnswering(ops[op]);
        Log::Error(_controller->file + ": " + where + "/call: no behaviour on \"" +
                   gameObject()->name + "\" answers the animation event \"" + ops[op] + "\"" +
                   (who.empty() ? " (no type registers it with STORMLANE_ANIMATION_EVENT)"
                                : " (answered by: " + who + ")"));
    }
    _bindingStart.push_back(uint32_t(_bindings.size()));
}

// -- driving --------------------------------------------------------------------------------

bool Animator::ReportUnknown(std::string_view what, std::string_view name) const {
    if (!_controller) {
        if (!_reportedNoController)
            Log::Error("Animator on \"" + gameObject()->name + "\": no controller, so no " +
                       std::string(what) + " \"" + std::string(name) + "\"");
        _reportedNoController = true;
        return false;
    }
    std::string key = std::string(what) + ":" + std::string(name);
    if (_controller->FirstReportOf(key)) {
        std::string known;
        if (what == "trigger") {
            known = _controller->TriggerList();
        } else {
            for (const auto& s : _controller->states) known += (known.empty() ? "" : ", ") + s.name;
        }
        Log::Error(_controller->file + ": no " + std::string(what) + " \"" + std::string(name) +
                   "\" (used on \"" + gameObject()->name + "\"; the controller has: " + known +
                   ")");
    }
    return false;
}

void Animator::SetTrigger(std::string_view name) {
    int t = _controller ? _controller->FindTrigger(name) : -1;
    if (t < 0) {
        ReportUnknown("trigger", name);
        return;
    }
    if (_triggerSetAt[std::size_t(t)] == 0) ++_triggersSet;
    _triggerSetAt[std::size_t(t)] = ++_triggerClock;
    Wake();  // taken in the phase's next step
}

void Animator::ResetTrigger(std::string_view name) {
    int t = _controller ? _controller->FindTrigger(name) : -1;
    if (t < 0) {
        ReportUnknown("trigger", name);
        return;
    }
    if (_triggerSetAt[std::size_t(t)] != 0) --_triggersSet;
    _triggerSetAt[std::size_t(t)] = 0;
}

bool Animator::HasTrigger(std::string_view name) const {
    return _controller && _controller->FindTrigger(name) >= 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int t = _controller ? _controller->FindTrigger(name) : -1;
    return t >= 0 && _triggerSetAt[std::size_t(t)] != 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int s = _controller ? _controller->FindState(state) : -1;
    if (s < 0) {
        ReportUnknown("state", state);
        return;
    }
    const float t =
        std::clamp(normalizedTime, 0.0f, 1.0f) * _controller->states[std::size_t(s)].length;
    Enter(s, t);
}

void Animator::Restart() {
    std::fill(_triggerSetAt.begin(), _triggerSetAt.end(), 0u);
    _triggersSet = 0;
    _triggerClock = 0;
    if (_controller)
        Enter(_controller->defaultState, 0.0f);
    else
        _state = -1;
}

void Animator::SetSpeed(float speed) {
    Wake();  // the time so far at the old rate
    _speed = speed;
}

void Animator::Enter(int state, float time) {
    Wake();
    _state = state;
    _time = time;
    _passes = 0;
    _atPassStart = true;
    ++_serial;
}

// -- reading --------------------------------------------------------------------------------

const AnimatorController::State* Animator::currentState() const {
    return _controller && _state >= 0 ? &_controller->states[std::size_t(_state)] : nullptr;
}

std::string_view Animator::currentStateName() const {
    const auto* s = currentState();
    return s ? std::string_view(s->name) : std::string_view();
}

std::string_view Animator::currentPose() const {
    const auto* s = currentState();
    return s ? std::string_view(s->pose) : std::string_view();
}

bool Animator::IsInState(std::string_view name) const {
    return currentStateName() == name;
}

float Animator::stateTime() const {
    float time;
    int passes;
    TimeNow(time, passes);
    return time;
}

float Animator::normalizedTime() const {
    const auto* s = currentState();
    if (!s) return 0.0f;
    if (s->length <= 0.0f) return 1.0f;
    float time;
    int passes;
    TimeNow(time, passes);
    return float(passes) + time / s->length;
}

void Animator::TimeNow(float& time, int& passes) const {
    time = _time;
    passes = _passes;
    if (!_resting || _restRate <= 0.0f) return;
    const float length = _controller->states[std::size_t(_state)].length;
    const double played = double(_time) + (_system->clock() - _restClock) * double(_restRate);
    const double whole = std::floor(played / double(length));
    time = float(played - whole * double(length));
    passes = _passes + int(whole);
    if (time >= length) {  // rounded up to the clip's end: the next pass's start
        time = 0.0f;
        ++passes;
    }
}

// -- playing --------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!_controller || _state < 0) return;

    // The trigger set first wins; any others stay set for a later step. Most steps have none
    // set, and then the list (memory of its own, per animator) is not looked at.
    if (_triggersSet > 0) {
        int chosen = -1;
        for (std::size_t t = 0; t < _triggerSetAt.size(); ++t)
            if (_triggerSetAt[t] != 0 &&
                (chosen < 0 || _triggerSetAt[t] < _triggerSetAt[std::size_t(chosen)]))
                chosen = int(t);
        _triggerSetAt[std::size_t(chosen)] = 0;
        --_triggersSet;
        const auto& trigger = _controller->triggers[std::size_t(chosen)];
        if (trigger.state != _state || trigger.restart) Enter(trigger.state, 0.0f);
    }

    const float rate = std::max(0.0f, _speed);
    PlayTime(deltaTime * rate);
    RestIfNothingDue(rate);
}

void Animator::RestIfNothingDue(float rate) {
    // Switched off by one of its events, or a trigger waiting for the next step.
    if (!_system || !isActiveAndEnabled() || _triggersSet > 0 || _state < 0) return;
    const auto& s = _controller->states[std::size_t(_state)];
    const bool loopsQuietly = s.loop && s.events.empty() && s.length > 0.0f;
    const bool holds = !s.loop && s.next < 0 && _time >= s.length;
    if (!loopsQuietly && !holds) return;
    _resting = true;
    _restRate = loopsQuietly ? rate * s.speed : 0.0f;
    _restClock = _system->clock();
    _system->Rest(*this);
}

void Animator::Wake() {
    if (!_resting) return;
    TimeNow(_time, _passes);
    _atPassStart = false;  // a quiet loop has no events to run at a pass's start
    _resting = false;
    _system->Wake(*this);
}

void Animator::PlayTime(float step) {
    for (int changes = 0; changes < kMaxStatesPerStep; ++changes) {
        const auto& s = _controller->states[std::size_t(_state)];
        const float advance = step * s.speed;
        const float from = _time;
        const bool fromStart = _atPassStart;
        const float end = from + advance;
        if (end < s.length) {  // stays within the clip
            if (advance <= 0.0f) return;
            _time = end;
            _atPassStart = false;
            FireEvents(from, end, fromStart);
            return;
        }
        // The clip ends within this step (at once for a clip of no length).
        _time = s.length;
        _atPassStart = false;
        if (!FireEvents(from, s.length, fromStart)) return;
        step = s.speed > 0.0f ? (end - s.length) / s.speed : 0.0f;
        if (s.loop) {
            _time = 0.0f;
            ++_passes;
            _atPassStart = true;
        } else if (s.next >= 0) {
            Enter(s.next, 0.0f);
        } else {
            return;  // holds its last pose
        }
        // What is left of the step plays on in the next pass or state; a state of no length
        // is passed through even without time left.
        if (step <= 0.0f && (s.loop || _controller->states[std::size_t(_state)].length > 0.0f))
            return;
    }
}

bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const auto& s = _controller->states[std::size_t(_state)];
    if (s.events.empty() || _bindingStart.empty()) return true;
    const uint32_t serial = _serial;
    const int state = _state;
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const auto& e = s.events[i];
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        const uint32_t begin = _bindingStart[std::size_t(e.operation)];
        const uint32_t end = _bindingStart[std::size_t(e.operation) + 1];
        for (uint32_t b = begin; b < end; ++b) {
            Behaviour* receiver = _bindings[b].receiver.Get();
            if (!receiver) continue;
            _bindings[b].invoke(*receiver);
            // The operation may have switched state, restarted it or switched this animator
            // off; the old state's remaining events are then dropped.
            if (_serial != serial || _state != state || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

}  // namespace engine
