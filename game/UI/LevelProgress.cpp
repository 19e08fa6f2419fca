#include "game/UI/LevelProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/ComponentRegistry.h"
#include "game/Core/LevelHandler.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PlatformSpawner.h"

STORMLANE_COMPONENT(LevelProgress)

void LevelProgress::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("imgFill", imgFill);
    v.Field("label", label);
    v.Field("goalOffset", goalOffset);
}

// The hero stands where the scene put it until the run starts.
void LevelProgress::Start() {
    if (PlayerController::I) _startZ = PlayerController::I->transform()->position().z;
    Update();
}

void LevelProgress::Update() {
    const float progress = Progress();
    if (imgFill) imgFill->SetFillAmount(progress);
    // Whole percents, written only when they change: a steady frame builds no string.
    const int percent = int(std::floor(progress * 100.0f));
    if (label && percent != _shownPercent) {
        _shownPercent = percent;
        label->SetText("TRACK " + std::to_string(percent) + "%");
    }
}

// Read each time: the level definition is chosen in the managers' start steps, whose order
// among the scene's other start steps is the scene's.
float LevelProgress::GoalZ() const {
    if (!LevelHandler::I || !LevelHandler::I->crntLevel || !PlatformSpawner::I) return _startZ;
    const int steps = LevelHandler::I->GetLevelStepLength();
    return PlatformSpawner::I->intervalZ * float(steps + 1) + goalOffset;
}

float LevelProgress::Progress() const {
    const float goalZ = GoalZ();
    if (!PlayerController::I || goalZ <= _startZ) return 0.0f;
    const float z = PlayerController::I->transform()->position().z;
    return std::clamp((z - _startZ) / (goalZ - _startZ), 0.0f, 1.0f);
}
