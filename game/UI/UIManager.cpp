#include "game/UI/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/Sound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/AbilitySystem.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelHandler.h"
#include "game/Core/PlayClock.h"
#include "game/UI/PauseMenu.h"

STORMLANE_COMPONENT(UIManager)

void UIManager::Fields(engine::FieldVisitor& v) {
    // The base's fields are visited first. Run-time values such as giveCardCount and _levelEnded
    // are left out, since they start afresh with the object.
    Singleton::Fields(v);
    v.Field("ParentAbilityCards", ParentAbilityCards);
    v.Field("ParentAbilityIcons", ParentAbilityIcons);
    v.Field("CanvasLevelFail", CanvasLevelFail);
    v.Field("CanvasLevelSuccess", CanvasLevelSuccess);
    v.Field("txtXPLevel", txtXPLevel);
    v.Field("txtChapter", txtChapter);
    v.Field("imgXPFill", imgXPFill);
    v.Field("arrAbilityCards", arrAbilityCards);
}

void UIManager::Start() {
    giveCardCount = int(arrAbilityCards.size());
    _candidates.reserve(arrAbilityCards.size());
    _explanation.reserve(kExplanationCapacity);
    // Capacity in the cards' labels for every ability's title and longest step text.
    std::size_t title = 0, text = 0;
    if (AbilitySystem::I)
        AbilitySystem::I->ForEachAbility([&](const AbilityBase& a) {
            title = std::max(title, a.abilityName.size());
            text = std::max(text, a.LongestStepText());
        });
    // Each card's button chooses its slot, whichever ability the slot shows: wired once, so
    // dealing cards allocates nothing.
    for (size_t i = 0; i < arrAbilityCards.size(); ++i) {
        AbilityCardUI* card = arrAbilityCards[i].Get();
        if (!card) continue;
        if (card->CardTitleText) card->CardTitleText->ReserveText(title);
        if (card->DescriptionText) card->DescriptionText->ReserveText(text);
        if (card->ExplanationText) card->ExplanationText->ReserveText(kExplanationCapacity);
        if (card->icon && AbilitySystem::I)
            card->icon->ReserveSprite(AbilitySystem::I->LongestIconPath());
        if (!card->CardButton) continue;
        const int slot = int(i);
        card->CardButton->onClick.RemoveAllListeners();
        card->CardButton->onClick.AddListener([this, slot] { OnCardChosen(slot); });
    }
}

void UIManager::OnEnable() {
    // The events are static and not tied to this object's life: each Add here needs its matching
    // Remove in OnDisable.
    ExperienceSystem::XPLevelUpgraded.Add(this, &UIManager::OnXPLevelUpgraded);
    ExperienceSystem::GotXPFillValue.Add(this, &UIManager::OnXPFill);
    AbilityBase::AbilityUpgraded.Add(this, &UIManager::OnAbilityUpgradeClickHandler);
    GameManager::LevelEnded.Add(this, &UIManager::OnLevelEnded);
}

void UIManager::OnDisable() {
    ExperienceSystem::XPLevelUpgraded.Remove(this, &UIManager::OnXPLevelUpgraded);
    ExperienceSystem::GotXPFillValue.Remove(this, &UIManager::OnXPFill);
    AbilityBase::AbilityUpgraded.Remove(this, &UIManager::OnAbilityUpgradeClickHandler);
    GameManager::LevelEnded.Remove(this, &UIManager::OnLevelEnded);
}

// -- experience

void UIManager::OnXPFill(float value) {
    if (imgXPFill) imgXPFill->SetFillAmount(value);  // the image shows values above 1 full
}

void UIManager::OnXPLevelUpgraded() {
    const int level = ExperienceSystem::I ? ExperienceSystem::I->GetCurrentLevel() : 0;
    if (txtXPLevel) txtXPLevel->SetText("XP LEVEL " + std::to_string(level));
    StartCoroutine(LevelUpgradeRoutine());
}

void UIManager::OnLevelEnded() {
    // Nothing in this class sets the flag back. Both coroutines read it after their wait, so a
    // level end that falls within either second is noticed.
    _levelEnded = true;
}

// -- the card choice

