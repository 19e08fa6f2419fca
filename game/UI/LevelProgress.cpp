#include "game/UI/LevelProgress.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "game/Core/LevelHandler.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PlatformSpawner.h"

STORMLANE_COMPONENT(LevelProgress)

void LevelProgress::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("imgFill", imgFill);
    v.Field("goalOffset", goalOffset);
}

// The hero stands where the scene put it until the run starts.
void LevelProgress::Start() {
    if (PlayerController::I) _startZ = PlayerController::I->transform()->position().z;
    Update();
}

void LevelProgress::Update() {
    if (imgFill) imgFill->SetFillAmount(Progress());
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
