#include "game/Combat/LauncherUnlocks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/platform/Culture.h"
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

// The name a slip of case or of blanks around `name` stands for ("" when none): the names
// match exactly, so a near miss is refused, and the message points at what was meant.
std::string MeantName(const std::string& name) {
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::string_view bare =
        std::string_view(name).substr(first, name.find_last_not_of(" \t") - first + 1);
    if (engine::Culture::EqualsIgnoreCase(bare, "all")) return "all";
    for (AttackStyles s : kLauncherStyles)
        if (engine::Culture::EqualsIgnoreCase(bare, StyleNames()[std::size_t(s)]))
            return StyleNames()[std::size_t(s)];
    return {};
}

// The launcher called `name` (one item of the list `names`), or false with what is wrong.
bool LauncherNamed(const std::string& name, const std::string& names, AttackStyles& style,
                   std::string& error) {
    if (name.empty()) {
        error = "an empty name in '" + names + "' (expected names separated by single commas)";
        return false;
    }
    if (name == "all") {
        error = "'all' stands alone, not in a list with names";
        return false;
    }
    for (AttackStyles s : kLauncherStyles)
        if (StyleNames()[std::size_t(s)] == name) {
            style = s;
            return true;
        }
    const std::string meant = MeantName(name);
    error = "'" + name + "' is not a launcher (" +
            (meant.empty() ? "" : "did you mean '" + meant + "'? ") + "expected " +
            LauncherNameList() + ")";
    return false;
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
        start = comma + 1;
        AttackStyles style{};
        if (!LauncherNamed(name, names, style, error)) return false;
        // A name given twice is refused rather than merged: it is most often a slip for
        // another launcher, and the run would quietly test fewer weapons than meant.
        if (std::find(out.begin(), out.end(), style) != out.end()) {
            error = "'" + name + "' is named twice (each launcher once)";
            return false;
        }
        out.push_back(style);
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

void LauncherUnlocks::SwitchOn(AttackStyles style) {
    std::vector<PlayerAttack*> launchers;
    FindLaunchers(launchers);
    for (PlayerAttack* launcher : launchers)
        if (launcher->attackStyle == style) launcher->gameObject()->SetActive(true);
}
