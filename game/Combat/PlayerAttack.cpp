/*
 * Drives a launcher while it is enabled: trigger contacts and mob deaths keep a list of enemies in
 * range, and a coroutine turns that list into volleys. When the cooldown runs out, the listed mobs
 * in view are sorted nearest first and DoAction is called once per shot. PlaceProjectile and
 * Launch are the two halves of a shot, taking a pooled object, aiming it, then enabling it.
 * Disabling stops the coroutine even in the middle of a volley.
 */
#include "game/Combat/PlayerAttack.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/Sound.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/Camera.h"
#include "game/Combat/CombatSounds.h"
#include "game/Combat/PlayerAttackPoolManager.h"
#include "game/Mobs/Mob.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"
#include "game/Track/EnemyCapacity.h"

using Orvel::Extentions::Vector::VectorExtentions;

void PlayerAttack::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("attackStyle", attackStyle);
    v.Field("cooldown", cooldown);
    v.Field("radiusAreaAttack", radiusAreaAttack);
    v.Field("projectileCount", projectileCount);
    v.Field("damageBonusMultipliar", damageBonusMultipliar);
    v.Field("imageCooldown", imageCooldown);
    if (v.reading() && cooldown <= 0.0f) v.Reject("cooldown", "expected a number above 0");
}

// Subscribed for the object's whole life, not just while enabled, so a launcher still switched off
// grows its buffers too. The method is virtual, so an override such as NovaAttack's receives the
// call.
PlayerAttack::PlayerAttack() {
    EnemyCapacity::Grew.Add(this, &PlayerAttack::ReserveForEnemies);
}

PlayerAttack::~PlayerAttack() {
    EnemyCapacity::Grew.Remove(this, &PlayerAttack::ReserveForEnemies);
}

// Catches up with the capacity reached before this launcher subscribed.
void PlayerAttack::OnDataLoaded() {
    ReserveForEnemies(EnemyCapacity::colliders);
}

void PlayerAttack::ReserveForEnemies(std::size_t enemyColliders) {
    lsEnemiesInRange.reserve(enemyColliders);
    _targets.reserve(enemyColliders);
    _inRange.reserve(enemyColliders);
}

// The list is rebuilt first because mobs may already stand inside the range. The coroutine waits a
// frame before anything else, so no shot is fired from within OnEnable.
void PlayerAttack::OnEnable() {
    ListEnemiesInRange();
    _routine = StartCoroutine(SkillHandler());
    Mob::Death.Add(this, &PlayerAttack::EnemyDeathHandler);
}

void PlayerAttack::OnDisable() {
    StopCoroutine(_routine);
    Mob::Death.Remove(this, &PlayerAttack::EnemyDeathHandler);
}

void PlayerAttack::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != kEnemyLayer) return;
    engine::Transform* enemy = other.gameObject()->transform();
    // Listed already when the launcher was switched on.
    if (std::find(lsEnemiesInRange.begin(), lsEnemiesInRange.end(), enemy) ==
        lsEnemiesInRange.end())
        lsEnemiesInRange.emplace_back(enemy);
}

void PlayerAttack::ListEnemiesInRange() {
    const engine::SphereCollider* range = GetComponent<engine::SphereCollider>();
    if (!range || !range->enabled()) return;  // no range of its own: the list is kept as given
    lsEnemiesInRange.clear();
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 5 at scale (1,
    // 2, 1) reaches 10. The absolute value above keeps mirrored scales positive.
    const float radius = range->radius() * std::max({scale.x, scale.y, scale.z});
    engine::Physics::OverlapSphere(transform()->TransformPoint(range->center()), radius, _inRange,
                                   engine::LayerMask::GetMask("Enemy"));
    for (engine::Collider* c : _inRange)
        if (c->gameObject()->layer() == kEnemyLayer && !c->isTrigger())
            lsEnemiesInRange.emplace_back(c->gameObject()->transform());
}

void PlayerAttack::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() == kEnemyLayer) RemoveFirst(other.gameObject()->transform());
}

void PlayerAttack::EnemyDeathHandler(engine::GameObject* enemyObject) {
    if (enemyObject) RemoveFirst(enemyObject->transform());
}

void PlayerAttack::RemoveFirst(engine::Transform* enemy) {
    auto it = std::find(lsEnemiesInRange.begin(), lsEnemiesInRange.end(), enemy);
    if (it != lsEnemiesInRange.end()) lsEnemiesInRange.erase(it);
}

