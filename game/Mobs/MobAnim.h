// MobAnim: drives a mob's animator through its four named triggers. Every write of the state
// clears all four and sets the one it names, also when the state does not change, so a second
// "Attack" plays the whole strike again. Mobs active when the level ends go back to idle.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Fields.h"

class MobAnim : public engine::Behaviour {
public:
    // The animation states; each name is also the animator trigger that shows it.
    enum class AnimStates : int { Idle = 0, Walk = 1, Attack = 2, Die = 3 };

    void Fields(engine::FieldVisitor& v) override;

    // -- property
    AnimStates AnimState() const { return _animState; }
    void SetAnimState(AnimStates state);

    // -- lifecycle
    void Awake() override;
    void OnDestroy() override;

    // -- level end (GameManager.LevelEnded)
    void HandleLevelEnd();

    engine::Animator* animator() const { return _anim.Get(); }

private:
    engine::Ref<engine::Animator> _anim;       // the mob's animator (on the root or a child)
    AnimStates _animState = AnimStates::Idle;  // the last state set
};

STORMLANE_ENUM(MobAnim::AnimStates, Idle, Walk, Attack, Die)
