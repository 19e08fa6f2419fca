/*
 * Holds the references of one upgrade card and tells whether it can be clicked. Ability is not
 * among the data fields, so it stays null until code assigns it.
 */
#include "game/UI/AbilityCardUI.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Abilities/AbilityBase.h"

STORMLANE_COMPONENT(AbilityCardUI)

void AbilityCardUI::Fields(engine::FieldVisitor& v) {
    v.Field("CardTitleText", CardTitleText);
    v.Field("icon", icon);
    v.Field("titleBackground", titleBackground);
    v.Field("AbilityLevelText", AbilityLevelText);
    v.Field("DescriptionText", DescriptionText);
    v.Field("ExplanationText", ExplanationText);
    v.Field("CardButton", CardButton);
    v.Field("psStars", psStars);
    v.Field("canvasGroup", canvasGroup);
}

// A missing canvas group or ability counts as closed, so callers need no null checks of their own.
bool AbilityCardUI::IsOpen() const {
    if (!gameObject()->activeInHierarchy()) return false;
    if (!canvasGroup || !canvasGroup->gameObject()->activeInHierarchy()) return false;
    return canvasGroup->interactable() && Ability;
}
