// BossMob: the enemy waiting on a level's end segment. It is a melee mob like the others (it
// chases the hero once it sees it and strikes within reach), larger, and every `patternEvery`
// seconds of the fight it stands still and plays its own pattern, shown first on the ground
// for `telegraphTime` seconds:
//   Charge  a strip from the boss toward the hero, then a dash along it; the hero on the strip
//           is hit once.
//   Ring    a disc round the boss, then a ring of shots flying outward with a gap of
//           `ringGap` missing shots; a shot that reaches the hero hits it once, so the hero
//           steps through between two shots or through the gap.
//   Summon  a disc round the boss, then `summonCount` mobs of `summonType` set out round it,
//           chasing the hero at once.
// The end gate stays shut while the boss lives (BossGate); the bar at the top shows its health
// (BossBar). One boss is in play at a time: `BossMob::Current()`.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/Core/LevelPlatformHolder.h"
#include "game/Mobs/MeleeMob.h"

class BossMob : public MeleeMob {
public:
    enum class Pattern : int { Charge = 0, Ring = 1, Summon = 2 };
    enum class Phase : int { Chasing = 0, Telegraph = 1, Acting = 2 };

    std::string title;  // shown on the bar ("THE BRUTE")
    Pattern pattern = Pattern::Charge;
    float patternEvery = 5.0f;    // seconds of fighting between two patterns
    float telegraphTime = 1.0f;   // seconds the ground shows what comes
    float patternDamage = 20.0f;  // hit points a charge or a shot takes, before the chapter's rise
    engine::Ref<engine::Transform> telegraph;  // the ground marker (a flat box, unit size)
    // -- Charge
    float chargeSpeed = 14.0f;
    float chargeDistance = 9.0f;
    float chargeWidth = 2.2f;  // the strip's width; the hero within half of it is hit
    // -- Ring
    engine::Ref<engine::Transform> shots;  // its children are the ring's shots
    int ringGap = 3;                       // shots left out of the ring
    float ringSpeed = 6.0f;
    float ringReach = 14.0f;
    float shotRadius = 0.6f;
    // -- Summon
    LevelPlatformHolder::Step::MobType summonType = LevelPlatformHolder::Step::MobType::Spider;
    int summonCount = 4;
    float summonRadius = 2.5f;

    void Fields(engine::FieldVisitor& v) override;

    // -- pool life and lifecycle
    void OnSpawn() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Update() override;
    void Die() override;

    // The boss in play (set out and not yet back in its pool), or null.
    static BossMob* Current() { return _current; }
    // It has seen the hero: the fight is on.
    bool awake() const;
    Phase phase() const { return _phase; }
    int patternsPlayed() const { return _patternsPlayed; }
    // Where the charge under way or shown goes (for the bot): its start and its unit direction.
    glm::vec3 chargeFrom() const { return _chargeFrom; }
    glm::vec3 chargeDirection() const { return _chargeDir; }

private:
    void StartTelegraph();
    void Act();
    void EndPattern();
    void StepCharge(float dt);
    void StepRing(float dt);
    void HideMarkers();
    void HitHero();

    static inline BossMob* _current = nullptr;
    Phase _phase = Phase::Chasing;
    float _clock = 0.0f;  // seconds in the current phase
    glm::vec3 _chargeFrom{0.0f};
    glm::vec3 _chargeDir{0.0f, 0.0f, -1.0f};
    float _ringRadius = 0.0f;
    int _ringSkipFirst = 0;  // index of the first shot left out
    bool _heroHitThisPattern = false;
    int _patternsPlayed = 0;
};

STORMLANE_ENUM(BossMob::Pattern, Charge, Ring, Summon)
