/*
 * Each frame rebuilds a text of the coin count and row texts, and touches the widgets only when
 * that text differs from the last one. A row number links a button, its label and an entry of the
 * shop's upgrade list, so the three lists must keep the same order. A press goes through BuyRow,
 * which leaves coins and steps to Upgrades and then refreshes at once.
 */
#include "game/UI/ShopPanel.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/data/ComponentRegistry.h"
#include "game/Core/Upgrades.h"

STORMLANE_COMPONENT(ShopPanel)

void ShopPanel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("txtCoins", txtCoins);
    v.Field("buttons", buttons);
    v.Field("labels", labels);
}

void ShopPanel::Awake() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        ShopPanel* self = this;
        // The listener keeps the row number and looks the upgrade up at the press.
        const int row = int(i);
        buttons[i]->onClick.AddListener([self, row] { self->BuyRow(row); });
    }
}

void ShopPanel::OnEnable() {
    // The built text holds at least the coin count, so an empty _shown never matches and the next
    // Refresh rewrites everything.
    _shown.clear();
    Refresh();
}

void ShopPanel::Update() {
    Refresh();
}

bool ShopPanel::BuyRow(int row) {
    const UpgradeShop* shop = Upgrades::shop();
    if (!shop || row < 0 || row >= int(shop->upgrades.size())) return false;
    const bool bought = Upgrades::Buy(shop->upgrades[size_t(row)].kind);
    if (bought) engine::Sound::Play("card_chosen");
    Refresh();
    return bought;
}

int ShopPanel::CheapestAffordableRow() const {
    const UpgradeShop* shop = Upgrades::shop();
    if (!shop) return -1;
    const int coins = Upgrades::Coins();
    int best = -1, bestPrice = 0;
    for (size_t i = 0; i < shop->upgrades.size() && i < buttons.size(); ++i) {
        const int price = Upgrades::NextPrice(shop->upgrades[i].kind);
        if (price < 0 || price > coins) continue;
        // Strictly less keeps the first of equal prices: with 100 coins and prices 120, 80, 80,
        // row 1 wins.
        if (best < 0 || price < bestPrice) {
            best = int(i);
            bestPrice = price;
        }
    }
    return best;
}

std::string ShopPanel::RowText(int row) {
    const UpgradeShop* shop = Upgrades::shop();
    if (!shop || row < 0 || row >= int(shop->upgrades.size())) return "";
    const UpgradeShop::Upgrade& u = shop->upgrades[size_t(row)];
    const int step = Upgrades::Step(u.kind);
    const int steps = int(u.prices.size());
    // Rounds because a float product can land just under a whole number, which a plain cast would
    // cut by one percent.
    const int percent = int(std::lround(u.perStep * 100.0f));
    std::string text = u.label + " +" + std::to_string(percent) + "%   " + std::to_string(step) +
                       "/" + std::to_string(steps) + "   ";
    const int price = Upgrades::NextPrice(u.kind);
    return text + (price < 0 ? "MAX" : std::to_string(price));
}

void ShopPanel::Refresh() {
    std::string shown = std::to_string(Upgrades::Coins());
    for (size_t i = 0; i < labels.size(); ++i) shown += "|" + RowText(int(i));
    if (shown == _shown) return;
    _shown = shown;
    if (txtCoins) txtCoins->SetText("COINS " + std::to_string(Upgrades::Coins()));
    const int coins = Upgrades::Coins();
    const UpgradeShop* shop = Upgrades::shop();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i]) labels[i]->SetText(RowText(int(i)));
        if (i < buttons.size() && buttons[i] && shop && i < shop->upgrades.size()) {
            // A negative price means no step is left, so that button is disabled however many
            // coins there are.
            const int price = Upgrades::NextPrice(shop->upgrades[i].kind);
            buttons[i]->SetInteractable(price >= 0 && price <= coins);
        }
    }
}
