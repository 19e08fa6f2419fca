/*
 * Plays tweens from a pool of reused records. Creating one takes a slot, appends a place to the
 * play order and fills in a handle; UpdateTweens then steps the live records in that order,
 * reading start values at the first step and writing the eased value to the target. Index and
 * generation together identify a tween, so freeing a record makes its handles and its place stale
 * at once, with no search for them. Freed slots wait in _ended until Recycle moves them to _free,
 * and Compact drops stale places outside the pass. With a capacity set, a full pool completes its
 * oldest finite tween early to make room.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr std::size_t kInitialPool = 64;

// Nothing is checked here, so a record's kind must already fit its target; the kinds that come
// this way are all but Alpha and Value.
Transform* AsTransform(Object* o) {
    return static_cast<Transform*>(o);
}

// The eased progress of the current loop: 0 at its start, 1 at its end; every second loop of a
// yoyo runs backwards through the same curve.
float Progress(const TweenRecord& r) {
    // A zero duration counts as already at the end, which also avoids the division by zero.
    float t = r.duration > 0.0f ? std::clamp(r.elapsed / r.duration, 0.0f, 1.0f) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (r.completedLoops % 2) == 1) t = 1.0f - t;
    return EaseCurve::Evaluate(r.ease, t, r.overshoot);
}

// The shake's offset from its rest position at the current clock: straight runs from point to
// point, each run eased on its own.
glm::vec3 ShakeOffset(const TweenRecord& r) {
    const std::size_t moves = r.shake.count();
    if (moves == 0) return glm::vec3(0.0f);
    const float* ends = r.shake.ends();
    const glm::vec3* points = r.shake.points();
    float time = r.elapsed;
    if (r.loopType == LoopType::Yoyo && (r.completedLoops % 2) == 1) time = r.duration - time;
    // ends[] holds the time at which each run arrives, so this looks for the first run not yet
    // over and stays on the last one after that. With ends 0.1 and 0.3 and a time of 0.2, run 1 is
    // chosen: it begins at 0.1, spans 0.2 and is half done.
    std::size_t i = 0;
    while (i + 1 < moves && ends[i] < time) ++i;
    const float begin = i > 0 ? ends[i - 1] : 0.0f;
    const glm::vec3 a = i > 0 ? points[i - 1] : glm::vec3(0.0f);
    const float span = ends[i] - begin;
    const float t = span > 0.0f ? std::clamp((time - begin) / span, 0.0f, 1.0f) : 1.0f;
    return glm::mix(a, points[i], EaseCurve::Evaluate(r.ease, t, r.overshoot));
}

glm::quat RotationOf(const TweenRecord& r, float e) {
    switch (r.rotateMode) {
        case RotateMode::Fast:
            return glm::slerp(r.fromQ, r.toQ, e);
        case RotateMode::FastBeyond360:
            return Transform::FromEuler(r.from + r.change * e);
        case RotateMode::WorldAxisAdd:
            // Multiplied on the left, the turn is about the outer axes (the parent's for a local
            // rotation); on the right, as in the next case, about the object's own. Swapping the
            // factors swaps the two modes.
            return Transform::FromEuler(r.change * e) * r.fromQ;
        case RotateMode::LocalAxisAdd:
            return r.fromQ * Transform::FromEuler(r.change * e);
    }
    return r.toQ;
}

}  // namespace

TweenManager::TweenManager() {
    Reserve(kInitialPool, 0);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
    return Runtime::Current().System<TweenManager>();
}

// Unlike Get, this can be called with no current runtime and then returns null.
TweenManager* TweenManager::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSystem<TweenManager>() : nullptr;
}

// -- records --------------------------------------------------------------------------------

uint32_t TweenManager::AddRecord() {
    // The new slot is in no list yet: Reserve puts it in _free, while TakeSlot hands it straight
    // out.
    const uint32_t index = uint32_t(_records.size());
    TweenRecord& r = _records.emplace_back();
    r.index = index;
    r.shake.Reserve(_shakeMoves);
    return index;
}

// Grows and never shrinks. The shake lists come first because they may need more room even when
// there are enough records; _shakeMoves is kept so that AddRecord gives later records the same.
void TweenManager::Reserve(std::size_t records, std::size_t shakeMoves) {
    if (shakeMoves > _shakeMoves) {
        _shakeMoves = shakeMoves;
        for (TweenRecord& r : _records) {
            r.shake.Reserve(shakeMoves);
        }
    }
    const std::size_t from = _records.size();
    if (records <= from) return;
    // Every slot can be live, free or just ended at once; the play order also keeps the
    // places of records taken at the capacity until the next compaction (a frame's worth).
    _order.reserve(2 * records);
    _free.reserve(records);
    _ended.reserve(records);
    for (std::size_t i = from; i < records; ++i) AddRecord();
    // The new slots are handed out lowest first.
    for (std::size_t i = records; i-- > from;) _free.push_back(uint32_t(i));
}

// A capacity of 0 means no limit. One below the present pool size removes no record; it only makes
// TakeSlot turn to TakeOldest once the free slots run out.
void TweenManager::SetCapacity(std::size_t records) {
    Reserve(records, _shakeMoves);
    _capacity = records;
}

// Null for a stale place. The generation is compared as well because the slot may have been freed
// and taken again since, and would then play once for each of its places.
TweenRecord* TweenManager::LiveAt(std::size_t place) {
    const Place p = _order[place];
    TweenRecord& r = _records[p.index];
    return r.inUse && r.generation == p.generation ? &r : nullptr;
}

// Ends the oldest finite tween at its end value and returns its slot, or -1 if there is none or
// the slot is gone again. _oldestFrom remembers where the search stopped, so a burst of new tweens
// does not walk the same places each time; Compact resets it because it moves the places.
int64_t TweenManager::TakeOldest() {
    for (; _oldestFrom < _order.size(); ++_oldestFrom) {
        TweenRecord* r = LiveAt(_oldestFrom);
        // Endless tweens are passed over, since CompleteRecord cannot end them.
        if (!r || r->loops < 0) continue;
        const uint32_t index = r->index;
        ++_oldestFrom;
        // Its callback runs once the slot is out of reach: it may make tweens of its own.
        std::function<void()> callback = std::move(r->onComplete);
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        r->onComplete = nullptr;
        if (r->hasTarget && !r->target.Get()) callback = nullptr;  // ends quietly, as in a step
        CompleteRecord(*r, false);
        // Free noted it among the ended slots (or, had a value callback made tweens meanwhile,
        // among the free ones): it goes to the new tween instead.
        bool taken = false;
        for (std::vector<uint32_t>* list : {&_ended, &_free}) {
            // Searched from the back, where a slot freed a moment ago is most likely to be.
            const auto at = std::find(list->rbegin(), list->rend(), index);
            if (taken || at == list->rend()) continue;
            // base() of a reverse iterator points one past its element, hence the step forward
            // before converting.
            list->erase(std::next(at).base());
            taken = true;
        }
        if (callback) callback();
        return taken ? int64_t(index) : -1;
    }
    return -1;
}

uint32_t TweenManager::TakeSlot() {
    // The play order's capacity holds a frame's stale places; past that it is compacted (not
    // while the tweens play: their pass walks it).
    if (_order.size() == _order.capacity() && !_updating) Compact();
    if (_free.empty()) Recycle();
    if (_free.empty() && _capacity > 0 && _records.size() >= _capacity)
        if (const int64_t oldest = TakeOldest(); oldest >= 0) return uint32_t(oldest);
    // Also reached at full capacity when TakeOldest yields nothing, for example when all live
    // tweens are endless: the pool then grows past its capacity rather than refuse a tween.
    if (_free.empty()) return AddRecord();
    const uint32_t index = _free.back();
    _free.pop_back();
    return index;
}

// The caller fills in the returned record. Start values are not read here but in Startup, so a
// delayed tween begins from where its target is by then. A negative duration becomes 0.
TweenRecord& TweenManager::Create(TweenKind kind, Object* target, float duration, Tween& handle) {
    const uint32_t index = TakeSlot();
    TweenRecord& r = _records[index];
    // Back to the defaults, keeping the slot's identity and its lists' capacity.
    const uint32_t generation = r.generation;
    ShakeMoves shake = std::move(r.shake);
    r = TweenRecord{};
    r.index = index;
    r.generation = generation;
    r.shake = std::move(shake);
    r.shake.Clear();

    r.inUse = true;
    r.kind = kind;
    // A null target alone could mean either no target from the start or one destroyed since; this
    // flag tells them apart.
    r.hasTarget = target != nullptr;
    r.target = target;
    r.duration = std::max(0.0f, duration);
    r.ease = defaultEase;
    _order.push_back({index, generation, target});
    handle = Tween(index, generation);
    return r;
}

TweenRecord* TweenManager::Resolve(const Tween& handle) {
    if (handle._generation == 0 || handle._index >= _records.size()) return nullptr;
    TweenRecord& r = _records[handle._index];
    return r.inUse && r.generation == handle._generation ? &r : nullptr;
}

const TweenRecord* TweenManager::Resolve(const Tween& handle) const {
    return const_cast<TweenManager*>(this)->Resolve(handle);
}

// A second call does nothing, which lets Kill and KillAll call it after CompleteRecord has already
// freed the record.
void TweenManager::Free(TweenRecord& r) {
    if (!r.inUse) return;
    r.inUse = false;
    r.started = false;
    // Generation 0 marks a handle to no tween, so the wrap-around skips it.
    if (++r.generation == 0) r.generation = 1;
    r.target = nullptr;
    r.onComplete = nullptr;
    r.onValue = nullptr;
    _ended.push_back(r.index);
}

void TweenManager::Recycle() {
    _free.insert(_free.end(), _ended.begin(), _ended.end());
    _ended.clear();
}

// Moves places to new positions, so it must not run while UpdateTweens walks them by index.
// remove_if keeps the rest in order, which both the play order and TakeOldest depend on.
void TweenManager::Compact() {
    _oldestFrom = 0;
    Recycle();
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [this](Place p) {
                                    const TweenRecord& r = _records[p.index];
                                    return !r.inUse || r.generation != p.generation;
                                }),
                 _order.end());
}

// -- playing --------------------------------------------------------------------------------

void TweenManager::UpdateTweens() {
    // While this is set, callbacks may create and end tweens but nobody compacts, so index i keeps
    // its meaning through the loop.
    _updating = true;
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Tweens made during this pass (by callbacks) take their first step next frame.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i)
        if (TweenRecord* r = LiveAt(i)) Step(*r, r->independent ? real : scaled);
    _updating = false;
    Compact();
}

void TweenManager::Step(TweenRecord& r, float dt) {
    Object* target = r.target.Get();
    if (r.hasTarget && !target) {  // destroyed: end quietly, touching nothing
        Free(r);
        return;
    }
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // The time left over after the delay is played at once: with a delay of 0.5, 0.25 already
        // waited and a step of 0.5, the tween starts 0.25 seconds in.
        dt = r.delayElapsed - r.delay;
    }
    if (!r.started) Startup(r, target);
    // A tween of zero duration goes on even when no time has passed.
    if (dt <= 0.0f && r.duration > 0.0f) return;  // time stands still: leave the value alone

    r.elapsed += dt;
    bool finished = false;
    const int loops = r.loops < 0 ? -1 : std::max(1, r.loops);
    // Kept out of the loop below, where subtracting a zero duration would never end it. An endless
    // tween of zero duration writes its end value at each step and stays alive.
    if (r.duration <= 0.0f) {
        r.elapsed = 0.0f;
        finished = loops > 0;
    } else {
        // One long step can cross several loops: with duration 1, three loops and elapsed at 0.75,
        // a step of 1.5 gives 2.25, so two loops are counted and the third stands at 0.25.
        while (r.elapsed >= r.duration) {
            if (loops > 0 && r.completedLoops + 1 >= loops) {
                r.elapsed = r.duration;
                finished = true;
                break;
            }
            // Exactly at a loop's end: show that end; the next loop begins with the next step.
            if (r.elapsed == r.duration) break;
            r.elapsed -= r.duration;
            ++r.completedLoops;
            if (r.loopType == LoopType::Incremental) Increment(r);
        }
    }
    Apply(r, target);
    // A value callback run by Apply may have ended this very tween, so it is checked again.
    if (finished && r.inUse) Finish(r, true);
}

// Reads the start value from the target and turns the input into a change to be scaled by the
// progress. Runs once per tween, from its first step or from CompleteRecord.
void TweenManager::Startup(TweenRecord& r, Object* target) {
    r.started = true;
    r.delayElapsed = r.delay;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove: {
            Transform* t = AsTransform(target);
            r.from = r.kind == TweenKind::Move ? t->position() : t->localPosition();
            // From 2 with an input of 5 the change is 3, ending at 5; relative, it is 5, ending at
            // 7.
            r.change = r.relative ? r.input : r.input - r.from;
            break;
        }
        case TweenKind::MoveAxis:
        case TweenKind::LocalMoveAxis: {
            Transform* t = AsTransform(target);
            glm::vec3 p = r.kind == TweenKind::MoveAxis ? t->position() : t->localPosition();
            // Tweens of a single number keep it in x, whichever axis they move.
            r.from = glm::vec3(p[r.axis], 0.0f, 0.0f);
            r.change = glm::vec3(r.relative ? r.input.x : r.input.x - r.from.x, 0.0f, 0.0f);
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            Transform* t = AsTransform(target);
            r.fromQ = r.kind == TweenKind::Rotate ? t->rotation() : t->localRotation();
            switch (r.rotateMode) {
                case RotateMode::Fast:
                    if (r.inputIsQuaternion)
                        r.toQ = r.relative ? r.fromQ * r.inputQ : r.inputQ;
                    else
                        r.toQ = Transform::FromEuler(
                            r.relative ? Transform::ToEuler(r.fromQ) + r.input : r.input);
                    break;
                case RotateMode::FastBeyond360:
                    r.from = Transform::ToEuler(r.fromQ);
                    r.change = r.relative ? r.input : r.input - r.from;
                    break;
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd:
                    r.change = r.input;  // these modes always add
                    break;
            }
            break;
        }
        case TweenKind::LookAt: {
            Transform* t = AsTransform(target);
            r.fromQ = t->rotation();
            glm::vec3 direction = r.input - t->position();
            switch (r.constraint) {
                case AxisConstraint::None:
                    break;
                case AxisConstraint::X:
                    direction.x = 0.0f;
                    break;
                case AxisConstraint::Y:
                    direction.y = 0.0f;
                    break;
                case AxisConstraint::Z:
                    direction.z = 0.0f;
                    break;
            }
            // A target at the aimed point, or on the constrained axis through it, has no direction
            // to turn to and keeps its rotation.
            r.toQ = glm::dot(direction, direction) > 1e-12f
                        ? Transform::LookRotation(direction, r.up)
                        : r.fromQ;
            // RotationOf goes by the mode, so it is set here to blend between the two quaternions
            // whatever it was before.
            r.rotateMode = RotateMode::Fast;
            break;
        }
        case TweenKind::Alpha:
            r.from = glm::vec3(r.getAlpha(target), 0.0f, 0.0f);
            r.change = glm::vec3(r.relative ? r.input.x : r.input.x - r.from.x, 0.0f, 0.0f);
            break;
        case TweenKind::Shake: {
            Transform* t = AsTransform(target);
            r.shakeBase = t->localPosition();
            // Equal to the rest position, so the first Apply sees no movement from outside.
            r.shakeWritten = r.shakeBase;
            break;
        }
        case TweenKind::Value:
            // There is no target to read from: the start value must already be in the record.
            r.change = glm::vec3(r.relative ? r.input.x : r.input.x - r.from.x, 0.0f, 0.0f);
            break;
    }
}

// Moves the start on by one loop's change, so the next loop begins where this one ended: from 0
// with a change of 3, the second loop runs from 3 to 6.
void TweenManager::Increment(TweenRecord& r) {
    switch (r.kind) {
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
        case TweenKind::LookAt:
            switch (r.rotateMode) {
                case RotateMode::Fast: {
                    // The turn from start to end, applied once more to the end: 0 to 90 degrees
                    // becomes 90 to 180. Normalizing stops rounding errors from building up over
                    // many loops.
                    glm::quat step = r.toQ * glm::inverse(r.fromQ);
                    r.fromQ = r.toQ;
                    r.toQ = glm::normalize(step * r.toQ);
                    break;
                }
                case RotateMode::FastBeyond360:
                    r.from += r.change;
                    break;
                case RotateMode::WorldAxisAdd:
                    r.fromQ = glm::normalize(Transform::FromEuler(r.change) * r.fromQ);
                    break;
                case RotateMode::LocalAxisAdd:
                    r.fromQ = glm::normalize(r.fromQ * Transform::FromEuler(r.change));
                    break;
            }
            break;
        case TweenKind::Shake:
            break;  // every loop shakes about the same rest position
        default:
            r.from += r.change;
            break;
    }
}

void TweenManager::Apply(TweenRecord& r, Object* target) {
    const float e = r.kind == TweenKind::Shake ? 0.0f : Progress(r);
    switch (r.kind) {
        case TweenKind::Move:
            AsTransform(target)->SetPosition(r.from + r.change * e);
            break;
        case TweenKind::LocalMove:
            AsTransform(target)->SetLocalPosition(r.from + r.change * e);
            break;
        case TweenKind::MoveAxis: {
            Transform* t = AsTransform(target);
            // The position is read afresh and one component replaced, so tweens on other axes of
            // the same target can run alongside.
            glm::vec3 p = t->position();
            p[r.axis] = r.from.x + r.change.x * e;
            t->SetPosition(p);
            break;
        }
        case TweenKind::LocalMoveAxis: {
            Transform* t = AsTransform(target);
            glm::vec3 p = t->localPosition();
            p[r.axis] = r.from.x + r.change.x * e;
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::LookAt:
            AsTransform(target)->SetRotation(RotationOf(r, e));
            break;
        case TweenKind::LocalRotate:
            AsTransform(target)->SetLocalRotation(RotationOf(r, e));
            break;
        case TweenKind::Alpha:
            r.setAlpha(target, r.from.x + r.change.x * e);
            break;
        case TweenKind::Shake: {
            // The shake rides on top of whatever else moves the target this frame: what moved it
            // since the last write moves the rest position along. Untouched, the last step lands
            // exactly on the rest position.
            Transform* t = AsTransform(target);
            // If the last write was 0.2 about a rest position of 0 and the target is now at 1.2,
            // something else moved it by 1 and the rest position becomes 1.
            r.shakeBase += t->localPosition() - r.shakeWritten;
            glm::vec3 p = r.shakeBase + ShakeOffset(r);
            if (r.snapping) p = glm::round(p);
            t->SetLocalPosition(p);
            // Holds what was written, rounding included; otherwise the next step would take the
            // rounding for movement from outside.
            r.shakeWritten = p;
            break;
        }
        case TweenKind::Value:
            if (r.onValue) r.onValue(r.from.x + r.change.x * e);
            break;
    }
}

// The callback is taken out first because Free clears it, and runs last so that the tween already
// reads as inactive when it does.
void TweenManager::Finish(TweenRecord& r, bool withCallbacks) {
    std::function<void()> callback = std::move(r.onComplete);
    Free(r);
    if (withCallbacks && callback) callback();
}

void TweenManager::CompleteRecord(TweenRecord& r, bool withCallbacks) {
    if (!r.inUse || r.loops < 0) return;  // an endless tween has no end to jump to
    Object* target = r.target.Get();
    if (r.hasTarget && !target) {
        Free(r);
        return;
    }
    if (!r.started) Startup(r, target);
    // Loops still to come are counted, not played, so that Progress sees the last one. A yoyo of
    // two loops ends with one completed, where full progress flips to 0: it lands on its start
    // value.
    const int last = std::max(1, r.loops) - 1;
    while (r.completedLoops < last) {
        ++r.completedLoops;
        if (r.loopType == LoopType::Incremental) Increment(r);
    }
    r.elapsed = r.duration;
    Apply(r, target);
    if (r.inUse) Finish(r, withCallbacks);
}

// -- by target ------------------------------------------------------------------------------

int TweenManager::Complete(const Object* target, bool withCallbacks) {
    if (!target) return 0;
    int n = 0;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        // The address stored in the play order only rules places out cheaply. It can belong to a
        // new object after the old one is destroyed, so a match is confirmed through the record's
        // own target.
        if (_order[i].target != target) continue;
        TweenRecord* r = LiveAt(i);
        // Endless tweens are neither completed nor counted.
        if (r && r->loops >= 0 && r->target.Get() == target) {
            CompleteRecord(*r, withCallbacks);
            ++n;
        }
    }
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        if (_order[i].target != target) continue;
        TweenRecord* r = LiveAt(i);
        if (!r || r->target.Get() != target) continue;
        if (complete) CompleteRecord(*r, false);
        // Ends what CompleteRecord left alone: an endless tween stops where it is, even with
        // `complete`.
        Free(*r);
        ++n;
    }
    return n;
}

// Tweens still waiting out their delay count too.
bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (std::size_t i = 0; i < _order.size(); ++i) {
        if (_order[i].target != target) continue;
        const TweenRecord* r = const_cast<TweenManager*>(this)->LiveAt(i);
        if (r && r->target.Get() == target) return true;
    }
    return false;
}

void TweenManager::KillAll(bool complete) {
    for (std::size_t i = 0; i < _order.size(); ++i) {
        TweenRecord* r = LiveAt(i);
        if (!r) continue;
        if (complete) CompleteRecord(*r, false);
        Free(*r);
    }
    // During a pass UpdateTweens compacts at its end instead.
    if (!_updating) Compact();
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < _order.size(); ++i)
        n += const_cast<TweenManager*>(this)->LiveAt(i) ? 1 : 0;
    return n;
}

void TweenManager::OnSceneUnloaded() {
    _capacity = 0;  // the next scene's settings set their own
    for (std::size_t i = 0; i < _order.size(); ++i) {
        TweenRecord* r = LiveAt(i);
        // Tweens without a target, or whose target outlived the scene, play on.
        if (r && r->hasTarget && !r->target.Get()) Free(*r);
    }
    if (!_updating) Compact();
}

}  // namespace engine
