#include "game/Toolkit/Extentions/Strings/StringExtentions.h"

#include "engine/platform/Culture.h"

namespace Orvel::Extentions::Strings {

std::string StringExtentions::ToCurrencySymbol(std::string_view isoCode) {
    using engine::Culture;
    std::string symbol(isoCode);
    // The cultures are walked one at a time; the walk stops at the first region that matches.
    Culture::ForEachSpecific([&](const Culture::Specific& culture) {
        std::string code = Culture::RegionCurrencyCode(culture.name);
        if (code.empty() || !Culture::EqualsIgnoreCase(code, isoCode)) return false;
        symbol = Culture::CurrencySymbol(culture.name, code);
        return true;
    });
    return symbol;
}

}  // namespace Orvel::Extentions::Strings
