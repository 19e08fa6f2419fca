#include "game/UI/UIManager.h"

#include <string>

#include "engine/data/ComponentRegistry.h"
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

void UIManager::HandleLevelSuccess() {
    HideHud();
    if (CanvasLevelSuccess) CanvasLevelSuccess->SetActive(true);
}

void UIManager::HandleLevelFail() {
    HideHud();
    if (CanvasLevelFail) CanvasLevelFail->SetActive(true);
}

void UIManager::ReloadScene(bool isSuc) {
    GameManager::ReloadScene(isSuc);
}
