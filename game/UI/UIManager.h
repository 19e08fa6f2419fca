// UIManager: the screen furniture of a run: the XP bar and its level text, the chapter title,
// the HUD pieces that go away when the level ends, the two end screens whose buttons reload
// the level scene, and the upgrade-card choice of every XP level-up: one second of play, then
// the game pauses (PlayClock's CardChoice reason) and up to three cards are dealt (one at the
// first level-up of a run, two at the second, all from the third on); the chosen card runs its
// ability's step, and one real second later the cards close and play resumes.
//
// Two cases the choice settles itself: a level-up with no card to deal skips the choice (the
// game never stays paused), and a choice that would open or close after the level has ended
// is dropped (a finished run is never set running again). While the pause menu is open the
// card layer hides, so the panel's buttons are not mixed with the cards.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Singleton.h"
#include "game/UI/AbilityCardUI.h"

class UIManager : public Singleton<UIManager> {
public:
    static constexpr engine::Color kActiveTitleColor{255 / 255.0f, 97 / 255.0f, 1 / 255.0f, 1};
    static constexpr engine::Color kPassiveTitleColor{1 / 255.0f, 94 / 255.0f, 157 / 255.0f, 1};
    static constexpr float kDimmedAlpha = 0.5f;
    static constexpr std::size_t kExplanationCapacity = 96;  // longest explanation line, in bytes

    void Fields(engine::FieldVisitor& v) override;

    // -- lifecycle
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // -- level start and end
    // "CHAPTER " and the count of completed levels the level is played for (the stored count,
    // or the run's --level choice): 0 for the first level.
    void PrepareScene();
    void HandleLevelSuccess();
    void HandleLevelFail();
    // The end screens' buttons: true after a success (the next level), false after a failure.
    void ReloadScene(bool isSuc);

    // -- the card choice
    // The listener of card slot `i`: log, stars, the ability's step, lock the cards.
    void OnCardChosen(int i);
    // The k-th (0-based) card open to a click, left to right, or null.
    AbilityCardUI* OpenCard(int k) const;
    bool IsChoiceOpen() const;

    // -- read by the state snapshot and the bot
    engine::GameObject* levelFailScreen() const { return CanvasLevelFail.Get(); }
    engine::GameObject* levelSuccessScreen() const { return CanvasLevelSuccess.Get(); }
    engine::Text* chapterText() const { return txtChapter.Get(); }
    engine::Text* xpLevelText() const { return txtXPLevel.Get(); }
    engine::Image* xpFillImage() const { return imgXPFill.Get(); }
    const std::vector<engine::Ref<AbilityCardUI>>& cards() const { return arrAbilityCards; }
    engine::GameObject* cardLayer() const { return ParentAbilityCards.Get(); }
    int chosenCard() const { return _chosenCard; }
    // Which end screen shows: "success", "failure" or "none" (also without a UIManager).
    static const char* ShownEndScreen();

private:
    void HideHud();
    void OnXPLevelUpgraded();
    void OnXPFill(float value);
    void OnAbilityUpgradeClickHandler();
    void OnLevelEnded();
    engine::Coroutine LevelUpgradeRoutine();
    engine::Coroutine WaitForSec(float f);
    void SetOtherButtonsDisabled(int chosen);
    void CloseCards();
    void ShowCardLayer(bool on);
    static bool PauseOpen();

    std::vector<engine::Ref<AbilityCardUI>> arrAbilityCards;  // the card slots (three)

    engine::Ref<engine::GameObject> ParentAbilityCards;  // the card layer
    engine::Ref<engine::GameObject> ParentAbilityIcons;  // the HUD row of ability icons
    engine::Ref<engine::GameObject> CanvasLevelFail;     // the failure screen
    engine::Ref<engine::GameObject> CanvasLevelSuccess;  // the success screen
    engine::Ref<engine::Text> txtXPLevel;                // the XP level caption
    engine::Ref<engine::Text> txtChapter;                // the chapter title
    engine::Ref<engine::Image> imgXPFill;                // the XP bar's fill (parent: the bar)
    int giveCardCount = 3;  // how many of the first slots are still held back

    std::vector<engine::Ref<AbilityBase>> _candidates;  // the abilities of the open choice
    std::string _explanation;      // a card's explanation line, kept so dealing allocates nothing
    int _chosenCard = -1;          // the slot chosen in it, or -1
    bool _levelEnded = false;      // set once the level has ended
    bool _cardLayerShown = false;  // the choice shows the card layer (hidden under the pause)
};
