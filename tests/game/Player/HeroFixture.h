// A hero in a scene made in code: the hero with its body, its bar images and
// floating number, the steering target on a camera rig with the main camera, and the game
// manager. The run starts running at full health.
#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/view/Camera.h"
#include "game/Core/CameraController.h"
#include "game/Player/PlayerController.h"
#include "game/Player/TouchManager.h"
#include "tests/game/GameTestSupport.h"

// The constructor builds and wires the whole scene, then runs one frame, so a test body starts
// with the hero idle until StartRun() is called. rt is declared first and is therefore destroyed
// last. The raw pointers are borrowed views of scene objects; nothing here deletes them.
struct HeroFixture {
    engine::Runtime rt;
    gametest::ScopedDataDir data;
    PlayerController* hero = nullptr;
    engine::Transform* target = nullptr;
    CameraController* rig = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* abilities = nullptr;
    engine::ParticleSystem* blood = nullptr;
    engine::ParticleSystem* levelUp = nullptr;
    TouchManager* touch = nullptr;

    explicit HeroFixture(glm::vec3 rigAt = glm::vec3(0, 0, -5)) {
        using namespace gametest;
        // GameManager's flags and events are static and outlive a fixture, so the run is reset
        // before any object is made.
        ResetRun();
        // Without a simulated device no haptic play is counted, and hapticPlays() would stay at 0.
        rt.System<engine::Haptics>().SimulateDevice();
        Batch batch;
        Add<GameManager>(Make("GameManager"));
        touch = Add<TouchManager>(Make("TouchManager"));
        engine::GameObject* rigGo = Make("CameraRig");
        rigGo->transform()->SetPosition(rigAt);
        rig = Add<CameraController>(rigGo);
        engine::GameObject* cam = Make("Main Camera", rigGo->transform());
        cam->SetTag("MainCamera");
        cam->transform()->SetLocalPosition(glm::vec3(0, 10, -7));
        cam->transform()->SetLocalEulerAngles(glm::vec3(45, 0, 0));
        camera = Add<engine::Camera>(cam);
        target = Make("Target", rigGo->transform())->transform();
        // With the default rig at z -5 the target starts at world z 1; with a rig at z 10 it
        // starts at 16.
        target->SetLocalPosition(glm::vec3(0, 0, 6));

        engine::GameObject* heroGo = Make("Hero");
        heroGo->SetTag("Player");
        hero = Add<PlayerController>(heroGo);
        auto* body = Add<engine::Rigidbody>(heroGo);
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        Add<engine::CapsuleCollider>(heroGo);
        hero->rb = body;
        hero->targetPosition = target;
        hero->hpFillImage = Add<engine::Image>(Make("Fill", heroGo->transform()));
        hero->imgHpStart = Add<engine::Image>(Make("Start", heroGo->transform()));
        // The fill and the body are one image here, so fill amount and bar colour are read from
        // the same object.
        hero->imgHpBody = hero->hpFillImage;
        hero->txtDamage = Add<engine::Text>(Make("Number", heroGo->transform()));
        // Four different paths let a test tell by sprite().path which colour the hero chose.
        hero->spRedStart = {"red-start"};
        hero->spRedBase = {"red-base"};
        hero->spGreenStart = {"green-start"};
        hero->spGreenBase = {"green-base"};
        blood = Add<engine::ParticleSystem>(Make("Blood", heroGo->transform()));
        hero->ps_blood = blood;
        levelUp = Add<engine::ParticleSystem>(Make("LevelUp", heroGo->transform()));
        hero->particleLevelUp = levelUp;
        abilities = Make("Abilities", heroGo->transform());
        hero->AbilitiesParent = abilities;
        // Both effects stay silent on their own, so isPlaying() reports only what the hero
        // started.
        blood->playOnAwake = false;
        levelUp->playOnAwake = false;
        batch.End();
        Frame();
    }

    // Each step is 1/60 s, so Frame(30) is half a second of game time.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60);
    }
    // Ready, then started: walking at full health.
    void StartRun() {
        GameManager::canStart = true;
        GameManager::OnGameStarted();
    }
    int hapticPlays() { return rt.System<engine::Haptics>().totalPlays(); }
};