engine::Coroutine UIManager::LevelUpgradeRoutine() {
    co_await engine::WaitForSeconds(1.0f);  // the game goes on meanwhile
    if (giveCardCount > 0) --giveCardCount;
    // A level-up whose second of play ran into the level's end deals nothing: its cards
    // would sit over the end screen and closing them would set a finished run running.
    if (_levelEnded) co_return;
    static const std::vector<AbilityBase*> kNone;
    const std::vector<AbilityBase*>& drawn =
        AbilitySystem::I ? AbilitySystem::I->GetAbilitiesToUpgrade() : kNone;
    // Nothing left to offer: no pause at all, since no click could ever end it.
    if (drawn.empty()) {
        engine::Log::Info("No ability left to upgrade: the card choice is skipped");
        co_return;
    }
    ShowCardLayer(true);
    PlayClock::Hold(PlayClock::Reason::CardChoice);

    _candidates.assign(drawn.begin(), drawn.end());
    _chosenCard = -1;
    for (size_t i = 0; i < drawn.size() && i < arrAbilityCards.size(); ++i) {
        AbilityCardUI* card = arrAbilityCards[i].Get();
        if (!card) continue;
        AbilityBase& ability = *drawn[i];
        if (card->canvasGroup) card->canvasGroup->gameObject()->SetActive(true);
        card->gameObject()->SetActive(true);
        card->Ability = &ability;
        if (card->AbilityLevelText)
            card->AbilityLevelText->SetText("LVL " + std::to_string(ability.level));
        if (card->canvasGroup) {
            card->canvasGroup->SetAlpha(1.0f);
            card->canvasGroup->SetInteractable(true);
            card->canvasGroup->SetBlocksRaycasts(true);
        }
        if (card->CardTitleText) card->CardTitleText->SetText(ability.abilityName);
        if (card->DescriptionText) card->DescriptionText->SetText(ability.GetDescription());
        if (card->ExplanationText) {
            ability.Explanation(_explanation);
            card->ExplanationText->SetText(_explanation);
        }
        if (card->icon) card->icon->SetSprite(ability.icon);
        if (card->titleBackground)
            card->titleBackground->SetColor(ability.isAnActiveAbility ? kActiveTitleColor
                                                                      : kPassiveTitleColor);
    }
    engine::Sound::Play("card_dealt");
    // Hold back the first slots over the first level-ups of the run, unless that would hide
    // every card dealt (fewer candidates than slots): a choice with no card to click would
    // keep the game paused for good.
    const bool anyLeftOpen = int(drawn.size()) > giveCardCount;
    for (int i = 0; anyLeftOpen && i < giveCardCount && size_t(i) < arrAbilityCards.size(); ++i) {
        AbilityCardUI* card = arrAbilityCards[size_t(i)].Get();
        if (card && card->canvasGroup) card->canvasGroup->gameObject()->SetActive(false);
    }
}

void UIManager::OnCardChosen(int i) {
    if (i < 0 || size_t(i) >= _candidates.size() || !_candidates[size_t(i)]) return;
    AbilityCardUI* card =
        size_t(i) < arrAbilityCards.size() ? arrAbilityCards[size_t(i)].Get() : nullptr;
    if (card && card->psStars) card->psStars->Play();
    engine::Sound::Play("card_chosen");
    _chosenCard = i;
    _candidates[size_t(i)]->OnUpgraded();
    SetOtherButtonsDisabled(i);
}

// Locks the chosen card along with the others, so no second click can take another step before the
// cards close; only the alpha tells them apart.
void UIManager::SetOtherButtonsDisabled(int chosen) {
    for (size_t i = 0; i < arrAbilityCards.size(); ++i) {
        AbilityCardUI* card = arrAbilityCards[i].Get();
        if (!card || !card->canvasGroup) continue;
        card->canvasGroup->SetAlpha(int(i) == chosen ? 1.0f : kDimmedAlpha);
        card->canvasGroup->SetInteractable(false);
        card->canvasGroup->SetBlocksRaycasts(false);
    }
}

void UIManager::OnAbilityUpgradeClickHandler() {
    StartCoroutine(WaitForSec(1.0f));
}

engine::Coroutine UIManager::WaitForSec(float f) {
    co_await engine::WaitForSecondsRealtime(f);  // the time scale is 0 meanwhile
    CloseCards();
    // Play resumes, unless the run ended meanwhile or the pause menu holds it.
    PlayClock::Release(PlayClock::Reason::CardChoice);
}

void UIManager::CloseCards() {
    for (const auto& card : arrAbilityCards)
        if (card) card->gameObject()->SetActive(false);
    ShowCardLayer(false);
    _candidates.clear();
}

