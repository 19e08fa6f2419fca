#include "game/Track/Platform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Core/Chapter.h"
#include "game/Mobs/Mob.h"
#include "game/Mobs/MobMovement.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PlatformSpawner.h"
#include "game/Track/PoolManager.h"

STORMLANE_COMPONENT(Platform)

void Platform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("nextPlatformTrigger", nextPlatformTrigger);
}

void Platform::OnCreated() {
    _ownMobs.clear();
    lsMobs = &_ownMobs;
    DisableHandler();
}

void Platform::OnDisable() {
    DisableHandler();
}

void Platform::DisableHandler() {
    spawnMobs = nullptr;
    // OnDisable also comes through here, so an object that is already off is not switched off
    // again.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void Platform::OnSpawn(const std::vector<StepMobs>* mobsBeCreated) {
    gameObject()->SetActive(true);
    // Forget the previous step: nothing stays pending; the definition's lists are untouched.
    lsMobs = &_ownMobs;
    spawnMobs = nullptr;
    if (nextPlatformTrigger) nextPlatformTrigger->SetEnabled(true);
    if (mobsBeCreated) {
        lsMobs = mobsBeCreated;
        spawnMobs = [this] { CreateMobs(); };
    }
}

void Platform::OnTriggered() {
    // Each laying of the segment reports at most once.
    if (nextPlatformTrigger) nextPlatformTrigger->SetEnabled(false);
    if (spawnMobs) {
        // Run from a local because CreateMobs clears spawnMobs, which would otherwise destroy the
        // callable while it is executing.
        OnMobSpawnTriggered spawn = std::move(spawnMobs);  // CreateMobs drops the pending spawn
        spawnMobs = nullptr;
        spawn();
    }
    if (PlatformSpawner::I) PlatformSpawner::I->CreateNextPlatform(false);
}

namespace {
constexpr float kLaneHalfWidth = 4.25f;  // the outermost places of a group across the lane
constexpr int kLaneColumns = 6;
constexpr float kWaveBehind = 7.0f;  // a wave from behind starts this far behind the hero
constexpr float kWaveSideX = 7.0f;   // and one from the sides this far out
}  // namespace

glm::vec3 Platform::PlaceOf(const StepMobs& entry, int j, float tz, const glm::vec3& hero) {
    using Place = LevelPlatformHolder::Step::Place;
    using From = LevelPlatformHolder::Step::From;
    switch (entry.from) {
        case From::Behind: {
            const int col = j % kLaneColumns, row = j / kLaneColumns;
            const float x =
                -kLaneHalfWidth + 2.0f * kLaneHalfWidth * float(col) / float(kLaneColumns - 1);
            return glm::vec3(x, 0.0f, hero.z - kWaveBehind - 1.5f * float(row));
        }
        case From::Sides: {
            const float side = j % 2 == 0 ? -1.0f : 1.0f;
            const int row = j / 2;
            return glm::vec3(side * (kWaveSideX + 0.8f * float(row % 3)), 0.0f,
                             hero.z + 3.0f - 1.5f * float(row / 3));
        }
        case From::Ahead:
            break;
    }
    if (entry.place == Place::Lane) {
        const int col = j % kLaneColumns, row = j / kLaneColumns;
        // Alternate rows are shifted by half a place, so the lane has no straight clear line.
        const float shift = row % 2 == 0 ? 0.0f : kLaneHalfWidth / float(kLaneColumns - 1);
        const float x =
            -kLaneHalfWidth + 2.0f * kLaneHalfWidth * float(col) / float(kLaneColumns - 1);
        return glm::vec3(std::min(x + shift, kLaneHalfWidth), 0.0f, tz - 2.0f * float(row));
    }
    // Rows of five going back from tz; every entry fills the same places.
    const float x = std::fmod(float(j) * 1.75f, 5.0f) - 3.5f;
    return glm::vec3(x, 0.0f, tz - 2.0f * float(j / 5));
}

void Platform::CreateMobs() {
    if (!lsMobs || lsMobs->empty()) return;
    const float tz = nextPlatformTrigger ? nextPlatformTrigger->transform()->position().z
                                         : transform()->position().z;
    PoolManager* pools = PoolManager::I;
    PlayerController* hero = PlayerController::I;
    const glm::vec3 heroAt = hero ? hero->transform()->position() : glm::vec3(0.0f, 0.0f, tz);
    for (const StepMobs& entry : *lsMobs) {
        const int count = Chapter::Count(entry.count);  // later passes bring more
        const bool wave = entry.from != LevelPlatformHolder::Step::From::Ahead;
        for (int j = 0; j < count; ++j) {
            PoolObject* mob = pools ? pools->GetMob(entry.mobType) : nullptr;
            if (!mob) continue;
            mob->transform()->SetPosition(PlaceOf(entry, j, tz, heroAt));
            // A wave does not wait to be seen: it runs at the hero from where it comes in.
            if (wave && hero)
                if (Mob* m = dynamic_cast<Mob*>(mob); m && m->movement())
                    m->movement()->ChasePlayer(hero->transform());
        }
    }
    spawnMobs = nullptr;
}
