/*
 * Moves the hero by physics velocity and keeps its health. Swipes move only the target point;
 * FixedUpdate then reads that point to set velocity and facing, so input and motion meet in
 * targetPosition. Damage and healing both go through SetHP, which calls Die at zero, and then
 * refresh the bar from the stored value. OnGameStarted fills the health from maxHP, which must be
 * above 0 or the run would begin with a death.
 */
#include "game/Player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "engine/tween/Tweens.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Core/CameraController.h"
#include "game/Core/Configs.h"
#include "game/Core/GameManager.h"
#include "game/Services/Vibrator.h"
#include "game/Toolkit/Extentions/Transforms/TransformExtentions.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

using Orvel::Extentions::Transforms::TransformExtentions;
using Orvel::Extentions::Vector::VectorExtentions;

STORMLANE_COMPONENT(PlayerController)

void PlayerController::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("anim", anim);
    v.Field("targetPosition", targetPosition);
    v.Field("rb", rb);
    v.Field("ps_blood", ps_blood);
    v.Field("hpFillImage", hpFillImage);
    v.Field("txtDamage", txtDamage);
    v.Field("AbilitiesParent", AbilitiesParent);
    v.Field("armor", armor);
    v.Field("isShieldActive", isShieldActive);
    v.Field("maxHP", maxHP);
    v.Field("particleLevelUp", particleLevelUp);
    v.Field("imgHpStart", imgHpStart);
    v.Field("imgHpBody", imgHpBody);
    v.Field("spRedStart", spRedStart);
    v.Field("spRedBase", spRedBase);
    v.Field("spGreenStart", spGreenStart);
    v.Field("spGreenBase", spGreenBase);
}

// -- properties ---------------------------------------------------------------------------------

void PlayerController::SetAnimState(AnimStates state) {
    // The state starts as Idle, so asking for Idle before anything else sets no trigger. The new
    // state is stored before the animator check, so AnimState() is right even without an animator.
    if (state == _animState) return;
    _animState = state;
    if (!anim) return;
    switch (state) {
        case AnimStates::Walk:
            anim->SetTrigger("Walk");
            break;
        case AnimStates::Idle:
            anim->SetTrigger("Idle");
            break;
        case AnimStates::Die:
            anim->SetTrigger("Die");
            break;
    }
}

// Does not clamp: ReceiveDamage and Heal do that before calling. Die runs inside this call, and
// again on every further call with 0 or less.
void PlayerController::SetHP(float value) {
    _hp = value;
    if (_hp <= 0.0f) Die();
}

// -- lifecycle ----------------------------------------------------------------------------------

void PlayerController::OnEnable() {
    ExperienceSystem::XPLevelUpgraded.Add(this, &PlayerController::LevelUpgradeHandler);
}

void PlayerController::OnDisable() {
    ExperienceSystem::XPLevelUpgraded.Remove(this, &PlayerController::LevelUpgradeHandler);
}

void PlayerController::FixedUpdate() {
    if (!GameManager::isRunning) return;
    // The velocity uses the facing left by the previous step; this step's turn shows in the next
    // one.
    FollowTarget();
    LookAtTarget();
}

// -- steering -----------------------------------------------------------------------------------

float PlayerController::SpeedForDistance(float distance) {
    // The lower limit holds even at distance 0, so a hero standing on its target still gets the
    // base minimum. Between the limits, a target 3 units away gives a speed of 6.
    return std::clamp(2.0f * distance, Configs::SPEED_PLAYER_BASE_MIN,
                      Configs::SPEED_PLAYER_BASE_MAX);
}

void PlayerController::FollowTarget() {
    if (!targetPosition || !rb) return;
    const glm::vec3 d =
        VectorExtentions::WithY(targetPosition->position() - transform()->position(), 0.0f);
    // Along the hero's own facing, not straight at the target; the vertical part too is
    // overwritten every frame.
    rb->SetVelocity(SpeedForDistance(glm::length(d)) * transform()->forward());
}

void PlayerController::LookAtTarget() {
    if (!targetPosition) return;
    // Aiming at the hero's own height keeps the turn level; a target point at y = 0 could
    // otherwise tilt it.
    const glm::vec3 aim =
        VectorExtentions::WithY(targetPosition->position(), transform()->position().y);
    TransformExtentions::SlowLookAt(transform(), aim, kRotateSpeed);
}

void PlayerController::SwipeTargetPosition(glm::vec3 dif) {
    if (!targetPosition) return;
    const glm::vec3 t = targetPosition->position();
    const float c = CameraController::I ? CameraController::I->transform()->position().z : 0.0f;
    const float x = std::clamp(t.x + dif.x, -X_BOUND, X_BOUND);
    // With the camera at z = 10 the target lands between z = 13 and z = 33, however long the
    // swipe. The limits are applied only when a swipe arrives.
    const float z = std::clamp(t.z + dif.z, c + 3.0f, c + 23.0f);
    targetPosition->SetPosition(glm::vec3(x, 0.0f, z));
}

