// Upgrades: the coins and the lasting upgrades, kept beside the count of completed levels.
// Killed mobs (a boss more) and a won level give coins, banked when the level ends; the shop
// between levels (ShopPanel) spends them on steps of lasting upgrades: more health, more
// damage, more experience from every orb. What each step gives and costs is data, the
// UpgradeShop asset (levels/shop.json).
//
// Stored as preferences, each written atomically ("Coins", "UpgradeHealth", ...): a value
// that is no count, or a step beyond the shop's, is damaged: the file is copied aside, only
// that key dropped, and play goes on with the others. A purchase stores the new step before
// it takes the coins, so a crash between the two writes can give a step for free but never
// takes coins without a step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

class UpgradeShop : public engine::DataAsset {
public:
    enum class Kind : int { Health, Damage, Experience };

    struct Upgrade {
        Kind kind = Kind::Health;
        std::string label;        // on the shop's button ("HEALTH")
        float perStep = 0.0f;     // the fraction each step adds (0.1: +10 %)
        std::vector<int> prices;  // coins for step 1, 2, ...; as many steps as prices
        void Fields(engine::FieldVisitor& v);
    };

    std::vector<Upgrade> upgrades;
    int coinsPerKill = 1;
    int coinsPerBoss = 20;
    int coinsPerWin = 25;

    void Fields(engine::FieldVisitor& v) override;
};

STORMLANE_ENUM(UpgradeShop::Kind, Health, Damage, Experience)

class Upgrades {
public:
    static constexpr const char* kCoinsKey = "Coins";

    // The shop this load plays with (LevelHandler sets it, and drops it with its scene); none:
    // no upgrades, no coins.
    static void SetShop(std::shared_ptr<const UpgradeShop> shop);
    static const UpgradeShop* shop() { return _shop.get(); }

    // -- stored values
    static int Coins();
    static int Step(UpgradeShop::Kind kind);
    static std::string KeyOf(UpgradeShop::Kind kind);  // "UpgradeHealth"
    static void AddCoins(int coins);
    // The price of the next step, or -1 when every step is bought (or no such upgrade).
    static int NextPrice(UpgradeShop::Kind kind);
    // Buys the next step when the coins reach its price; true when bought.
    static bool Buy(UpgradeShop::Kind kind);

    // -- what the steps give
    // 1 + perStep x steps, as stored when the shop was set or the last step bought (read on
    // every hit, so it never looks at the preferences).
    static float Scale(UpgradeShop::Kind kind) { return _scale[size_t(kind)]; }

    // -- a run's coins: counted from the mobs' deaths, banked when the level ends
    static void BeginRun();
    static int runCoins() { return _runCoins; }

private:
    static const UpgradeShop::Upgrade* Find(UpgradeShop::Kind kind);
    static void OnMobDeath(engine::GameObject* mob);
    static void OnLevelEnded();
    static void RefreshScales();

    static inline std::shared_ptr<const UpgradeShop> _shop;
    static inline int _runCoins = 0;
    static inline bool _listening = false;
    static inline float _scale[3] = {1.0f, 1.0f, 1.0f};  // by Kind
};
