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

// Subscribed for the component's whole life rather than while enabled: pooled mobs wake when
// their pool is made, so the level's list of subscribers has its full length before play and
// handing a mob out does not grow it. A mob out of play ignores the news.
void MobAnim::Awake() {
    GameManager::LevelEnded.Add(this, &MobAnim::HandleLevelEnd);
}

void MobAnim::OnDestroy() {
    GameManager::LevelEnded.Remove(this, &MobAnim::HandleLevelEnd);
}

void MobAnim::HandleLevelEnd() {
    if (!isActiveAndEnabled()) return;
    SetAnimState(AnimStates::Idle);
}