// -- run ----------------------------------------------------------------------------------------

void PlayerController::OnGameStarted() {
    SetAnimState(AnimStates::Walk);
    SetHP(maxHP);
}

void PlayerController::LevelEndHandler() {
    SetAnimState(AnimStates::Idle);
    // FixedUpdate writes no velocity once the run stops, so the last one is cleared here or the
    // body could carry on with it.
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    if (AbilitiesParent) AbilitiesParent->SetActive(false);
}

void PlayerController::LevelUpgradeHandler() {
    engine::Sound::Play("level_up");
    if (particleLevelUp) particleLevelUp->Play();
}

// -- health -------------------------------------------------------------------------------------

void PlayerController::ReceiveDamage(float f) {
    if (isShieldActive || !GameManager::isRunning) return;
    Vibrator::Haptic(engine::HapticPattern::MediumImpact);
    engine::Sound::Play("hero_hurt");
    const float reduced = (100.0f - armor) / 100.0f * f;
    // With armour 25 a blow of 20 becomes 15. The clamp limits only the stored health: with 5
    // left, that blow stores 0 but still shows and raises 15. A fatal blow runs Die inside SetHP,
    // and the bar, number and Hurt event below still follow.
    SetHP(std::clamp(HP() - reduced, 0.0f, maxHP));
    UpdateHealthBarFill();
    const float fill = hpFillImage ? hpFillImage->fillAmount() : HP() / maxHP;
    const bool low = fill <= kLowHealthFill;
    if (imgHpStart) imgHpStart->SetSprite(low ? spRedStart : spGreenStart);
    if (imgHpBody) imgHpBody->SetSprite(low ? spRedBase : spGreenBase);
    DamageTextHandler(reduced, engine::colors::red);
    if (Hurt.HasSubscribers()) Hurt.Raise(reduced);
}

void PlayerController::SplashBlood(engine::Transform* applierTransform) {
    if (isShieldActive || !ps_blood || !applierTransform) return;
    // Mirrors the attacker through the hero, so the splash points away from it: hero at x = 1 and
    // attacker at x = 3 give an aim at x = -1.
    glm::vec3 aim = 2.0f * transform()->position() - applierTransform->position();
    aim = VectorExtentions::WithY(aim, ps_blood->transform()->position().y);
    ps_blood->transform()->LookAt(aim);
    ps_blood->Play();
}

void PlayerController::Heal(float f) {
    if (HP() == maxHP || !GameManager::isRunning) return;
    engine::Sound::Play("hero_heal");
    // Must come before SetHP, because it needs the old health: at 90 of 100, a heal of 25 shows
    // 10.
    DamageTextHandler(std::min(maxHP - HP(), f), engine::colors::green);
    SetHP(std::clamp(HP() + f, 0.0f, maxHP));
    UpdateHealthBarFill();
}

void PlayerController::Die() {
    engine::Log::Info("I AM DEAD");
    engine::Sound::Play("hero_death");
    GameManager::OnGameOver();
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    SetAnimState(AnimStates::Die);
    if (AbilitiesParent) AbilitiesParent->SetActive(false);
}

void PlayerController::UpdateHealthBarFill() {
    if (hpFillImage) hpFillImage->SetFillAmount(maxHP > 0.0f ? HP() / maxHP : 0.0f);
}

void PlayerController::DamageTextHandler(float f, engine::Color color) {
    if (!txtDamage) return;
    // Format "0": a whole number, halves rounded away from zero.
    txtDamage->SetText(std::to_string(static_cast<long long>(std::round(f))));
    txtDamage->SetColor(color);
    engine::Text* label = txtDamage.Get();
    // One label serves all numbers, so tweens left from the previous number are completed first.
    // Fades run on the label and the shake on its transform, hence two checks.
    if (engine::Tweens::IsTweening(label)) engine::Tweens::Complete(label);
    if (engine::Tweens::IsTweening(label->transform()))
        engine::Tweens::Complete(label->transform());
    engine::Tweens::Fade(label, 1.0f, 0.1f);
    engine::Tweens::ShakePosition(label->transform(), 0.4f, 1.0f, 10, 90.0f, false, true);
    engine::Tweens::Fade(label, 0.0f, 3.0f).SetEase(engine::Ease::InQuad);
}

namespace {
// `--state`: the hero's health, armour, shield, position and animation.
void WriteHeroState(nlohmann::json& state) {
    PlayerController* p = PlayerController::I;
    if (!p) {
        state["hero"] = nullptr;
        return;
    }
    // Indexed by the AnimStates value, so the order must match the enum, and a new state needs a
    // name here too.
    static const char* const kAnimNames[] = {"Walk", "Idle", "Die"};
    state["hero"] = {{"hp", p->HP()},
                     {"maxHP", p->maxHP},
                     {"armor", p->armor},
                     {"shield", p->isShieldActive},
                     {"position", engine::StateSnapshot::Vec3(p->transform()->position())},
                     {"anim", kAnimNames[int(p->AnimState())]}};
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteHeroState)
