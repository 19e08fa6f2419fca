#include "game/Mobs/MobAnim.h"

#include "engine/data/ComponentRegistry.h"
#include "game/Core/GameManager.h"

STORMLANE_COMPONENT(MobAnim)

namespace {
constexpr const char* kTriggers[] = {"Idle", "Walk", "Attack", "Die"};  // by AnimStates value
}

void MobAnim::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_anim", _anim);
}

void MobAnim::SetAnimState(AnimStates state) {
    _animState = state;
    if (!_anim) return;
    for (const char* t : kTriggers) _anim->ResetTrigger(t);
    _anim->SetTrigger(kTriggers[int(state)]);
}

void MobAnim::OnEnable() {
    GameManager::LevelEnded.Add(this, &MobAnim::HandleLevelEnd);
}

void MobAnim::OnDisable() {
    GameManager::LevelEnded.Remove(this, &MobAnim::HandleLevelEnd);
}

void MobAnim::HandleLevelEnd() {
    SetAnimState(AnimStates::Idle);
}