void PlayerAttack::CountDown() {
    _countDownTimer -= engine::Time::deltaTime();
    // A cooldown pushed to 0 or below by upgrades fires every frame; its icon shows empty.
    const float fill = cooldown > 0.0f ? _countDownTimer / cooldown : 0.0f;
    // With 1.5 s left of a 2 s cooldown the icon is 0.75 full; the clamp covers the frame where
    // the timer drops below zero.
    if (imageCooldown) imageCooldown->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// The timer stands still during a volley, since CountDown runs only at the top of the loop. With a
// cooldown of 2 s and three shots, the next volley comes about 2 s plus three shot intervals after
// this one began.
engine::Coroutine PlayerAttack::SkillHandler() {
    while (true) {
        co_await engine::NextFrame();
        CountDown();
        if (_countDownTimer > 0.0f) continue;
        _countDownTimer = cooldown;  // overshoot past zero is not carried over
        if (!SortTargets()) continue;
        if (_targets.empty()) {
            // Nothing in range: the volley goes straight down the track; the count is read
            // again before every shot.
            for (int i = 0; i < projectileCount; ++i) {
                ++_shotsFired;
                DoAction(nullptr);
                co_await engine::WaitForSeconds(kShotInterval);
            }
            continue;
        }
        // The volley aims at the mobs as they were listed when it began: a mob that dies
        // meanwhile is still shot at (mobs are never destroyed, so its transform stays).
        const std::size_t n = std::min(std::size_t(std::max(projectileCount, 0)), _targets.size());
        // Unlike the unaimed volley, the number of shots is fixed beforehand: 5 projectiles with 3
        // targets give 3 shots, one per mob. A negative count is raised to 0 before the unsigned
        // cast, which would otherwise make it huge.
        for (std::size_t j = 0; j < n; ++j) {
            ++_shotsFired;
            DoAction(_targets[j].item.Get());
            co_await engine::WaitForSeconds(kShotInterval);
        }
    }
}

// True with an empty _targets means no listed mob is in view, and the volley goes unaimed; false
// means the list held an empty reference, and the caller skips the volley.
bool PlayerAttack::SortTargets() {
    _targets.clear();
    const glm::vec3 from = transform()->position();
    for (const engine::Ref<engine::Transform>& enemy : lsEnemiesInRange) {
        if (!enemy) return false;
        if (InView(enemy->position()))
            _targets.push_back({glm::distance(from, enemy->position()), enemy});
    }
    SortNearestFirst(_targets);
    return true;
}

bool PlayerAttack::InView(const glm::vec3& point) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;  // no view to keep to (a scene without a camera)
    const glm::vec3 v = camera->WorldToViewportPoint(point);
    // Depth is tested as well because a point behind the camera can still project inside the
    // view's borders.
    return v.z > 0.0f && v.x >= -kViewMargin && v.x <= 1.0f + kViewMargin && v.y >= -kViewMargin &&
           v.y <= 1.0f + kViewMargin;
}

// Returns null when there is no pool manager or no object to be had, so callers must check before
// Launch.
engine::GameObject* PlayerAttack::PlaceProjectile(engine::Transform* enemy, bool aimAtSpawnHeight) {
    PlayerAttackPoolManager* pools = PlayerAttackPoolManager::I;
    engine::GameObject* obj = pools ? pools->GetPooledAttackObject(attackStyle) : nullptr;
    if (!obj) return nullptr;
    engine::Transform* launcher = transform();
    const glm::vec3 origin = launcher->position();
    const glm::vec3 spawn = origin + 0.5f * (launcher->forward() + launcher->up());
    obj->transform()->SetPosition(spawn);
    // This aim is a true line from the spawn point to the middle of the body, so the shot may tilt
    // up or down.
    if (enemy && aimAtSpawnHeight) {
        const engine::Collider* body = enemy->gameObject()->GetComponent<engine::Collider>();
        const glm::vec3 middle = body ? enemy->TransformPoint(body->center()) : enemy->position();
        if (glm::dot(middle - spawn, middle - spawn) > 0.0f)
            obj->transform()->SetRotation(engine::Transform::LookRotation(middle - spawn));
        return obj;
    }
    const glm::vec3 aim = enemy ? enemy->position() : origin + glm::vec3(0, 0, 1);
    const glm::vec3 levelled = VectorExtentions::WithY(aim, aimAtSpawnHeight ? spawn.y : origin.y);
    // With aimAtSpawnHeight off, the heading is level: a launcher at (0, 1, 0) and a mob at (3, 2,
    // 4) give (3, 0, 4).
    const glm::vec3 direction = levelled - origin;
    // A zero vector has no heading, so the object then keeps the rotation it had.
    if (glm::dot(direction, direction) > 0.0f)
        obj->transform()->SetRotation(engine::Transform::LookRotation(direction));
    return obj;
}

// Enabling runs the attack's OnEnable, where a strike already blasts, so position and per-shot
// values must be set before this call.
void PlayerAttack::Launch(engine::GameObject* obj) {
    obj->SetActive(true);
    engine::Sound::Play(CombatSounds::Shot(attackStyle));
}
