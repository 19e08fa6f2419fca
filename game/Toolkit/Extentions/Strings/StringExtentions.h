// StringExtentions: text helpers; the currency symbol for an ISO 4217 currency code.
#pragma once

#include <string>
#include <string_view>

namespace Orvel::Extentions::Strings {

class StringExtentions {
public:
    StringExtentions() = delete;

    // The currency symbol of the first specific culture (in the platform's order) whose region
    // uses `isoCode` (compared ignoring case), as that culture writes it; `isoCode` itself,
    // unchanged, when no region uses it. "eur" gives "€", "XYZ" gives "XYZ".
    static std::string ToCurrencySymbol(std::string_view isoCode);
};

}  // namespace Orvel::Extentions::Strings
