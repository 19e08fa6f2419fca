/*
 * Deals the upgrade cards and keeps track of which abilities are taken and which HUD slot each one
 * holds. A draw collects candidates from the four ability lists, picks some by weight and adds the
 * evolutions that are ready. When a card's step runs, MoveAbilityToSelected moves a newly taken
 * ability between the lists, activates it and derives its slot from the length of its selected
 * list. The ability lists, `_slots` and the reused scratch lists are shared by these steps, so an
 * ability has to join its selected list before its slot is worked out.
 */
#include "game/Abilities/AbilitySystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Abilities/AbilityIcon.h"
#include "game/Abilities/PassiveSkill.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"

STORMLANE_COMPONENT(AbilitySystem)

namespace {

using AbilityList = std::vector<engine::Ref<AbilityBase>>;

bool Contains(const AbilityList& list, const AbilityBase* a) {
    return std::any_of(list.begin(), list.end(), [a](const auto& r) { return r.Get() == a; });
}

void Erase(AbilityList& list, const AbilityBase* a) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [a](const auto& r) { return r.Get() == a; }),
        list.end());
}

}  // namespace

void AbilitySystem::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("playerAbilityLevel", playerAbilityLevel);
    v.Field("lsUnselectedActiveAbilities", lsUnselectedActiveAbilities);
    v.Field("lsUnselectedPassiveAbilities", lsUnselectedPassiveAbilities);
    v.Field("lsSelectedActiveAbilities", lsSelectedActiveAbilities);
    v.Field("lsSelectedPassiveAbilities", lsSelectedPassiveAbilities);
    v.Field("AbilityIconsParent", AbilityIconsParent);
    v.Field("lsEvolutions", lsEvolutions);
    v.Field("heldWeight", heldWeight);
    // With weights of at least 1, a pool that is not empty has a total above zero, which the draw
    // needs for its random range.
    if (heldWeight < 1) v.Reject("heldWeight", "expected a whole number of at least 1");
}

void AbilitySystem::Awake() {
    Singleton::Awake();
    // Every list is at most as long as all the abilities together.
    const std::size_t all = lsUnselectedActiveAbilities.size() +
                            lsUnselectedPassiveAbilities.size() + lsSelectedActiveAbilities.size() +
                            lsSelectedPassiveAbilities.size() + lsEvolutions.size();
    // Reserving the total for each list means that moving an ability from one to another in play
    // does not reallocate.
    for (AbilityList* list : {&lsUnselectedActiveAbilities, &lsUnselectedPassiveAbilities,
                              &lsSelectedActiveAbilities, &lsSelectedPassiveAbilities})
        list->reserve(all);
    _candidates.reserve(all);
    _drawn.reserve(std::size_t(kMaxCandidates));
    _slots.reserve(all);
    _icons.reserve(std::size_t(2 * kSlotsPerKind));
    // The HUD slots show any ability's icon, so taking one allocates nothing.
    if (AbilityIconsParent) {
        std::vector<AbilityIcon*> all;
        AbilityIconsParent->gameObject()->GetComponentsInChildren<AbilityIcon>(all, true);
        const std::size_t path = LongestIconPath();
        for (AbilityIcon* view : all)
            if (view->icon) view->icon->ReserveSprite(path);
    }
}

std::size_t AbilitySystem::LongestIconPath() const {
    std::size_t longest = 0;
    ForEachAbility(
        [&longest](const AbilityBase& a) { longest = std::max(longest, a.icon.path.size()); });
    return longest;
}

