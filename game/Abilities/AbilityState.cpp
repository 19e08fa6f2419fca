// The abilities' and the card choice's fields of the `--state` snapshot: every ability with
// its level, whether it is taken and its HUD slot; and the cards: whether a choice is open,
// the slots shown with their abilities and texts, and the slot chosen.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/AbilitySystem.h"
#include "game/UI/UIManager.h"

namespace {

using nlohmann::json;

void WriteAbilities(json& state) {
    AbilitySystem* system = AbilitySystem::I;
    if (!system) {
        state["abilities"] = nullptr;
        return;
    }
    json list = json::array();
    auto add = [&](const std::vector<engine::Ref<AbilityBase>>& abilities, bool selected) {
        for (const auto& a : abilities) {
            if (!a) continue;
            list.push_back({{"name", a->abilityName},
                            {"level", a->level},
                            {"selected", selected},
                            {"active", a->isAnActiveAbility},
                            {"slot", system->SlotOf(a.Get())}});
        }
    };
    add(system->lsSelectedActiveAbilities, true);
    add(system->lsSelectedPassiveAbilities, true);
    add(system->lsUnselectedActiveAbilities, false);
    add(system->lsUnselectedPassiveAbilities, false);
    state["abilities"] = list;
    state["abilityLevel"] = system->playerAbilityLevel;
}

void WriteCards(json& state) {
    UIManager* ui = UIManager::I;
    if (!ui) {
        state["cards"] = nullptr;
        return;
    }
    json shown = json::array();
    const auto& cards = ui->cards();
    for (size_t i = 0; i < cards.size(); ++i) {
        AbilityCardUI* card = cards[i].Get();
        if (!card || !card->canvasGroup || !card->canvasGroup->gameObject()->activeInHierarchy()) continue;
        if (!card->Ability) continue;
        shown.push_back({{"slot", int(i)},
                         {"ability", card->Ability->abilityName},
                         {"title", card->CardTitleText ? card->CardTitleText->text() : ""},
                         {"text", card->DescriptionText ? card->DescriptionText->text() : ""},
                         {"level", card->AbilityLevelText ? card->AbilityLevelText->text() : ""}});
    }
    json chosen = nullptr;
    if (ui->chosenCard() >= 0) chosen = ui->chosenCard();
    state["cards"] = {{"open", ui->IsChoiceOpen()}, {"shown", shown}, {"chosen", chosen}};
}

}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteAbilities)
STORMLANE_STATE_CONTRIBUTOR(WriteCards)
