/*
 * Decides at scene start whether the hint is wanted, then each frame adds up the sideways steering
 * done near a living enemy. Reaching dodgeDistance saves the hint as done and stops further work
 * in this scene. The state writer at the end reports the flags, or null without a hint in the
 * scene.
 */
#include "game/UI/DodgeHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameSettings.h"
#include "game/Core/LevelHandler.h"
#include "game/Mobs/Mob.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(DodgeHint)

void DodgeHint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("hint", hint);
    v.Field("firstLevels", firstLevels);
    v.Field("nearDistance", nearDistance);
    v.Field("dodgeDistance", dodgeDistance);
    v.Field("lingerSeconds", lingerSeconds);
}

void DodgeHint::Awake() {
    _current = this;
}

void DodgeHint::Start() {
    _wanted = !GameSettings::dodgeHintDone() && LevelHandler::CompletedCount() < firstLevels;
    _found.reserve(16);
    Show(false);
}

void DodgeHint::Update() {
    if (!_wanted || _dodged) return;
    PlayerController* hero = PlayerController::I;
    if (!GameManager::isRunning || !hero || !hero->targetPosition) {
        Show(false);
        return;
    }
    // Steering moves the target sideways; nothing else does.
    const float x = hero->targetPosition->position().x;
    // The first sample has nothing to compare with and counts as no movement, so the starting
    // position is not taken for steering.
    const float moved = _hasLastX ? std::abs(x - _lastTargetX) : 0.0f;
    _lastTargetX = x;
    _hasLastX = true;
    if (EnemyNear()) {
        _linger = lingerSeconds;
        // Distances add up whatever their direction and are kept between enemies: 0.5 left, 0.5
        // right and 0.5 left make 1.5, a dodge at the default setting.
        _steered += moved;
        if (_steered >= dodgeDistance) {
            _dodged = true;
            GameSettings::SetDodgeHintDone();
            Show(false);
            return;
        }
    } else {
        _linger -= engine::Time::deltaTime();
    }
    // _linger starts at 0, so nothing shows before the first enemy comes near.
    Show(_linger > 0.0f);
}

bool DodgeHint::EnemyNear() {
    const glm::vec3 at = PlayerController::I->transform()->position();
    engine::Physics::OverlapSphere(at, nearDistance, _found, engine::LayerMask::GetMask("Enemy"));
    for (engine::Collider* c : _found) {
        const Mob* mob = c->GetComponent<Mob>();
        // A body can keep its collider after death, so only a living Mob on the collider's own
        // object counts.
        if (mob && !mob->isDead()) return true;
    }
    return false;
}

void DodgeHint::Show(bool on) {
    if (!hint || hint->activeSelf() == on) return;
    hint->SetActive(on);
    // Reached only when the hint object really switches on, so a missing hint never reports as
    // shown.
    if (on) _everShown = true;
}

namespace {
// `--state`: whether this run gets the first-run hint, showed it, and saw the player dodge.
void WriteHintState(nlohmann::json& state) {
    const DodgeHint* h = DodgeHint::Current();
    state["hint"] = h ? nlohmann::json{{"wanted", h->wanted()},
                                       {"shown", h->everShown()},
                                       {"dodged", h->dodged()}}
                      : nlohmann::json(nullptr);
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteHintState)
