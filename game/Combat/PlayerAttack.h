// PlayerAttack: a launcher, the part of an active ability that fires by itself. It sits on its
// own object under the hero's AbilitiesParent, inactive until its ability is unlocked. While
// active it keeps the mobs inside its range trigger (layer 6 "Enemy" only, in order of entry,
// dropped when they leave or die; switched on, it lists at once the mobs already inside, so a
// volley in its first frames is aimed too), counts its cooldown down, shows what is left of it
// on the ability icon's fill, and when it runs out fires a volley: one shot at each of the
// nearest mobs in range that the player can see (inside the main camera's view, a small
// margin allowed), nearest first, at most `projectileCount`, 0.2 s apart; with no such mob the
// shots go straight down the track. The abilities change the public values as they are
// upgraded; each value is read when it is used, so a change counts from the next volley or shot.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/Combat/AttackStyles.h"
#include "game/Combat/NearestFirst.h"

class PlayerAttack : public engine::Behaviour {
public:
    static constexpr int kEnemyLayer = 6;
    static constexpr float kShotInterval = 0.2f;  // seconds of game time between two shots
    // How far outside the camera's view (a share of its width and height) a mob still counts
    // as seen: one whose feet are just off the edge shows its body.
    static constexpr float kViewMargin = 0.05f;

    AttackStyles attackStyle = AttackStyles::Fireball;  // the attack pool this launcher draws from
    float cooldown = 1.0f;          // seconds counted between volleys; must stay above 0
    float radiusAreaAttack = 0.0f;  // the nova's pulse radius, the lightning strike's blast radius
    int projectileCount = 1;        // the most shots in one volley
    float damageBonusMultipliar = 1.0f;                            // handed to every shot
    std::vector<engine::Ref<engine::Transform>> lsEnemiesInRange;  // in order of entry
    engine::Ref<engine::Image> imageCooldown;  // the ability icon's cooldown fill; may be unset

    void Fields(engine::FieldVisitor& v) override;

    // -- lifecycle
    PlayerAttack();
    ~PlayerAttack() override;
    // Capacity for the range list and the volley's targets, made with the copy (a launcher
    // switched on by a card in play allocates nothing), and again when the mob pools are
    // made after it.
    void OnDataLoaded() override;
    // Capacity in the lists of mobs in reach for `enemyColliders` of them (EnemyCapacity).
    virtual void ReserveForEnemies(std::size_t enemyColliders);
    void OnEnable()
        override;  // lists the mobs in range, starts the firing routine, hears Mob::Death
    void OnDisable() override;  // stops both
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // -- the shots
    // One shot at `enemy` (a mob's transform) or, with none, straight down the track.
    virtual void DoAction(engine::Transform* enemy) = 0;
    // The firing routine: the cooldown count and the volleys.
    virtual engine::Coroutine SkillHandler();

    void EnemyDeathHandler(engine::GameObject* enemyObject);

    // -- reading (state snapshot, tests, benchmarks)
    float countdown() const { return _countDownTimer; }
    int shotsFired() const { return _shotsFired; }  // DoAction calls of volleys (and pulses)
    // A point inside the main camera's view, with the margin (true with no main camera).
    static bool InView(const glm::vec3& point);

protected:
    // One frame of the cooldown count: the timer and the icon's fill.
    void CountDown();
    // Takes a free attack object of this launcher's style, puts it half a unit ahead of and
    // above the launcher and turns it toward `enemy` (or one unit down the world's forward
    // axis), levelled at the launcher's height or, with `aimAtSpawnHeight`, at its own. A shot
    // that harms only by touching its mob (`aimAtSpawnHeight`: the single shot, the chain bolt)
    // flies instead from where it is straight at the middle of the mob's body (its collider's
    // centre): levelled above the launcher it climbed over a spider's back. Null when the pool
    // has none free: the shot is lost. The caller writes its values, then activates it.
    engine::GameObject* PlaceProjectile(engine::Transform* enemy, bool aimAtSpawnHeight);
    // Activates a placed attack object (its enable step launches it or deals its blast) and
    // plays this launcher's shot.
    void Launch(engine::GameObject* obj);

    float _countDownTimer = 0.0f;  // seconds left until the next volley
    int _shotsFired = 0;

private:
    // The mobs in range that the player sees, nearest first; false when an entry no longer
    // exists.
    bool SortTargets();
    // The mobs inside the range trigger now, in the order the query finds them: the world
    // reports them entering only at its next step.
    void ListEnemiesInRange();
    void RemoveFirst(engine::Transform* enemy);

    std::vector<ByDistance<engine::Ref<engine::Transform>>> _targets;  // the volley's own copy
    std::vector<engine::Collider*> _inRange;  // the query's answer when switched on
    engine::CoroutineId _routine;
};
