/*
 * Start fills the notice once from the path Preferences reports, and Update polls two GameManager
 * flags until it can deactivate its own object.
 */
#include "game/UI/StartControl.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/Preferences.h"
#include "game/Core/GameManager.h"

STORMLANE_COMPONENT(StartControl)

void StartControl::Fields(engine::FieldVisitor& v) {
    v.Field("keptAsideNotice", keptAsideNotice);
}

void StartControl::Start() {
    const std::filesystem::path aside = engine::Preferences::keptAside();
    // An empty path means nothing was set aside, and the notice then keeps its text.
    if (keptAsideNotice && !aside.empty())
        keptAsideNotice->SetText("YOUR SAVED PROGRESS COULD NOT BE READ\nIt is kept as " +
                                 aside.string());
}

void StartControl::Update() {
    // The run left the ready state by starting: the prompt has done its job.
    if (!GameManager::canStart && GameManager::isRunning) gameObject()->SetActive(false);
}
