/*
 * Keeps the purse and the bought steps in the preferences and turns the steps into multipliers
 * cached in _scale. SetShop has to come first, since without a shop Find returns null, the scales
 * are 1 and deaths give nothing. During a run OnMobDeath adds to _runCoins in memory, and
 * OnLevelEnded moves that sum into the stored purse through AddCoins. Buy raises a step, takes its
 * price and refreshes the cache.
 */
#include "game/Core/Upgrades.h"

#include <limits>

#include "engine/data/DataAssetRegistry.h"
#include "engine/platform/Preferences.h"
#include "game/Core/GameManager.h"
#include "game/Mobs/BossMob.h"
#include "game/Player/PlayerController.h"

STORMLANE_DATA_ASSET(UpgradeShop)

void UpgradeShop::Upgrade::Fields(engine::FieldVisitor& v) {
    v.Field("kind", kind);
    v.Field("label", label);
    v.Field("perStep", perStep);
    v.Field("prices", prices);
    if (!v.reading()) return;
    // NextPrice answers -1 when there is no step to buy, and Buy refuses a negative price as such,
    // so a listed price has to be positive to be told apart.
    for (int price : prices)
        if (price <= 0) v.Reject("prices", "expected prices above 0, not " + std::to_string(price));
}

void UpgradeShop::Fields(engine::FieldVisitor& v) {
    v.Field("upgrades", upgrades);
    v.FieldAtLeast("coinsPerKill", coinsPerKill, 0);
    v.FieldAtLeast("coinsPerBoss", coinsPerBoss, 0);
    v.FieldAtLeast("coinsPerWin", coinsPerWin, 0);
}

const UpgradeShop::Upgrade* Upgrades::Find(UpgradeShop::Kind kind) {
    if (!_shop) return nullptr;
    for (const UpgradeShop::Upgrade& u : _shop->upgrades)
        if (u.kind == kind) return &u;
    return nullptr;
}

std::string Upgrades::KeyOf(UpgradeShop::Kind kind) {
    switch (kind) {
        case UpgradeShop::Kind::Health:
            return "UpgradeHealth";
        case UpgradeShop::Kind::Damage:
            return "UpgradeDamage";
        case UpgradeShop::Kind::Experience:
            return "UpgradeExperience";
    }
    return "UpgradeHealth";
}

int Upgrades::Coins() {
    const int coins = engine::Preferences::GetInt(kCoinsKey, 0);
    if (coins < 0) {
        engine::Preferences::DiscardDamaged(kCoinsKey, "a number of coins, 0 or more");
        return 0;
    }
    return coins;
}

int Upgrades::Step(UpgradeShop::Kind kind) {
    const std::string key = KeyOf(kind);
    const int step = engine::Preferences::GetInt(key, 0);
    // A step equal to the number of prices is valid: it means every step is bought.
    const UpgradeShop::Upgrade* u = Find(kind);
    // Without the shop's data the stored step cannot be judged: it is kept as it is.
    if (step < 0 || (u && step > int(u->prices.size()))) {
        engine::Preferences::DiscardDamaged(
            key, "a step of the upgrade, 0 to " + std::to_string(u ? u->prices.size() : 0));
        return 0;
    }
    return step;
}

void Upgrades::AddCoins(int coins) {
    if (coins <= 0) return;
    const int now = Coins();
    // At the largest count the purse stays full rather than wrapping to a negative one.
    const int room = std::numeric_limits<int>::max() - now;
    engine::Preferences::SetInt(kCoinsKey, now + (coins > room ? room : coins));
}

int Upgrades::NextPrice(UpgradeShop::Kind kind) {
    const UpgradeShop::Upgrade* u = Find(kind);
    if (!u) return -1;
    const int step = Step(kind);
    // The steps already bought index the next price, as prices[0] is for step 1: with prices 50,
    // 100, 200 a step of 2 gives 200 and a step of 3 gives -1.
    return step < int(u->prices.size()) ? u->prices[size_t(step)] : -1;
}

bool Upgrades::Buy(UpgradeShop::Kind kind) {
    const int price = NextPrice(kind);
    const int coins = Coins();
    if (price < 0 || coins < price) return false;
    // The step first: a crash before the coins are taken gives the step, never loses coins.
    if (!engine::Preferences::SetInt(KeyOf(kind), Step(kind) + 1)) return false;
    engine::Preferences::SetInt(kCoinsKey, coins - price);
    // Scale serves the cached values, so the new step has no effect until they are recomputed.
    RefreshScales();
    return true;
}

void Upgrades::SetShop(std::shared_ptr<const UpgradeShop> shop) {
    _shop = std::move(shop);
    RefreshScales();
}

void Upgrades::RefreshScales() {
    for (UpgradeShop::Kind kind :
         {UpgradeShop::Kind::Health, UpgradeShop::Kind::Damage, UpgradeShop::Kind::Experience}) {
        const UpgradeShop::Upgrade* u = Find(kind);
        // With perStep 0.1 and 3 steps bought the scale is 1.3; a kind the shop does not list
        // stays at 1.
        _scale[size_t(kind)] = u ? 1.0f + u->perStep * float(Step(kind)) : 1.0f;
    }
}

void Upgrades::BeginRun() {
    _runCoins = 0;
    // The flag is never cleared, so the handlers are added once however many runs begin; adding
    // them again could count each death twice.
    if (_listening) return;
    _listening = true;
    Mob::Death.Add(&Upgrades::OnMobDeath);
    GameManager::LevelEnded.Add(&Upgrades::OnLevelEnded);
}

void Upgrades::OnMobDeath(engine::GameObject* mob) {
    if (!_shop || !GameManager::isRunning) return;
    _runCoins += mob && mob->GetComponent<BossMob>() ? _shop->coinsPerBoss : _shop->coinsPerKill;
}

void Upgrades::OnLevelEnded() {
    if (!_shop) return;
    // The level ends in success with the hero alive, in failure at its death.
    const bool won = PlayerController::I && PlayerController::I->HP() > 0.0f;
    AddCoins(_runCoins + (won ? _shop->coinsPerWin : 0));
    // Cleared so that another level end before the next BeginRun cannot bank the same kills again.
    _runCoins = 0;
}
