// AbilityIcon: the view of one HUD ability slot (eight under the HUD row: four active slots,
// then four passive ones). AbilitySystem fills it in when an ability is taken; the slot's
// launcher or passive skill drives its cooldown overlay. No behaviour of its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class AbilityIcon : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lockIcon;          // the locked look of an empty slot
    engine::Ref<engine::GameObject> backgroundObject;  // the filled look
    engine::Ref<engine::Image> icon;                   // the ability's picture
    engine::Ref<engine::Image> cooldownImage;          // the overlay a launcher or skill fills

    void Fields(engine::FieldVisitor& v) override;
};
