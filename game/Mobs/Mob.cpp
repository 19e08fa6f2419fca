#include "game/Mobs/Mob.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/Abilities/LootObject.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Core/Chapter.h"
#include "game/Core/Upgrades.h"
#include "game/Mobs/DamageNumbers.h"
#include "game/Mobs/HitFlash.h"
#include "game/Mobs/MobAnim.h"
#include "game/Mobs/MobMovement.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

using Orvel::Extentions::Vector::VectorExtentions;

void Mob::Fields(engine::FieldVisitor& v) {
    PoolObject::Fields(v);
    v.Field("collider", collider);
    v.Field("rb", rb);
    v.Field("_mobAnim", _mobAnim);
    v.Field("mv", mv);
    v.Field("txtDamage", txtDamage);
    v.Field("healthBar", healthBar);
    v.Field("healthFill", healthFill);
    v.Field("hitFlash", hitFlash);
    v.Field("healthMax", healthMax);
    v.Field("Cooldown", Cooldown);
    // The movement counts up to the interval; at 0 or less a mob would strike every other
    // frame, which no template means.
    if (Cooldown <= 0.0f)
        v.Reject("Cooldown",
                 "expected seconds between strikes above 0, not " + std::to_string(Cooldown));
    v.Field("Damage", Damage);
    v.Field("xpValue", xpValue);
}

// -- pool life ----------------------------------------------------------------------------------

void Mob::OnDeactivate() {
    gameObject()->SetActive(false);
}

void Mob::OnSpawn() {
    if (gameObject()->activeSelf()) ++_handOutsInPlay;
    gameObject()->SetActive(true);
    if (collider) collider->SetEnabled(true);
    if (rb) {
        rb->SetIsKinematic(false);
        // The new life starts at rest where the caller puts it: a step the old life's chase
        // asked for, or a push it took, would carry it back or away.
        rb->TakePendingMove();
        rb->SetVelocity(glm::vec3(0.0f));
    }
    if (mv) {
        mv->SetEnabled(true);
        // A new life waits for the hero where it is set out, whatever the last one chased.
        mv->ResetToWaiting();
    }
    if (_mobAnim) _mobAnim->SetAnimState(MobAnim::AnimStates::Idle);
    _isDead = false;
    _hp = fullHealth();
    HideHealth();
    // A mob handed out again while dying would otherwise vanish from under the new life.
    CancelInvoke(&Mob::OnDeactivate);
}

void Mob::OnCreated() {
    OnDeactivate();
}

void Mob::Start() {
    _hp = fullHealth();
    // The label's own holder is lifted clear of the others; a label set straight on the mob
    // is never moved (that would move the mob).
    engine::Transform* holder = txtDamage ? txtDamage->transform()->parent() : nullptr;
    _labelHolder = holder != transform() ? holder : nullptr;
    if (_labelHolder) _labelRest = _labelHolder->localPosition();
    HideHealth();
}

float Mob::fullHealth() const {
    return healthMax * Chapter::HealthScale();
}

// -- combat -------------------------------------------------------------------------------------

void Mob::ApplyDamage(float damageAmount) {
    if (_isDead) return;
    // The hero's lasting damage upgrade strengthens every harm it does.
    _hp -= damageAmount * Upgrades::Scale(UpgradeShop::Kind::Damage);
    if (txtDamage) ShowDamageLabel();
    if (hitFlash) hitFlash->Flash();
    if (_hp <= 0.0f)
        Die();
    else
        ShowHealth();
}

void Mob::ShowHealth() {
    const float full = fullHealth();
    if (healthFill) healthFill->SetFillAmount(full > 0.0f ? _hp / full : 0.0f);
    if (healthBar && !healthBar->activeSelf()) healthBar->SetActive(true);
}

void Mob::HideHealth() {
    if (healthBar) healthBar->SetActive(false);
}

bool Mob::healthBarShown() const {
    return healthBar && healthBar->activeInHierarchy();
}

float Mob::healthBarFill() const {
    return healthFill ? healthFill->fillAmount() : 0.0f;
}

void Mob::ShowDamageLabel() {
    // Format "0": the life's whole damage, halves rounded away from zero.
    txtDamage->SetText(std::to_string(static_cast<long long>(std::round(fullHealth() - _hp))));
    engine::Text* label = txtDamage.Get();
    // The label stands over the mob, lifted up the screen clear of the other labels shown, so
    // neighbours' numbers do not run together at any distance; beyond the budget the oldest
    // gives way.
    DamageNumbers::Show(label, _labelHolder, _labelRest, engine::Time::time());
    // An earlier fade jumps to its end (in the order the fades were made); an earlier shake
    // goes on. The mob keeps the handles of its label's fades, so a hit completes them without
    // searching every running tween for the label (a gravity ball hurts each mob in its field
    // every physics step).
    for (engine::Tween& fade : _labelFades) fade.Complete();
    _labelFades[0] = engine::Tweens::Fade(label, 1.0f, 0.1f);
    engine::Tweens::ShakePosition(label->transform(), 0.4f, 1.0f, 10, 90.0f, false, true);
    _labelFades[1] = engine::Tweens::Fade(label, 0.0f, 3.0f).SetEase(engine::Ease::InQuad);
}

void Mob::Die() {
    _isDead = true;
    ++_deaths;
    HideHealth();
    if (Death.HasSubscribers()) Death.Raise(gameObject());
    engine::Sound::Play("mob_death");
    BringLootObject(xpValue);
    BringDeathParticle();
    if (rb) rb->SetIsKinematic(true);
    if (collider) collider->SetEnabled(false);
    if (mv) mv->SetEnabled(false);
    if (_mobAnim) _mobAnim->SetAnimState(MobAnim::AnimStates::Die);
    Invoke(&Mob::OnDeactivate, kDeactivateDelay);
}

void Mob::Attack(engine::Transform* /*target*/) {
    if (_mobAnim) _mobAnim->SetAnimState(MobAnim::AnimStates::Attack);
}

void Mob::BringLootObject(int value) {
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    engine::GameObject* orb = pools ? pools->GetPooledLootObject() : nullptr;
    if (!orb) return;  // every orb lies on the track: this kill's experience is lost
    orb->transform()->SetPosition(VectorExtentions::WithY(transform()->position(), kLootHeight));
    // The lasting experience upgrade: more from every orb, whole points, never less.
    const float gain = Upgrades::Scale(UpgradeShop::Kind::Experience);
    if (LootObject* loot = orb->GetComponent<LootObject>())
        loot->xpValue = std::max(value, int(std::lround(float(value) * gain)));
    orb->SetActive(true);
}

void Mob::BringDeathParticle() {
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    engine::GameObject* effect = pools ? pools->GetPooledDeathParticle() : nullptr;
    if (!effect) return;
    effect->transform()->SetPosition(transform()->position());
    effect->SetActive(true);
}

MobMovement* Mob::movement() const {
    return mv.Get();
}