// Works in three stages: collect the pool, draw from it without putting back, then append the
// ready evolutions. The result is `_drawn` itself, so the next call overwrites what an earlier
// caller still holds.
const std::vector<AbilityBase*>& AbilitySystem::GetAbilitiesToUpgrade() {
    std::vector<AbilityBase*>& candidates = _candidates;
    candidates.clear();
    auto appendBelowMax = [&candidates](const AbilityList& list) {
        for (const auto& a : list)
            if (a && a->level < a->MaxLevel) candidates.push_back(a.Get());
    };
    auto appendAll = [&candidates](const AbilityList& list) {
        for (const auto& a : list)
            if (a) candidates.push_back(a.Get());
    };
    // A held ability that has reached its MaxLevel drops out of the pool here.
    appendBelowMax(lsSelectedActiveAbilities);
    if (lsSelectedActiveAbilities.size() != size_t(kSlotsPerKind))
        appendAll(lsUnselectedActiveAbilities);
    appendBelowMax(lsSelectedPassiveAbilities);
    // No passive ability is offered before the run's first step.
    if (lsSelectedPassiveAbilities.size() != size_t(kSlotsPerKind) && playerAbilityLevel != 0)
        appendAll(lsUnselectedPassiveAbilities);

    int ready = 0;
    for (const auto& e : lsEvolutions)
        if (e && e->Ready()) ++ready;
    // Ready evolutions claim their cards before the draw: with one ready, two cards are left for
    // the pool; with three or more, none.
    const int cards = std::max(0, kMaxCandidates - ready);

    std::vector<AbilityBase*>& drawn = _drawn;
    drawn.clear();
    const int n = std::min(cards, int(candidates.size()));
    for (int k = 0; k < n; ++k) {
        int total = 0;
        for (const AbilityBase* a : candidates) total += WeightOf(*a);
        // With every weight 1 this is a uniform pick of a position.
        int r = engine::Random::Range(0, total);
        // Walks the weights until r falls inside one. With heldWeight 3 and a pool weighing 3, 1,
        // 1 the total is 5: r of 0 to 2 picks the first, 3 the second and 4 the third. For r = 3
        // the first step leaves 0, which is below the second weight, so the walk stops there.
        size_t pick = 0;
        while (r >= WeightOf(*candidates[pick])) r -= WeightOf(*candidates[pick++]);
        drawn.push_back(candidates[pick]);
        // Taken out of the pool so that the same entry cannot be drawn twice; the total is summed
        // again for the next draw.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
    // The size check keeps the hand at three cards when more evolutions than that are ready; the
    // later ones in the list wait.
    for (const auto& e : lsEvolutions)
        if (e && e->Ready() && int(drawn.size()) < kMaxCandidates) drawn.push_back(e.Get());
    return drawn;
}

// Held is judged by level rather than by list, so an ability set to level 1 at the start of the
// run already counts as held.
int AbilitySystem::WeightOf(const AbilityBase& ability) const {
    return ability.level > 0 ? heldWeight : 1;
}

// An icon's position in this list is its slot number, so the list is collected afresh on each call
// and follows the objects active at that moment.
const std::vector<AbilityIcon*>& AbilitySystem::ActiveIcons() {
    std::vector<AbilityIcon*>& icons = _icons;
    icons.clear();
    if (!AbilityIconsParent) return icons;
    // Hierarchy order, depth first, active objects only.
    auto collect = [&icons](auto& self, engine::Transform& t) -> void {
        // An inactive child is skipped with everything below it. The lambda receives itself as
        // `self` because it cannot call itself by name.
        for (engine::Transform* child : t.children()) {
            if (!child->gameObject()->activeInHierarchy()) continue;
            if (auto* icon = child->gameObject()->GetComponent<AbilityIcon>())
                icons.push_back(icon);
            self(self, *child);
        }
    };
    collect(collect, *AbilityIconsParent);
    return icons;
}

void AbilitySystem::FillSlot(AbilityBase& ability, int slot, bool isActive) {
    const std::vector<AbilityIcon*>& icons = ActiveIcons();
    // Leaves before anything is recorded, so SlotOf still answers -1 for an ability whose slot has
    // no icon.
    if (slot < 0 || size_t(slot) >= icons.size()) return;
    AbilityIcon& view = *icons[size_t(slot)];
    if (view.lockIcon) view.lockIcon->SetActive(false);
    if (view.backgroundObject) view.backgroundObject->SetActive(true);
    if (view.icon) view.icon->SetSprite(ability.icon);
    _slots.push_back({engine::Ref<AbilityBase>(&ability), slot});
    if (isActive) {
        if (auto* launcher = ability.gameObject()->GetComponentInChildren<PlayerAttack>(true))
            launcher->imageCooldown = view.cooldownImage;
    } else if (!ability.transform()->children().empty()) {
        // Pure bonuses have no child object and so no cooldown display.
        if (auto* skill = ability.gameObject()->GetComponentInChildren<PassiveSkill>(true))
            skill->cooldownImage = view.cooldownImage;
    }
}

// The ability joins the selected list first, because its slot is its position there: the third one
// taken gets 3 - 1 = slot 2.
void AbilitySystem::SelectActive(AbilityBase& ability) {
    Erase(lsUnselectedActiveAbilities, &ability);
    lsSelectedActiveAbilities.emplace_back(&ability);
    ability.OnActivated();
    // The first active ability taken gets slot 0, the second slot 1, ... Beyond the active
    // slots (the run option switches on all six launchers) a weapon borrows a passive slot no
    // passive ability holds yet, until one needs it.
    const int slot = int(lsSelectedActiveAbilities.size()) - 1;
    // With eight icons and three passive abilities held, 8 - 3 = 5: a fifth weapon may borrow slot
    // 4, but a sixth, at slot 5, gets none since that slot is in use.
    const int passiveFree = int(ActiveIcons().size()) - int(lsSelectedPassiveAbilities.size());
    if (slot < kSlotsPerKind || slot < passiveFree) FillSlot(ability, slot, true);
}

void AbilitySystem::ReleaseBorrowedSlot(int slot) {
    for (auto it = _slots.begin(); it != _slots.end(); ++it) {
        if (it->slot != slot) continue;
        // Detaching the overlay keeps the weapon from drawing its cooldown over that of the
        // passive ability moving in.
        if (AbilityBase* a = it->ability.Get())
            if (auto* launcher = a->gameObject()->GetComponentInChildren<PlayerAttack>(true))
                launcher->imageCooldown = nullptr;
        // With its entry gone the weapon has no slot, and SlotOf gives -1 for it. The erase
        // invalidates the iterator, so the loop has to end here.
        _slots.erase(it);
        return;
    }
}

// An ability in neither unselected list, such as one already held, is not moved or activated
// again; only the run's count goes up. A null changes nothing.
void AbilitySystem::MoveAbilityToSelected(AbilityBase* abilityBase) {
    if (!abilityBase) return;
    if (Contains(lsUnselectedActiveAbilities, abilityBase)) {
        SelectActive(*abilityBase);
    } else if (Contains(lsUnselectedPassiveAbilities, abilityBase)) {
        Erase(lsUnselectedPassiveAbilities, abilityBase);
        lsSelectedPassiveAbilities.emplace_back(abilityBase);
        abilityBase->OnActivated();
        // Passive slots fill from the last icon backwards (7, 6, 5, 4 with eight icons), for
        // any number of passive abilities: never an active slot, never past the last icon.
        const int icons = int(ActiveIcons().size());
        // The list already includes this ability, so the first passive one gets 8 - 1 = slot 7. A
        // fifth would come to slot 3, which is an active slot, and so is shown nowhere.
        const int slot = icons - int(lsSelectedPassiveAbilities.size());
        if (slot >= kSlotsPerKind) {
            ReleaseBorrowedSlot(slot);
            FillSlot(*abilityBase, slot, false);
        }
    }
    playerAbilityLevel += 1;
}

void AbilitySystem::TakeLaunchersAtStart() {
    for (AttackStyles style : LauncherUnlocks::atStart) {
        // Without a system in the scene, each named launcher is switched on directly.
        if (AbilityBase* ability = I ? I->UnselectedActiveFor(style) : nullptr) {
            I->SelectActive(*ability);
            // Switched on is unlocked: its cards offer the upgrades, never "UNLOCK!" again.
            ability->level = std::max(ability->level, 1);
        } else
            LauncherUnlocks::SwitchOn(style);
    }
}

AbilityBase* AbilitySystem::UnselectedActiveFor(AttackStyles style) const {
    for (const auto& a : lsUnselectedActiveAbilities) {
        if (!a) continue;
        const auto* launcher = a->gameObject()->GetComponentInChildren<PlayerAttack>(true);
        if (launcher && launcher->attackStyle == style) return a.Get();
    }
    return nullptr;
}

void AbilitySystem::ShowIconInSlotOf(const AbilityBase& holder, const engine::AssetPath& icon) {
    const int slot = SlotOf(&holder);
    const std::vector<AbilityIcon*>& icons = ActiveIcons();
    // Checked against the current icons, as fewer may be active now than when the slot was given.
    if (slot < 0 || size_t(slot) >= icons.size()) return;
    if (icons[size_t(slot)]->icon) icons[size_t(slot)]->icon->SetSprite(icon);
}

int AbilitySystem::SlotOf(const AbilityBase* ability) const {
    for (const SlotEntry& e : _slots)
        if (e.ability.Get() == ability) return e.slot;
    return -1;
}

namespace {
using nlohmann::json;
// `--state`: every ability with its level, whether it is taken, its kind and its HUD slot, and
// the run's count of steps taken.
void WriteAbilities(json& state) {
    AbilitySystem* system = AbilitySystem::I;
    if (!system) {
        // Null marks a scene without the system; a system that holds no abilities writes an empty
        // list instead.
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
    json evolutions = json::array();
    // An evolution appears here, by name only, once it has been taken and its level is above 0.
    for (const auto& e : system->lsEvolutions)
        if (e && e->level > 0) evolutions.push_back(e->abilityName);
    state["evolutions"] = evolutions;
    state["abilityLevel"] = system->playerAbilityLevel;
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteAbilities)
