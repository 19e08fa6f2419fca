// Culture: the culture data the game's texts need, read from ICU and kept behind this small
// interface (nothing else includes ICU headers).
//
//   - the current culture (from the environment, LC_ALL / LANG through ICU's default locale,
//     or set explicitly, e.g. by tests) and its number format: decimal and group separators,
//     numbers with a fixed number of decimals, with or without grouping ("N0" style);
//   - every specific culture (a locale bound to a region), in ICU's order, with its region;
//   - each region's currency code and the currency symbol as a culture writes it.
//
// Culture names are BCP 47 tags with hyphens ("en-US", "de-DE", "sr-Latn-RS"); the setters also
// accept ICU's underscore form ("de_DE"). The C / POSIX environment reads as "en-US", whose
// number format matches the invariant one (point for decimals, comma for groups).
//
// Numbers are always written with Latin digits (0-9), whatever the culture's native digits, and
// rounded half away from zero. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    // -- the current culture
    // The current culture's name, e.g. "en-US".
    static const std::string& CurrentName();
    // Makes `name` the current culture ("fr-FR" or "fr_FR"); an empty name goes back to the
    // environment's culture. Returns false (and keeps the current culture) for a name ICU
    // cannot parse.
    static bool SetCurrent(std::string_view name);

    // Separators of the current culture's number format (UTF-8; may be more than one byte, as
    // the narrow no-break space French uses for groups).
    static const std::string& DecimalSeparator();
    static const std::string& GroupSeparator();

    // `value` with exactly `decimals` decimals (0 or more), halves rounded away from zero, in
    // the current culture's format. With `grouping` the culture's group separator is written
    // between digit groups from 1000 on (like .NET's "N<decimals>"); without it, none (like a
    // "0.00" pattern). Not-a-number and infinities come out as the culture writes them
    // ("NaN", "∞", "-∞").
    static std::string FormatNumber(double value, int decimals, bool grouping);

    // -- specific cultures and regions
    struct Specific {
        std::string_view name;    // "en-US"
        std::string_view region;  // "US" (a country code, or a numeric area code like "419")
    };
    // Calls `visit` for every specific culture in ICU's order until it returns true; returns
    // whether one did. The list is walked lazily, so a search stops at its first match.
    static bool ForEachSpecific(const std::function<bool(const Specific&)>& visit);

    // The ISO 4217 code of the currency used in the region of culture `name` ("EUR" for
    // "de-DE"); empty when the region has none or the name is not a specific culture.
    static std::string RegionCurrencyCode(std::string_view name);
    // The symbol culture `name` writes for `currencyCode` ("€" for "EUR" in "de-DE", "$" for
    // "USD" in "en-US"); the code itself when ICU knows no symbol for it.
    static std::string CurrencySymbol(std::string_view name, std::string_view currencyCode);

    // Case-insensitive comparison under invariant (locale-independent) case folding.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace engine