// k counts open cards, not slots: with slots 0 and 1 held back, k = 0 gives the card of slot 2. A
// negative k, or one past the open cards, gives null.
AbilityCardUI* UIManager::OpenCard(int k) const {
    int seen = 0;
    for (const auto& card : arrAbilityCards) {
        if (!card || !card->IsOpen()) continue;
        if (seen++ == k) return card.Get();
    }
    return nullptr;
}

bool UIManager::IsChoiceOpen() const {
    return _cardLayerShown && ParentAbilityCards && !_candidates.empty();
}

// The pause panel covers the whole screen; the cards under it would show through its buttons
// and take its keys, so the card layer hides while the pause is open and comes back after.
void UIManager::ShowCardLayer(bool on) {
    _cardLayerShown = on;
    if (ParentAbilityCards) ParentAbilityCards->SetActive(on && !PauseOpen());
}

bool UIManager::PauseOpen() {
    return PauseMenu::I && PauseMenu::I->isPaused();
}

void UIManager::Update() {
    if (_cardLayerShown && ParentAbilityCards && ParentAbilityCards->activeSelf() == PauseOpen())
        ShowCardLayer(true);
}

void UIManager::PrepareScene() {
    if (txtChapter)
        txtChapter->SetText("CHAPTER " + std::to_string(LevelHandler::CompletedCount()));
}

void UIManager::HideHud() {
    if (imgXPFill) {
        if (engine::Transform* bar = imgXPFill->transform()->parent())
            bar->gameObject()->SetActive(false);
    }
    if (ParentAbilityIcons) ParentAbilityIcons->SetActive(false);
    ShowCardLayer(false);
    if (txtChapter) txtChapter->gameObject()->SetActive(false);
}

// The end screens: the theme's music gives way to the screen's sound and its sting.
void UIManager::HandleLevelSuccess() {
    // Also takes away a card layer still open when the level ends, so it cannot cover the end
    // screen.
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
    // Tests the whole hierarchy, so a screen that is switched on under an inactive parent does not
    // count as shown.
    if (ui->levelSuccessScreen() && ui->levelSuccessScreen()->activeInHierarchy()) return "success";
    if (ui->levelFailScreen() && ui->levelFailScreen()->activeInHierarchy()) return "failure";
    return "none";
}

namespace {
// `--state`: the screen shown and the chapter title.
void WriteUiState(nlohmann::json& state) {
    // Stays JSON null when there is no title to read, which a reader can tell from an empty title.
    nlohmann::json chapter = nullptr;
    if (UIManager::I && UIManager::I->chapterText()) chapter = UIManager::I->chapterText()->text();
    state["ui"] = {{"screen", UIManager::ShownEndScreen()}, {"chapter", chapter}};
}

// `--state`: whether a card choice is open, the cards shown (slot, ability, title, text, level)
// and the slot chosen in the last choice.
void WriteCards(nlohmann::json& state) {
    UIManager* ui = UIManager::I;
    if (!ui) {
        state["cards"] = nullptr;
        return;
    }
    nlohmann::json shown = nlohmann::json::array();
    const auto& cards = ui->cards();
    for (size_t i = 0; i < cards.size(); ++i) {
        AbilityCardUI* card = cards[i].Get();
        // Held-back cards are hidden at the canvas group and drop out here. Cards locked after a
        // choice are still listed until they close.
        if (!card || !card->canvasGroup || !card->canvasGroup->gameObject()->activeInHierarchy())
            continue;
        if (!card->Ability) continue;
        // Pairs that each start with a string become one JSON object. The slot is the array index,
        // so a first level-up can list a single card with slot 2.
        shown.push_back({{"slot", int(i)},
                         {"ability", card->Ability->abilityName},
                         {"title", card->CardTitleText ? card->CardTitleText->text() : ""},
                         {"text", card->DescriptionText ? card->DescriptionText->text() : ""},
                         {"level", card->AbilityLevelText ? card->AbilityLevelText->text() : ""}});
    }
    nlohmann::json chosen = nullptr;
    // The internal -1 for no choice is written as null.
    if (ui->chosenCard() >= 0) chosen = ui->chosenCard();
    state["cards"] = {{"open", ui->IsChoiceOpen()}, {"shown", shown}, {"chosen", chosen}};
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteUiState)
STORMLANE_STATE_CONTRIBUTOR(WriteCards)
