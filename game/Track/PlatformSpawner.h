// PlatformSpawner: lays the track along +z from segments of equal length `intervalZ`: the
// start segment, then middle segments from a fixed ring (the first without mobs, then one per
// step of the level definition), then the end segment with the level's boss. The scene
// preparation lays the start and four segments; every crossing of a segment lays the one four
// ahead.
//
// Nothing is copied from a template during play: the preparation also makes the end segment
// (inactive until it is laid) and `pickUpPoolSize` health pick-ups. A pick-up that has
// flown to the hero is laid again; only when every pick-up made is still out on the track
// is another one copied.
#pragma once

#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/data/Fields.h"
#include "game/Abilities/HealthPickUp.h"
#include "game/Core/Singleton.h"
#include "game/Track/Platform.h"

class PlatformSpawner : public Singleton<PlatformSpawner> {
public:
    struct Pool {
        std::deque<engine::Ref<Platform>> pooledObjects;  // the ring, made by CreatePool
        int poolSize = 5;                                 // middle segments in the ring
        void Fields(engine::FieldVisitor& v);
    };

    // The ring must exceed the look-ahead of four, or the segment being crossed is moved away.
    static constexpr int kMinimumPoolSize = 5;

    std::vector<engine::Prefab> midPlatforms;    // middle segment per theme id
    std::vector<engine::Prefab> startPlatforms;  // start segment per theme id
    std::vector<engine::Prefab> endPlatforms;    // end segment per theme id
    glm::vec3 startPoint{0.0f};                  // world position of the start segment
    float intervalZ = 0.0f;                      // segment length; distance between origins
    engine::Prefab HPPickUp;                     // the health pick-up
    int pickUpPoolSize = 4;                      // health pick-ups made with the scene
    int platformThemeID = 0;                     // theme of the current level
    int createdPlatfromCount = -1;               // index of the last laid segment
    int levelStep = 0;                           // next step of the definition to lay
    bool isEndCreated = false;                   // the end segment has been laid
    Pool pool;                                   // the ring of middle segments
    float bossOffsetZ = -2.0f;                   // the boss's place from the end segment's origin

    void Fields(engine::FieldVisitor& v) override;

    // -- scene preparation
    void PrepareScene();
    void Init();
    void CreatePool();
    void CreateInitialSteps(int count, int initialOffset);
    void CreateStartGame();
    void CreateEndSegment();
    void CreatePickUps();

    // -- laying
    void CreateNextPlatform(bool isInitialPlatform);
    Platform* GetPooledPlatform();
    void CreateEndGame();
    // Sets the level's boss out on the end segment and shuts the gate (nothing without one).
    void CreateBoss();
    // One roll in ten places a health pick-up somewhere on the segment.
    void HPPickUpHandler(Platform* p);

private:
    // A pick-up made earlier that is not out on the track (never laid, or delivered), or null.
    HealthPickUp* FreePickUp() const;

    engine::Ref<engine::GameObject> _endSegment;      // made by the preparation, laid at the end
    std::vector<engine::Ref<HealthPickUp>> _pickUps;  // every pick-up made, in making order
};
