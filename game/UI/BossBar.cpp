/*
 * Polls the current boss each frame and mirrors its state into the panel, the fill and the title.
 */
#include "game/UI/BossBar.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "game/Mobs/BossMob.h"

STORMLANE_COMPONENT(BossBar)

void BossBar::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("panel", panel);
    v.Field("imgFill", imgFill);
    v.Field("txtTitle", txtTitle);
}

void BossBar::Start() {
    if (panel) panel->SetActive(false);
    // Settles the panel at once, without waiting for the first frame update.
    Update();
}

float BossBar::HealthLeft() {
    const BossMob* boss = BossMob::Current();
    // The full health check also keeps the division below from dividing by zero. With 30 of 120
    // left the result is 0.25.
    if (!boss || boss->isDead() || boss->fullHealth() <= 0.0f) return 0.0f;
    return std::clamp(boss->hp() / boss->fullHealth(), 0.0f, 1.0f);
}

void BossBar::Update() {
    const BossMob* boss = BossMob::Current();
    const bool fight = boss && boss->awake() && !boss->isDead();
    if (panel && panel->activeSelf() != fight) panel->SetActive(fight);
    if (!fight) return;
    if (imgFill) imgFill->SetFillAmount(HealthLeft());
    if (txtTitle && txtTitle->text() != boss->title) txtTitle->SetText(boss->title);
}
