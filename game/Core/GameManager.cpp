#include "game/Core/GameManager.h"

#include "engine/audio/Sound.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/AbilitySystem.h"
#include "game/Core/PlayClock.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Player/PlayerController.h"
#include "game/Player/TouchManager.h"
#include "game/Track/PlatformSpawner.h"
#include "game/UI/UIManager.h"

STORMLANE_COMPONENT(GameManager)

namespace {
// The run flags outlive scene loads, not the application: a new run of the program starts
// "not prepared" (and not running: PlayClock resets itself at the same time).
void ResetRunFlags() {
    GameManager::canStart = false;
}
}  // namespace
STORMLANE_ON_RUNTIME_START(ResetRunFlags)

void GameManager::PrepareScene() {
    if (PlatformSpawner::I) PlatformSpawner::I->PrepareScene();
    if (UIManager::I) UIManager::I->PrepareScene();
    canStart = true;
}

void GameManager::OnGameStarted() {
    if (!canStart || isRunning) return;
    canStart = false;
    PlayClock::StartRun();
    engine::Sound::Play("ui_start");
    if (TouchManager::I) TouchManager::I->OnStartGame();
    if (PlayerController::I) PlayerController::I->OnGameStarted();
    AbilitySystem::TakeLaunchersAtStart();  // the weapons chosen on the command line
}

void GameManager::OnGameOver() {
    // First, so every per-frame behaviour stops in this same frame.
    PlayClock::Hold(PlayClock::Reason::LevelEnd);
    if (UIManager::I) UIManager::I->HandleLevelFail();
    if (LevelEnded.HasSubscribers()) LevelEnded.Raise();
}

void GameManager::OnLevelSucceed() {
    PlayClock::Hold(PlayClock::Reason::LevelEnd);
    if (UIManager::I) UIManager::I->HandleLevelSuccess();
    if (LevelEnded.HasSubscribers()) LevelEnded.Raise();
    if (PlayerController::I) PlayerController::I->LevelEndHandler();
}

void GameManager::ReloadScene(bool isSuc) {
    if (isSuc) SaveLoadManager::IncreaseLevel();
    PlayClock::LeaveLevel();
    engine::SceneLoader::LoadScene(kLevelSceneName);
}

namespace {
// `--state`: the run flags, the level's outcome (the end screen shown, or null) and the stored
// level count.
void WriteRunState(nlohmann::json& state) {
    const std::string screen = UIManager::ShownEndScreen();
    nlohmann::json outcome = nullptr;
    if (screen != "none") outcome = screen;
    state["run"] = {{"canStart", GameManager::canStart},
                    {"isRunning", GameManager::isRunning},
                    {"outcome", outcome}};
    state["levelId"] = SaveLoadManager::GetLevel();
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteRunState)
