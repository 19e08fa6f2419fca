// Culture on the web: the browser's Intl writes the numbers and currency symbols (its ICU), and
// the list of specific cultures with each region's currency comes from a table made at build
// time from the same ICU as the native build's (scripts/culture-table.py), because Intl tells
// neither which cultures exist nor a region's currency. Same interface as Culture.native.cpp.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"

namespace engine {

namespace {

#include "CultureTable.inc"  // kSpecificCultures: {name, region, currency}, in ICU's order

// Each call writes its answer (UTF-8) into `out` and returns its length in bytes, or -1 when
// the browser cannot read the culture name.
// clang-format off
EM_JS(int, StormlaneIntlCanonical, (const char* name, char* out, int capacity), {
    try {
        let tag = UTF8ToString(name).replace(/_/g, "-");
        // An empty name asks for the environment's culture: the browser's first preferred
        // language, then its single language setting, then "en-US".
        if (!tag) tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en-US";
        // Also settles the letter case, so "de-de" comes back as "de-DE". A malformed tag throws
        // here and ends as -1.
        let canonical = Intl.getCanonicalLocales(tag)[0];
        const locale = new Intl.Locale(canonical);
        // The environment's culture is a specific one: a bare language takes its likely region.
        if (!UTF8ToString(name) && !locale.region) {
            // "de" expands to "de-Latn-DE", of which only language and region are kept, giving
            // "de-DE".
            const likely = locale.maximize();
            canonical = locale.language + (likely.region ? "-" + likely.region : "");
        }
        stringToUTF8(canonical, out, capacity);
        // The length is that of the whole text even if the buffer held less of it; Answer limits
        // it before copying.
        return lengthBytesUTF8(canonical);
    } catch (e) {
        return -1;
    }
});

// The sample number has seven integer digits and a fraction, so both separators appear even where
// grouping starts only at five digits. Nothing is caught here, so the name must be one Intl
// accepts; Adopt passes a canonical name or "en-US".
EM_JS(int, StormlaneIntlSeparator, (const char* name, int decimal, char* out, int capacity), {
    const format = new Intl.NumberFormat(UTF8ToString(name), {numberingSystem: "latn"});
    const part = format.formatToParts(1234567.5).find(p => p.type == (decimal ? "decimal" : "group"));
    const text = part ? part.value : (decimal ? "." : ",");
    stringToUTF8(text, out, capacity);
    return lengthBytesUTF8(text);
});

// "halfExpand" rounds halves away from zero (2.5 gives 3 at 0 decimals), and "always" groups from
// 1000 on even where the culture's own rule would wait for 10000.
EM_JS(int, StormlaneIntlFormat, (const char* name, double value, int decimals, int grouping,
                                 char* out, int capacity), {
    const options = {numberingSystem: "latn", minimumFractionDigits: decimals,
                     maximumFractionDigits: decimals, roundingMode: "halfExpand",
                     useGrouping: grouping ? "always" : false};
    let text;
    try {
        text = new Intl.NumberFormat(UTF8ToString(name), options).format(value);
    } catch (e) {  // browsers without the newer options
        // The retry uses the boolean form of grouping and no rounding mode, whose default is also
        // halfExpand. An error in this second attempt is not caught.
        options.useGrouping = !!grouping;
        delete options.roundingMode;
        text = new Intl.NumberFormat(UTF8ToString(name), options).format(value);
    }
    stringToUTF8(text, out, capacity);
    return lengthBytesUTF8(text);
});

EM_JS(int, StormlaneIntlCurrencySymbol, (const char* name, const char* code, char* out, int capacity), {
    try {
        const format = new Intl.NumberFormat(UTF8ToString(name), {style: "currency", currency: UTF8ToString(code)});
        // The amount is irrelevant, as only the currency part is picked out; formatToParts keeps
        // it apart from digits and spacing.
        const part = format.formatToParts(0).find(p => p.type == "currency");
        if (!part) return -1;
        stringToUTF8(part.value, out, capacity);
        return lengthBytesUTF8(part.value);
    } catch (e) {
        return -1;
    }
});

// Going through upper case first expands letters that lower case alone would keep apart: "ß"
// becomes "SS", then "ss", and so equals "ss".
EM_JS(int, StormlaneIntlEqualsIgnoreCase, (const char* a, const char* b), {
    const fold = s => s.toUpperCase().toLowerCase();
    return fold(UTF8ToString(a)) == fold(UTF8ToString(b)) ? 1 : 0;
});
// clang-format on

constexpr int kTextCapacity = 256;

// Runs one of the Intl calls on a local buffer and copies the answer out. A negative length
// becomes an empty string, which callers take as failure, and the copy is limited to the 255 bytes
// that fit before the terminator.
template <typename Call>
std::string Answer(Call call) {
    char text[kTextCapacity] = {};
    const int length = call(text, kTextCapacity);
    if (length < 0) return {};
    return std::string(text, size_t(std::min(length, kTextCapacity - 1)));
}

struct CurrentCulture {
    bool ready = false;
    std::string name;
    std::string decimalSeparator;
    std::string groupSeparator;
};

CurrentCulture& State() {
    static CurrentCulture state;
    return state;
}

// An empty name, which Canonical returns when the browser's language cannot be read, becomes
// "en-US". The name is stored first because both separator lookups read it from the state.
void Adopt(const std::string& name) {
    CurrentCulture& s = State();
    s.name = name.empty() ? "en-US" : name;
    s.decimalSeparator = Answer(
        [&](char* out, int cap) { return StormlaneIntlSeparator(s.name.c_str(), 1, out, cap); });
    s.groupSeparator = Answer(
        [&](char* out, int cap) { return StormlaneIntlSeparator(s.name.c_str(), 0, out, cap); });
    s.ready = true;
}

std::string Canonical(std::string_view name) {
    // A string_view need not end in a zero byte, but the script side reads up to one, hence the
    // copy.
    std::string given(name);
    return Answer(
        [&](char* out, int cap) { return StormlaneIntlCanonical(given.c_str(), out, cap); });
}

CurrentCulture& Ready() {
    CurrentCulture& s = State();
    if (!s.ready) Adopt(Canonical(""));
    return s;
}

bool EqualsAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values, which a plain
               // char holds for bytes above 127 where it is signed.
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// Matches the whole tag, ignoring case, after turning underscores into hyphens: "de_de" finds
// "de-DE", while "de" does not. The result points into the table and is not owned; null means no
// such entry.
const SpecificCulture* FindSpecific(std::string_view name) {
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    for (const SpecificCulture& c : kSpecificCultures)
        if (EqualsAscii(c.name, tag)) return &c;
    return nullptr;
}

bool IsCurrencyCode(std::string_view code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

const std::string& Culture::CurrentName() {
    return Ready().name;
}

bool Culture::SetCurrent(std::string_view name) {
    if (name.empty()) {
        Adopt(Canonical(""));
        return true;
    }
    // Checked before Adopt, so an unreadable name leaves the current culture and its separators
    // untouched.
    std::string canonical = Canonical(name);
    if (canonical.empty()) {
        Log::Warning("Culture: cannot read the culture name \"" + std::string(name) +
                     "\"; keeping " + Ready().name);
        return false;
    }
    Adopt(canonical);
    return true;
}

const std::string& Culture::DecimalSeparator() {
    return Ready().decimalSeparator;
}

const std::string& Culture::GroupSeparator() {
    return Ready().groupSeparator;
}

std::string Culture::FormatNumber(double value, int decimals, bool grouping) {
    CurrentCulture& s = Ready();
    // The same 0..15 range as in the native build, so both give the same number of decimals for
    // one request. For example, 1234.5 with 2 decimals and grouping reads "1,234.50" in en-US.
    decimals = std::clamp(decimals, 0, 15);
    return Answer([&](char* out, int cap) {
        return StormlaneIntlFormat(s.name.c_str(), value, decimals, grouping ? 1 : 0, out, cap);
    });
}

bool Culture::ForEachSpecific(const std::function<bool(const Specific&)>& visit) {
    for (const SpecificCulture& c : kSpecificCultures)
        if (visit(Specific{c.name, c.region})) return true;
    return false;
}

std::string Culture::RegionCurrencyCode(std::string_view name) {
    const SpecificCulture* c = FindSpecific(name);
    // A name that is not in the table gives an empty code; no region is guessed from the language.
    return c ? std::string(c->currency) : std::string();
}

std::string Culture::CurrencySymbol(std::string_view name, std::string_view currencyCode) {
    std::string code(currencyCode);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    std::string tag(name);
    // Canonical serves here as a test that the browser can read the name. When either check fails,
    // the code comes back exactly as the caller wrote it.
    if (Canonical(tag).empty() || !IsCurrencyCode(code)) return std::string(currencyCode);
    std::string symbol = Answer([&](char* out, int cap) {
        return StormlaneIntlCurrencySymbol(tag.c_str(), code.c_str(), out, cap);
    });
    return symbol.empty() ? std::string(currencyCode) : symbol;
}

bool Culture::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The copies supply the terminating zero the script side needs; text after an embedded zero
    // byte would not be compared.
    std::string sa(a), sb(b);
    return StormlaneIntlEqualsIgnoreCase(sa.c_str(), sb.c_str()) != 0;
}

}  // namespace engine
