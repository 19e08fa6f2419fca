#include "game/Combat/LauncherUnlocks.h"

#include <algorithm>
#include <array>

#include "engine/core/Runtime.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Player/PlayerController.h"

namespace {

// The styles that have a launcher, in the order "all" switches them on.
constexpr std::array kLauncherStyles{AttackStyles::Fireball,    AttackStyles::ChainLightning,
                                     AttackStyles::GravityBall, AttackStyles::LightningStrike,
                                     AttackStyles::SingleShot,  AttackStyles::Nova};

const std::vector<std::string>& StyleNames() {
    static const std::vector<std::string> names =
        engine::SplitEnumNames(engine::EnumNames<AttackStyles>::list);
    return names;
}

std::string LauncherNameList() {
    std::string list;
    for (AttackStyles s : kLauncherStyles) list += StyleNames()[std::size_t(s)] + ", ";
    return list + "or all";
}

void ClearUnlocks() {
    LauncherUnlocks::atStart.clear();
}

}  // namespace

STORMLANE_ON_RUNTIME_START(ClearUnlocks)

bool LauncherUnlocks::Parse(const std::string& names, std::vector<AttackStyles>& out,
                            std::string& error) {
    out.clear();
    if (names == "all") {
        out.assign(kLauncherStyles.begin(), kLauncherStyles.end());
        return true;
    }
    std::size_t start = 0;
    while (start <= names.size()) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        const auto& all = StyleNames();
        const auto it = std::find(all.begin(), all.end(), name);
        const auto style = AttackStyles(it - all.begin());
        if (it == all.end() || std::find(kLauncherStyles.begin(), kLauncherStyles.end(), style) ==
                                   kLauncherStyles.end()) {
            error = "'" + name + "' is not a launcher (expected " + LauncherNameList() + ")";
            return false;
        }
        if (std::find(out.begin(), out.end(), style) == out.end()) out.push_back(style);
        start = comma + 1;
    }
    return true;
}

std::string LauncherUnlocks::Names(const std::vector<AttackStyles>& styles) {
    std::string text;
    for (AttackStyles s : styles) text += (text.empty() ? "" : ",") + StyleNames()[std::size_t(s)];
    return text;
}

void LauncherUnlocks::FindLaunchers(std::vector<PlayerAttack*>& out) {
    out.clear();
    PlayerController* hero = PlayerController::I;
    if (hero && hero->AbilitiesParent)
        hero->AbilitiesParent->GetComponentsInChildren<PlayerAttack>(out, true);
}

void LauncherUnlocks::SwitchOnAtStart() {
    if (atStart.empty()) return;
    std::vector<PlayerAttack*> launchers;
    FindLaunchers(launchers);
    for (PlayerAttack* launcher : launchers)
        if (std::find(atStart.begin(), atStart.end(), launcher->attackStyle) != atStart.end())
            launcher->gameObject()->SetActive(true);
}
