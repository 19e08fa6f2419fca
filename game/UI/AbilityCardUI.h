// AbilityCardUI: the view of one upgrade-card slot: the ability's name, picture, level, the
// text of the step the card would run and the line under it that explains it, a title bar
// coloured by kind, the whole card as one button, and the canvas group that dims and locks it.
// UIManager fills it; no behaviour.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AbilityBase;

class AbilityCardUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> CardTitleText;       // the ability's name
    engine::Ref<engine::Image> icon;               // the ability's picture
    engine::Ref<engine::Image> titleBackground;    // the title bar, coloured by kind
    engine::Ref<engine::Text> AbilityLevelText;    // "LVL " and the level before the step
    engine::Ref<engine::Text> DescriptionText;     // the step this card would run
    engine::Ref<engine::Text> ExplanationText;     // what it does, in numbers; optional
    engine::Ref<engine::Button> CardButton;        // the whole card's click target
    engine::Ref<AbilityBase> Ability;              // dealt in the current choice
    engine::Ref<engine::ParticleSystem> psStars;   // played when chosen; optional
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the card's content; hidden to hold back

    void Fields(engine::FieldVisitor& v) override;

    // Shown to the player and open to a click (its content active and interactable).
    bool IsOpen() const;
};
