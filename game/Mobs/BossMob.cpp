/*
 * Runs a boss as a melee mob that breaks off its chase at intervals to play one special pattern.
 * Update steps through the phases on _clock, which StartTelegraph, Act and EndPattern restart: a
 * chase, a warning marker on the ground, then the pattern itself. Act completes a summon at once,
 * while a charge or a ring advances frame by frame in StepCharge or StepRing until its distance or
 * reach is used up. Movement is switched off in StartTelegraph and on again in EndPattern, so each
 * pattern has to finish there.
 */
#include "game/Mobs/BossMob.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/audio/Sound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Core/Chapter.h"
#include "game/Core/GameManager.h"
#include "game/Mobs/MobMovement.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PoolManager.h"

STORMLANE_COMPONENT(BossMob)

namespace {
constexpr float kMarkerLift = 0.03f;  // the ground marker sits just above the path
constexpr float kTwoPi = 6.28318530718f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void BossMob::Fields(engine::FieldVisitor& v) {
    MeleeMob::Fields(v);
    // Times, speeds and counts a pattern cannot play with are data errors at their field.
    v.Field("title", title);
    v.Field("pattern", pattern);
    v.FieldAbove("patternEvery", patternEvery, 0.0f);
    v.FieldAtLeast("telegraphTime", telegraphTime, 0.0f);
    v.Field("patternDamage", patternDamage);
    v.Field("telegraph", telegraph);
    v.FieldAbove("chargeSpeed", chargeSpeed, 0.0f);
    v.Field("chargeDistance", chargeDistance);
    v.Field("chargeWidth", chargeWidth);
    v.Field("shots", shots);
    v.FieldAtLeast("ringGap", ringGap, 0);
    v.FieldAbove("ringSpeed", ringSpeed, 0.0f);
    v.Field("ringReach", ringReach);
    v.Field("shotRadius", shotRadius);
    v.Field("summonType", summonType);
    v.FieldAtLeast("summonCount", summonCount, 0);
    v.Field("summonRadius", summonRadius);
}

void BossMob::OnSpawn() {
    MeleeMob::OnSpawn();
    _current = this;
    _phase = Phase::Chasing;
    _clock = 0.0f;
    _patternsPlayed = 0;
    HideMarkers();
}

void BossMob::OnDeactivate() {
    // Cleared only while it still names this boss, so an earlier boss going away does not unset
    // one spawned later.
    if (_current == this) _current = nullptr;
    MeleeMob::OnDeactivate();
}

void BossMob::OnDestroy() {
    if (_current == this) _current = nullptr;
}

bool BossMob::awake() const {
    return mv && mv->state() != MobMovement::State::Waiting;
}

void BossMob::Die() {
    HideMarkers();
    _phase = Phase::Chasing;
    MeleeMob::Die();
    engine::Sound::Play("boss_down");
}

void BossMob::HideMarkers() {
    if (telegraph) telegraph->gameObject()->SetActive(false);
    if (shots) shots->gameObject()->SetActive(false);
}

void BossMob::Update() {
    // The clock stands still while the run is stopped or the boss still waits, so the first
    // pattern comes patternEvery seconds of play after it wakes, not after it spawns.
    if (!GameManager::isRunning || isDead() || !awake()) return;
    const float dt = engine::Time::deltaTime();
    _clock += dt;
    switch (_phase) {
        case Phase::Chasing:
            if (_clock >= patternEvery) StartTelegraph();
            break;
        case Phase::Telegraph:
            if (_clock >= telegraphTime) Act();
            break;
        case Phase::Acting:
            if (pattern == Pattern::Charge) StepCharge(dt);
            if (pattern == Pattern::Ring) StepRing(dt);
            break;
    }
}

void BossMob::StartTelegraph() {
    PlayerController* hero = PlayerController::I;
    // Without a hero the phase stays Chasing and the clock runs on, so the telegraph is tried
    // again on the next frame.
    if (!hero) return;
    _phase = Phase::Telegraph;
    _clock = 0.0f;
    _heroHitThisPattern = false;
    // The boss stands while it shows and plays its pattern.
    if (mv) mv->SetEnabled(false);
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    const glm::vec3 at = transform()->position();
    if (!telegraph) return;
    engine::Transform* marker = telegraph.Get();
    marker->gameObject()->SetActive(true);
    if (pattern == Pattern::Charge) {
        const glm::vec3 toHero = Flat(hero->transform()->position() - at);
        const float len = glm::length(toHero);
        // A hero almost on top of the boss gives no usable direction, and dividing by a length of
        // 0 would spoil the vector, so -z is taken instead.
        _chargeDir = len > 1e-4f ? toHero / len : glm::vec3(0.0f, 0.0f, -1.0f);
        _chargeFrom = Flat(at);
        marker->SetRotation(engine::Transform::LookRotation(_chargeDir));
        // The marker is scaled about its position, so it goes half the dash ahead: for a
        // chargeDistance of 8 its centre lies 4 from the boss.
        marker->SetPosition(_chargeFrom + _chargeDir * (chargeDistance * 0.5f) +
                            glm::vec3(0.0f, kMarkerLift, 0.0f));
        marker->SetLocalScale(glm::vec3(chargeWidth, 0.02f, chargeDistance));
    } else {
        const float reach = pattern == Pattern::Ring ? 4.0f : summonRadius * 2.0f;
        marker->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        marker->SetPosition(Flat(at) + glm::vec3(0.0f, kMarkerLift, 0.0f));
        marker->SetLocalScale(glm::vec3(reach, 0.02f, reach));
    }
    engine::Sound::Play("boss_telegraph");
}

void BossMob::Act() {
    _phase = Phase::Acting;
    _clock = 0.0f;
    ++_patternsPlayed;
    if (pattern == Pattern::Charge) return;  // the strip stays shown under the dash
    if (telegraph) telegraph->gameObject()->SetActive(false);
    if (pattern == Pattern::Ring) {
        _ringRadius = 0.5f;
        const int n = shots ? shots->childCount() : 0;
        _ringSkipFirst = n > 0 ? engine::Random::Range(0, n) : 0;
        if (shots) shots->gameObject()->SetActive(true);
        // A step of no time places the shots at the starting radius in this same frame, instead of
        // showing them where they were last left.
        StepRing(0.0f);
        return;
    }
    // Summon: set out round the boss, chasing at once.
    PoolManager* pools = PoolManager::I;
    PlayerController* hero = PlayerController::I;
    const glm::vec3 at = Flat(transform()->position());
    for (int i = 0; i < summonCount && pools; ++i) {
        PoolObject* mob = pools->GetMob(summonType);
        if (!mob) continue;
        // Spreads the mobs evenly: a summonCount of 4 gives 0, 90, 180 and 270 degrees. A mob the
        // pool cannot give leaves its place in the circle empty.
        const float angle = kTwoPi * float(i) / float(std::max(1, summonCount));
        mob->transform()->SetPosition(at + summonRadius *
                                               glm::vec3(std::cos(angle), 0.0f, std::sin(angle)));
        if (auto* m = dynamic_cast<Mob*>(mob); m && m->movement() && hero)
            m->movement()->ChasePlayer(hero->transform());
    }
    EndPattern();
}

void BossMob::StepCharge(float dt) {
    const float travelled = _clock * chargeSpeed;
    // Cuts the last step to what is left of the dash; travelled already includes this frame. At
    // speed 10, frames of 0.1 s and a distance of 9.5, the tenth frame has travelled 10, so the
    // step is min(1, 9.5 - 10 + 1) = 0.5.
    const float step =
        std::min(chargeSpeed * dt, std::max(0.0f, chargeDistance - travelled + chargeSpeed * dt));
    const glm::vec3 to = transform()->position() + _chargeDir * step;
    if (rb)
        rb->MovePosition(to);
    else
        transform()->SetPosition(to);
    if (PlayerController* hero = PlayerController::I) {
        const glm::vec3 rel = Flat(hero->transform()->position() - to);
        const float along = glm::dot(rel, _chargeDir);
        const float across = glm::length(rel - along * _chargeDir);
        // Hit when the boss's front meets the hero inside the strip.
        if (!_heroHitThisPattern && across < chargeWidth * 0.5f && std::abs(along) < 1.2f)
            HitHero();
    }
    if (travelled >= chargeDistance) EndPattern();
}

void BossMob::StepRing(float dt) {
    _ringRadius += ringSpeed * dt;
    const int n = shots ? shots->childCount() : 0;
    const glm::vec3 centre = Flat(transform()->position());
    PlayerController* hero = PlayerController::I;
    // With no hero the point lies far outside the ring, so the pattern plays out without a hit.
    const glm::vec3 heroAt = hero ? Flat(hero->transform()->position()) : glm::vec3(1e9f);
    for (int i = 0; i < n; ++i) {
        engine::Transform* shot = shots->GetChild(i);
        // The gap is ringGap neighbouring shots from _ringSkipFirst on, wrapping past the last:
        // with n 12, first 10 and gap 3, shots 10, 11 and 0 are left out. Adding n keeps the
        // remainder from being negative.
        const bool left = (i - _ringSkipFirst + n) % n < ringGap;
        shot->gameObject()->SetActive(!left);
        if (left) continue;
        const float angle = kTwoPi * float(i) / float(n);
        const glm::vec3 p =
            centre + _ringRadius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        shot->SetPosition(p + glm::vec3(0.0f, 1.0f, 0.0f));
        // Measured from the ground point p, not the raised shot, so height plays no part in a hit.
        if (!_heroHitThisPattern && glm::distance(p, heroAt) < shotRadius) HitHero();
    }
    if (_ringRadius >= ringReach) EndPattern();
}

void BossMob::HitHero() {
    // Stays set until the next telegraph, so a pattern hurts the hero at most once, however many
    // frames or shots touch it.
    _heroHitThisPattern = true;
    CountStrikeLanded();
    if (PlayerController* hero = PlayerController::I) {
        hero->ReceiveDamage(patternDamage * Chapter::DamageScale());
        hero->SplashBlood(transform());
    }
    engine::Sound::Play("mob_strike");
}

void BossMob::EndPattern() {
    HideMarkers();
    _phase = Phase::Chasing;
    // Restarting here makes patternEvery the chase time between two patterns, not the time from
    // one pattern's start to the next.
    _clock = 0.0f;
    if (mv && !isDead()) mv->SetEnabled(true);
}

namespace {
// `--state`: the boss in play (null without one): its title, health, phase and patterns.
void WriteBossState(nlohmann::json& state) {
    const BossMob* boss = BossMob::Current();
    if (!boss) {
        state["boss"] = nullptr;
        return;
    }
    // Die does not itself clear the current boss, so a dead one can still be reported, with dead
    // true, until it is deactivated or destroyed.
    state["boss"] = {{"title", boss->title},
                     {"hp", boss->hp()},
                     {"fullHealth", boss->fullHealth()},
                     {"awake", boss->awake()},
                     {"dead", boss->isDead()},
                     {"phase", int(boss->phase())},
                     {"patternsPlayed", boss->patternsPlayed()}};
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteBossState)
