/*
 * Registers the slot view as a component and presents its four references to the field visitor by
 * name.
 */
#include "game/Abilities/AbilityIcon.h"

#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(AbilityIcon)

void AbilityIcon::Fields(engine::FieldVisitor& v) {
    v.Field("lockIcon", lockIcon);
    v.Field("backgroundObject", backgroundObject);
    v.Field("icon", icon);
    v.Field("cooldownImage", cooldownImage);
}
