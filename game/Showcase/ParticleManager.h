// ParticleManager: the effect showcase. It shows one looping copy of one effect template at a
// time under `sceneWorld`, its name as a label, and "PREV" and "NEXT" buttons that step through
// `particles` with wrap-around. Effects that collide bounce on `plane`. A rebuild takes two
// frames; presses meanwhile are ignored.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/GuiBehaviour.h"

class ParticleManager : public engine::GuiBehaviour {
public:
    // -- data
    engine::Ref<engine::GameObject> sceneWorld;  // receives the shown effect
    engine::Ref<engine::GameObject> plane;       // the effects' collision plane
    int actualParticle = 0;                      // index of the shown effect
    std::vector<engine::Prefab> particles;       // the effect templates, one per label
    engine::Ref<engine::GameObject> particle;    // the shown copy
    bool GUI_ON = true;                          // draw the label and the buttons
    bool isChange = false;                       // a rebuild is under way
    std::vector<std::string> particleNames{
        "EFFECT FOR BUTTERFLY", "EGG EXPLODE", "PICK UP EFFECT", "HIT", "SMOKE - 1", "SMOKE - 2",
        "TRUCK SMOKE",          "WALL CRUSH"};

    void Fields(engine::FieldVisitor& v) override;

    // -- start: shows the first effect
    void Start() override;

    // -- drawn every frame
    void OnGUI() override;

    // Starts rebuilding the shown effect for the current `actualParticle`.
    void createParticle();

private:
    engine::Coroutine RebuildRoutine();
};
