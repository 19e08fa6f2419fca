#include "game/Track/NextPlatformTrigger.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/Track/Platform.h"

STORMLANE_COMPONENT(NextPlatformTrigger)

void NextPlatformTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kTriggerTag)) return;
    // A "MobTrigger" volume without a Platform on its object is not a segment: ignored.
    if (Platform* p = other.GetComponent<Platform>()) p->OnTriggered();
}
