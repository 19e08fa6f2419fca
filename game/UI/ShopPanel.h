// ShopPanel: the small shop between levels, on the start screen and on the success screen. It
// shows the coins and one button per lasting upgrade of the UpgradeShop ("HEALTH +10%  2/5
// 80"); a press buys that upgrade's next step when the coins reach its price (Upgrades::Buy).
// A bought-out upgrade's button says MAX and does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ShopPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtCoins;
    std::vector<engine::Ref<engine::Button>> buttons;  // one per upgrade, in the shop's order
    std::vector<engine::Ref<engine::Text>> labels;     // the buttons' labels

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Buys the next step of upgrade `row` (in the shop's order); true when bought.
    bool BuyRow(int row);
    // The bot's buying rule: the row of the cheapest next step the coins pay for (the first of
    // equal prices), or -1 when none is affordable.
    int CheapestAffordableRow() const;
    // The text of row `row`'s button.
    static std::string RowText(int row);

private:
    void Refresh();
    std::string _shown;  // what the panel shows now, to write the texts only on a change
};
