// ExperienceSystem: the hero's experience within one level run. It adds up the XP granted in
// this scene, compares the total with cumulative caps (entry i is the total at which XP level
// i + 1 is reached), raises a level when a cap is reached, and reports how full the current
// level's bar is. A scene reload starts it again from zero.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/Core/Singleton.h"

class ExperienceSystem : public Singleton<ExperienceSystem> {
public:
    // -- news for the HUD and the hero
    static inline engine::Event<> GotXP;                // after every grant
    static inline engine::Event<float> GotXPFillValue;  // fill fraction of the current bar
    static inline engine::Event<> XPLevelUpgraded;      // an XP level was reached

    void Fields(engine::FieldVisitor& v) override;

    // -- operations
    // Adds the XP, raises GotXP, then checks for a level-up.
    void EarnXP(int xpAmount);
    int GetCurrentLevel() const { return currentLevel; }
    // Raises XPLevelUpgraded without changing the level or the XP (a scene control may call it).
    void InitialIncrease();

    // CurrentXP property: reads and writes the total, no event, no check.
    int CurrentXP() const { return currentXP; }
    void SetCurrentXP(int value) { currentXP = value; }

    const std::vector<int>& caps() const { return lsXPCapsPerLevel; }

private:
    void CheckLevelUpgrade();

    int currentLevel = 0;               // how many caps have been passed
    std::vector<int> lsXPCapsPerLevel;  // cumulative caps, scene data
    int currentXP = 0;                  // XP earned in this scene; never reduced
};
