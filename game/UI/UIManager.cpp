#include "game/UI/UIManager.h"

#include <string>

#include "engine/audio/Sound.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Core/GameManager.h"
#include "game/Core/SaveLoadManager.h"

STORMLANE_COMPONENT(UIManager)

void UIManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("ParentAbilityCards", ParentAbilityCards);
    v.Field("ParentAbilityIcons", ParentAbilityIcons);
    v.Field("CanvasLevelFail", CanvasLevelFail);
    v.Field("CanvasLevelSuccess", CanvasLevelSuccess);
    v.Field("txtXPLevel", txtXPLevel);
    v.Field("txtChapter", txtChapter);
    v.Field("imgXPFill", imgXPFill);
}

void UIManager::PrepareScene() {
    if (txtChapter) txtChapter->SetText("CHAPTER " + std::to_string(SaveLoadManager::GetLevel()));
}

void UIManager::HideHud() {
    if (imgXPFill) {
        if (engine::Transform* bar = imgXPFill->transform()->parent())
            bar->gameObject()->SetActive(false);
    }
    if (ParentAbilityIcons) ParentAbilityIcons->SetActive(false);
    if (ParentAbilityCards) ParentAbilityCards->SetActive(false);
    if (txtChapter) txtChapter->gameObject()->SetActive(false);
}

// The end screens: the theme's music gives way to the screen's sound and its sting.
void UIManager::HandleLevelSuccess() {
    HideHud();
    engine::Sound::StopMusic();
    engine::Sound::Play("screen_success");
    engine::Sound::Play("sting_success");
    if (CanvasLevelSuccess) CanvasLevelSuccess->SetActive(true);
}

void UIManager::HandleLevelFail() {
    HideHud();
    engine::Sound::StopMusic();
    engine::Sound::Play("screen_failure");
    engine::Sound::Play("sting_failure");
    if (CanvasLevelFail) CanvasLevelFail->SetActive(true);
}

void UIManager::ReloadScene(bool isSuc) {
    GameManager::ReloadScene(isSuc);
}

const char* UIManager::ShownEndScreen() {
    UIManager* ui = I;
    if (!ui) return "none";
    if (ui->levelSuccessScreen() && ui->levelSuccessScreen()->activeInHierarchy()) return "success";
    if (ui->levelFailScreen() && ui->levelFailScreen()->activeInHierarchy()) return "failure";
    return "none";
}

namespace {
// `--state`: the screen shown and the chapter title.
void WriteUiState(nlohmann::json& state) {
    nlohmann::json chapter = nullptr;
    if (UIManager::I && UIManager::I->chapterText()) chapter = UIManager::I->chapterText()->text();
    state["ui"] = {{"screen", UIManager::ShownEndScreen()}, {"chapter", chapter}};
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteUiState)
