// UIManager: the screen furniture of a run: the chapter title, the HUD pieces that go away
// when the level ends, and the two end screens whose buttons reload the level scene.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Singleton.h"

class UIManager : public Singleton<UIManager> {
public:
    void Fields(engine::FieldVisitor& v) override;

    // -- level start and end
    // "CHAPTER " and the stored count of completed levels (0 for the first level).
    void PrepareScene();
    void HandleLevelSuccess();
    void HandleLevelFail();
    // The end screens' buttons: true after a success (the next level), false after a failure.
    void ReloadScene(bool isSuc);

    // -- read by the state snapshot and the bot
    engine::GameObject* levelFailScreen() const { return CanvasLevelFail.Get(); }
    engine::GameObject* levelSuccessScreen() const { return CanvasLevelSuccess.Get(); }
    engine::Text* chapterText() const { return txtChapter.Get(); }
    // Which end screen shows: "success", "failure" or "none" (also without a UIManager).
    static const char* ShownEndScreen();

private:
    void HideHud();

    engine::Ref<engine::GameObject> ParentAbilityCards;  // the card layer
    engine::Ref<engine::GameObject> ParentAbilityIcons;  // the HUD row of ability icons
    engine::Ref<engine::GameObject> CanvasLevelFail;     // the failure screen
    engine::Ref<engine::GameObject> CanvasLevelSuccess;  // the success screen
    engine::Ref<engine::Text> txtXPLevel;                // the XP level caption
    engine::Ref<engine::Text> txtChapter;                // the chapter title
    engine::Ref<engine::Image> imgXPFill;                // the XP bar's fill (parent: the bar)
};
