/*
 * Culture queries are answered from ICU, around one current culture shared by the whole process.
 * Adopt fills that state from a locale, and the separators, the name and FormatNumber reach it
 * through Ready, which adopts the environment's culture on first use. The currency functions take
 * a culture name instead, turn it into an ICU id with LocaleIdOf and leave the current culture
 * alone. The state has no lock, so its users must stay on one thread.
 */
#include "engine/platform/Culture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace number = icu::number;

// The current culture and what is derived from it. Formatters are cached per (decimals,
// grouping) because building one means reading the locale's data.
struct CurrentCulture {
    bool ready = false;
    std::string name;
    icu::Locale numberLocale;  // the culture with Latin digits forced
    std::string decimalSeparator;
    std::string groupSeparator;
    struct Formatter {
        int decimals;
        bool grouping;
        number::LocalizedNumberFormatter format;
    };
    // Searched linearly; with decimals limited to 0..15 and grouping on or off it holds at most 32
    // entries. They are built for numberLocale, so they must go whenever that changes.
    std::vector<Formatter> formatters;
};

// A function-local static is built on first use, so a call during another file's static
// initialisation still finds it constructed.
CurrentCulture& State() {
    static CurrentCulture state;
    return state;
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The environment's culture. ICU maps the C / POSIX environment to "en_US_POSIX", whose
// number pattern has no grouping; it stands for the invariant culture, whose number format is
// en-US's.
icu::Locale EnvironmentLocale() {
    icu::Locale def = icu::Locale::getDefault();
    const char* lang = def.getLanguage();
    if (def.isBogus() || lang[0] == '\0' || std::strcmp(lang, "c") == 0 ||
        std::strcmp(def.getVariant(), "POSIX") == 0)
        return icu::Locale("en", "US");
    return def;
}

// Replaces the whole state. The order matters: the name is needed by the warning below, and the
// symbols are read from numberLocale, so both are set first.
void Adopt(const icu::Locale& locale) {
    CurrentCulture& s = State();
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = locale.toLanguageTag<std::string>(status);
    // "en_US" becomes "en-US"; if ICU cannot make a tag, its own id with underscores serves as the
    // name.
    s.name = U_FAILURE(status) ? std::string(locale.getName()) : tag;

    s.numberLocale = locale;
    // ICU functions return at once when handed a failed status, so it is reset before each
    // independent step; otherwise one failure would disable the steps after it.
    status = U_ZERO_ERROR;
    // For "ar_EG" this gives "ar_EG@numbers=latn", which selects the digits and also the
    // separators that go with them. If it fails, the locale is used as it came.
    s.numberLocale.setKeywordValue("numbers", "latn", status);
    if (U_FAILURE(status)) s.numberLocale = locale;

    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(s.numberLocale, status);
    if (U_FAILURE(status)) {
        Log::Warning(std::string("Culture: no number symbols for ") + s.name + ", using . and ,");
        s.decimalSeparator = ".";
        s.groupSeparator = ",";
    } else {
        s.decimalSeparator =
            ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        s.groupSeparator =
            ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    }
    s.formatters.clear();
    s.ready = true;
}

CurrentCulture& Ready() {
    CurrentCulture& s = State();
    if (!s.ready) Adopt(EnvironmentLocale());
    return s;
}

// ICU's locale id ("de_DE") for a culture name ("de-DE" or "de_DE"); empty when unparsable.
std::string LocaleIdOf(std::string_view name) {
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    char id[ULOC_FULLNAME_CAPACITY] = {};
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = uloc_forLanguageTag(tag.c_str(), id, int32_t(sizeof id), &parsed, &status);
    // ICU can stop at a malformed subtag without reporting an error, so the parsed length must
    // cover the whole tag: "de-DE" has to give 5. A result that fills the buffer is refused too,
    // as it would have no terminator.
    if (U_FAILURE(status) || len <= 0 || len >= int32_t(sizeof id) || parsed != int32_t(tag.size()))
        return {};
    return std::string(id, size_t(len));
}

// "de_DE" gives "DE" and "de" gives an empty string, which callers use to tell a specific culture
// from a neutral one.
std::string CountryOf(const char* localeId) {
    char country[ULOC_COUNTRY_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = uloc_getCountry(localeId, country, int32_t(sizeof country), &status);
    if (U_FAILURE(status) || len <= 0 || len >= int32_t(sizeof country)) return {};
    return std::string(country, size_t(len));
}

bool IsCurrencyCode(std::string_view code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

// The reference points into the shared state, so its text changes with the next SetCurrent; copy
// it to keep the old name.
const std::string& Culture::CurrentName() {
    return Ready().name;
}

bool Culture::SetCurrent(std::string_view name) {
    if (name.empty()) {
        Adopt(EnvironmentLocale());
        return true;
    }
    std::string id = LocaleIdOf(name);
    if (id.empty()) {
        Log::Warning("Culture: cannot read the culture name \"" + std::string(name) +
                     "\"; keeping " + Ready().name);
        return false;
    }
    Adopt(icu::Locale::createFromName(id.c_str()));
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
    // Out-of-range requests are adjusted, not refused: -1 formats as 0 decimals and 20 as 15.
    decimals = std::clamp(decimals, 0, 15);
    const number::LocalizedNumberFormatter* format = nullptr;
    for (const auto& f : s.formatters)
        if (f.decimals == decimals && f.grouping == grouping) format = &f.format;
    if (!format) {
        // HALFUP in ICU rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3 at 0 decimals.
        // ON_ALIGNED groups from 1000 on even in cultures such as Spanish, whose own rule leaves
        // four-digit numbers ungrouped.
        s.formatters.push_back(
            {decimals, grouping,
             number::NumberFormatter::withLocale(s.numberLocale)
                 .precision(number::Precision::fixedFraction(decimals))
                 .roundingMode(UNUM_ROUND_HALFUP)
                 .grouping(grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)});
        // Taken after push_back, which may move the entries; for the same reason the pointer must
        // not outlive this call.
        format = &s.formatters.back().format;
    }
    UErrorCode status = U_ZERO_ERROR;
    number::FormattedNumber formatted = format->formatDouble(value, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) return {};
    return ToUtf8(text);
}

bool Culture::ForEachSpecific(const std::function<bool(const Specific&)>& visit) {
    int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* id = uloc_getAvailable(i);
        if (!id || !*id) continue;
        std::string region = CountryOf(id);
        if (region.empty()) continue;  // neutral: a language without a region
        char tag[ULOC_FULLNAME_CAPACITY] = {};
        UErrorCode status = U_ZERO_ERROR;
        int32_t len = uloc_toLanguageTag(id, tag, int32_t(sizeof tag), false, &status);
        if (U_FAILURE(status) || len <= 0 || len >= int32_t(sizeof tag)) continue;
        // Both views point at buffers of this loop pass, so a visitor must copy whatever it wants
        // to keep.
        if (visit(Specific{std::string_view(tag, size_t(len)), region})) return true;
    }
    return false;
}

std::string Culture::RegionCurrencyCode(std::string_view name) {
    std::string id = LocaleIdOf(name);
    // Without a region ICU would guess one from the language; a neutral culture has none.
    if (id.empty() || CountryOf(id.c_str()).empty()) return {};
    // Room for three letters and a terminator, the length the check below insists on.
    UChar code[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = ucurr_forLocale(id.c_str(), code, 4, &status);
    if (U_FAILURE(status) || len != 3) return {};
    char ascii[4] = {};
    u_UCharsToChars(code, ascii, 3);
    return std::string(ascii, 3);
}

std::string Culture::CurrencySymbol(std::string_view name, std::string_view currencyCode) {
    std::string code(currencyCode);
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    std::string id = LocaleIdOf(name);
    // The fallback returns the code in the caller's own case; the uppercase copy serves only the
    // lookup. This check also guarantees the three letters that the fixed-size copy below relies
    // on.
    if (id.empty() || !IsCurrencyCode(code)) return std::string(currencyCode);
    UChar code16[4] = {};
    // Copies four characters so that the terminator after the three letters comes along.
    u_charsToUChars(code.c_str(), code16, 4);
    UBool isChoiceFormat = false;
    int32_t len = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The symbol's memory is not ours to free; the text is copied into a string before returning.
    const UChar* symbol =
        ucurr_getName(code16, id.c_str(), UCURR_SYMBOL_NAME, &isChoiceFormat, &len, &status);
    if (U_FAILURE(status) || !symbol || len <= 0) return std::string(currencyCode);
    return ToUtf8(icu::UnicodeString(symbol, len));
}

bool Culture::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    icu::UnicodeString ua =
        icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), int32_t(a.size())));
    icu::UnicodeString ub =
        icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), int32_t(b.size())));
    // Full case folding can change lengths, so "Straße" equals "STRASSE"; comparing sizes first
    // would be wrong.
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

}  // namespace engine
