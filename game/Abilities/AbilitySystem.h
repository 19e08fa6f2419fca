// AbilitySystem: which abilities are still to be taken and which are held, the draw of up to
// three upgrade candidates at each XP level-up, and taking an ability: its first step
// activates it and gives it a HUD slot (active abilities fill slots 0 to 3 in the order taken,
// passive ones the passive slots from the last one backwards). The draw weighs abilities
// already held by `heldWeight`, so that a build can be finished, and adds every evolution that
// is ready as one more card.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Combat/AttackStyles.h"
#include "game/Core/Singleton.h"

class AbilityIcon;
class EvolutionAbility;

class AbilitySystem : public Singleton<AbilitySystem> {
public:
    static constexpr int kSlotsPerKind = 4;  // at most four abilities of each kind are taken
    static constexpr int kMaxCandidates = 3;

    // -- data
    int playerAbilityLevel = 0;  // every card choice of the run, unlocks included
    std::vector<engine::Ref<AbilityBase>> lsUnselectedActiveAbilities;
    std::vector<engine::Ref<AbilityBase>> lsUnselectedPassiveAbilities;
    std::vector<engine::Ref<AbilityBase>> lsSelectedActiveAbilities;   // in the order taken
    std::vector<engine::Ref<AbilityBase>> lsSelectedPassiveAbilities;  // in the order taken
    engine::Ref<engine::Transform> AbilityIconsParent;        // the HUD row of eight slot icons
    std::vector<engine::Ref<EvolutionAbility>> lsEvolutions;  // one per weapon at most
    // How many times likelier a held ability is drawn than one not taken yet (1: all alike).
    int heldWeight = 1;

    void Fields(engine::FieldVisitor& v) override;

    // -- operations
    void Awake() override;

    // At most three distinct abilities: drawn in random order (the order of the draws), each
    // with its weight, then the evolutions that are ready (in list order), which take the
    // place of the last draws; empty when nothing is left to offer. The list is the system's
    // own, valid until the next draw.
    const std::vector<AbilityBase*>& GetAbilitiesToUpgrade();
    // Called by every upgrade step before its action: a first step moves the ability to its
    // selected list, activates it and fills its HUD slot.
    void MoveAbilityToSelected(AbilityBase* abilityBase);

    // The launchers the run option names (LauncherUnlocks::atStart) start the run with their
    // active abilities selected, in the order given, as abilities the scene lists as selected
    // from the start would be: activated and in the HUD slot of their place in the list (as far
    // as the four active slots go), with their unlock taken and nothing else (level 1, so no
    // "UNLOCK!" card for a weapon already firing; no card counted, no news, no haptic). A
    // launcher that no ability still to be taken holds is switched on by itself.
    static void TakeLaunchersAtStart();

    // Shows `icon` in the HUD slot of `holder` (an evolution in its weapon's slot); nothing
    // when the holder has no slot.
    void ShowIconInSlotOf(const AbilityBase& holder, const engine::AssetPath& icon);

    // The length of the longest icon path of any ability (capacity an image keeps for them).
    std::size_t LongestIconPath() const;
    // Calls f(AbilityBase&) for every ability, taken or not, evolutions last.
    template <class F>
    void ForEachAbility(F&& f) const {
        for (const auto* list : {&lsUnselectedActiveAbilities, &lsUnselectedPassiveAbilities,
                                 &lsSelectedActiveAbilities, &lsSelectedPassiveAbilities})
            for (const auto& a : *list)
                if (a) f(*a.Get());
        ForEachEvolution(f);
    }

    // The HUD slot an ability was given, or -1 (not taken, or no slot left for it).
    int SlotOf(const AbilityBase* ability) const;

private:
    template <class F>
    void ForEachEvolution(F&& f) const;
    // The draw's weight of a candidate.
    int WeightOf(const AbilityBase& ability) const;

    // The active ability still to be taken whose launcher fires `style`; null when none.
    AbilityBase* UnselectedActiveFor(AttackStyles style) const;
    // The HUD's active slot icons in hierarchy order (a list kept by the system).
    const std::vector<AbilityIcon*>& ActiveIcons();
    // Moves an active ability still to be taken to the selected list, activates it and gives it
    // the slot of its place there.
    void SelectActive(AbilityBase& ability);
    void FillSlot(AbilityBase& ability, int slot, bool isActive);
    // A weapon that borrowed a passive slot gives it up (its cooldown no longer drawn there).
    void ReleaseBorrowedSlot(int slot);

    struct SlotEntry {
        engine::Ref<AbilityBase> ability;
        int slot;
    };
    std::vector<SlotEntry> _slots;  // filled slots, for the HUD state and tests
    // Kept between card choices, so a choice allocates nothing.
    std::vector<AbilityBase*> _candidates;
    std::vector<AbilityBase*> _drawn;
    std::vector<AbilityIcon*> _icons;
};

#include "game/Abilities/EvolutionAbility.h"

template <class F>
void AbilitySystem::ForEachEvolution(F&& f) const {
    for (const auto& e : lsEvolutions)
        if (e) f(*static_cast<AbilityBase*>(e.Get()));
}
