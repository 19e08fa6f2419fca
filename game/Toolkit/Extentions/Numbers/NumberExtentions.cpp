#include "game/Toolkit/Extentions/Numbers/NumberExtentions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/Culture.h"

namespace Orvel::Extentions::Numbers {

namespace {

using engine::Culture;

std::array<std::string, NumberExtentions::kAbbreviationCount> MakeAbbreviations() {
    std::array<std::string, NumberExtentions::kAbbreviationCount> table;
    const char* named[] = {"k", "m", "b", "t", "q"};
    std::size_t n = 0;
    for (const char* s : named) table[n++] = s;
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second) table[n++] = std::string{first, second};
    return table;
}

const std::string& SuffixOfGroup(int g) {
    int last = int(NumberExtentions::kAbbreviationCount);
    return NumberExtentions::CURRENCY_ABBREVATIONS[std::size_t(std::clamp(g, 1, last) - 1)];
}

// The first `count` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count) {
    std::size_t end = 0;
    for (int taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

std::string TrimPoints(const std::string& text) {
    std::size_t first = text.find_first_not_of('.');
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of('.');
    return text.substr(first, last - first + 1);
}

// The unsigned and double forms from 1000 on: three significant digits and the group suffix.
std::string AbbreviateLong(double num) {
    int g = int(std::log(num) / 6.907755278982137);
    double q = num / std::pow(1000.0, double(g));
    std::string t = TrimPoints(FirstCharacters(Culture::FormatNumber(q, 2, false), 4));
    return t + SuffixOfGroup(g);
}

}  // namespace

const std::array<std::string, NumberExtentions::kAbbreviationCount>
    NumberExtentions::CURRENCY_ABBREVATIONS = MakeAbbreviations();

// -- abbreviations ----------------------------------------------------------------------------
std::string NumberExtentions::AbbrivateNum(float num) {
    // Not-a-number and infinities have no integer: they read as the culture writes them.
    if (!std::isfinite(num)) return Culture::FormatNumber(double(num), 0, true);
    // Beyond the int range the nearest int bound stands in (a float holds no integer in
    // between that an int could not).
    double down = std::floor(double(num));
    if (down >= 2147483647.0) return AbbrivateNum(std::numeric_limits<int>::max());
    if (down <= -2147483648.0) return AbbrivateNum(std::numeric_limits<int>::min());
    return AbbrivateNum(int(down));
}

std::string NumberExtentions::AbbrivateNum(int num) {
    if (num < 1000) return Culture::FormatNumber(double(num), 0, false);
    // The group from ln(num) / ln(1000), in single precision as the int form always was.
    int g = int(float(std::log(double(float(num)))) / 6.9077554f);
    double q = double(num) / std::pow(1000.0, double(g));
    return Culture::FormatNumber(q, 2, false) + SuffixOfGroup(g);
}

std::string NumberExtentions::AbbrivateNum(uint64_t num) {
    if (num < 1000) return Culture::FormatNumber(double(num), 0, false);
    return AbbreviateLong(double(num));
}

std::string NumberExtentions::AbbrivateNum(double num) {
    // NaN fails every comparison: it goes with the small numbers, like the infinities, and is
    // written by the "N0" format as the culture writes it.
    if (num < 1000.0 || !std::isfinite(num)) return Culture::FormatNumber(num, 0, true);
    return AbbreviateLong(num);
}

// -- ordinals ---------------------------------------------------------------------------------
std::string NumberExtentions::GetOrderText(int index, bool withNumber) {
    int r = index % 100;  // keeps the sign of index
    const char* suffix = "th";
    if (r < 11 || r > 19) {
        switch (r % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    if (withNumber) return Culture::FormatNumber(double(index), 0, false) + suffix;
    std::string upper = suffix;
    for (char& c : upper) c = char(c - 'a' + 'A');
    return upper;
}

// -- ranges and powers ------------------------------------------------------------------------
bool NumberExtentions::Between(int x, int min, int max, bool inclusive) {
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

bool NumberExtentions::Between(float x, float min, float max, bool inclusive) {
    float lo = std::min(min, max);
    float hi = std::max(min, max);
    return inclusive ? (lo <= x && x <= hi) : (lo < x && x < hi);
}

int NumberExtentions::Pow(int val, int pow) {
    // Unsigned arithmetic wraps by definition; the result converts back modulo 2^32.
    uint32_t result = 1;
    for (int i = 0; i < pow; ++i) result *= uint32_t(val);
    return int(result);
}

float NumberExtentions::Pow(float val, int pow) {
    float result = 1.0f;
    for (int i = 0; i < pow; ++i) result *= val;
    return result;
}

double NumberExtentions::Pow(double val, int pow) {
    double result = 1.0;
    for (int i = 0; i < pow; ++i) result *= val;
    return result;
}

double NumberExtentions::Lerp(float t, double start, double end) {
    return (end - start) * double(std::clamp(t, 0.0f, 1.0f)) + start;
}

glm::vec2 NumberExtentions::DegreeToDirection(float deg) {
    float r = deg * 0.017453292f;
    return {std::cos(r), std::sin(r)};
}

}  // namespace Orvel::Extentions::Numbers
