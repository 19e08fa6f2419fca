// Number and text formatting: the suffix table, abbreviations of each numeric form (under two
// cultures), ordinals, ranges, powers, the clamped lerp, angle directions and currency symbols.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "engine/platform/Culture.h"
#include "game/Toolkit/Extentions/Numbers/NumberExtentions.h"
#include "game/Toolkit/Extentions/Strings/StringExtentions.h"

using Orvel::Extentions::Numbers::NumberExtentions;
using Orvel::Extentions::Strings::StringExtentions;

namespace {

// Pins exact output strings and values of the number helpers, mostly through tables of input and
// expected result that print the input on a failure. Separators in the abbreviations depend on the
// process's current culture, so the fixture selects en-US before each test and sets the culture
// again afterwards; the German test switches it inside its own body. The tables are typed because
// the argument's type picks the overload: int and float share one format, while uint64_t and
// double share another. Changing a field's type would therefore test a different function.
class NumberExtentionsTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so a machine without this culture
    // reports one clear error, not a list of wrong separators.
    void SetUp() override { ASSERT_TRUE(engine::Culture::SetCurrent("en-US")); }
    void TearDown() override { engine::Culture::SetCurrent(""); }
};

TEST_F(NumberExtentionsTest, SuffixTableNamesEveryGroupOfAThousand) {
    const auto& t = NumberExtentions::CURRENCY_ABBREVATIONS;
    // Five single letters plus 26 * 26 pairs make 681. The check is fatal because the lines below
    // index up to 680.
    ASSERT_EQ(t.size(), 681u);
    EXPECT_EQ(t[0], "k");
    EXPECT_EQ(t[1], "m");
    EXPECT_EQ(t[2], "b");
    EXPECT_EQ(t[3], "t");
    EXPECT_EQ(t[4], "q");
    EXPECT_EQ(t[5], "aa");
    EXPECT_EQ(t[6], "ab");
    EXPECT_EQ(t[30], "az");
    EXPECT_EQ(t[31], "ba");
    // Entry i stands for 1000 to the power i + 1. The pairs start at index 5, so "ds" sits at 5 +
    // 26 * 3 + 18 = 101 and serves numbers from 1e306, the last group a double can reach.
    EXPECT_EQ(t[101], "ds");
    EXPECT_EQ(t[680], "zz");
    // The set drops duplicates, so equal sizes prove that no suffix stands for two magnitudes.
    std::set<std::string> distinct(t.begin(), t.end());
    EXPECT_EQ(distinct.size(), t.size());
    for (int i = 0; i < 26; ++i)
        for (int j = 0; j < 26; ++j)
            EXPECT_EQ(t[std::size_t(5 + 26 * i + j)], std::string({char('a' + i), char('a' + j)}));
}

// The field type selects the int overload; a wider type here would silently move these cases to
// the long format.
struct IntCase {
    int num;
    const char* expected;
};
struct FloatCase {
    float num;
    const char* expected;
};
struct ULongCase {
    uint64_t num;
    const char* expected;
};
struct DoubleCase {
    double num;
    const char* expected;
};

TEST_F(NumberExtentionsTest, IntAndFloatFormsKeepTwoDecimals) {
    // Negative ints stay plain digits at every size, down to INT_MIN. The suffix is chosen before
    // rounding: 999999 falls in the "k" group as 999.999, which two decimals round up to 1000.00k
    // and not to 1.00m.
    for (const IntCase& c : {IntCase{0, "0"},
                             {999, "999"},
                             {1000, "1.00k"},
                             {1500, "1.50k"},
                             {-5000, "-5000"},
                             {INT_MIN, "-2147483648"},
                             {123500, "123.50k"},
                             {999999, "1000.00k"},
                             {1000000, "1.00m"},
                             {1000000000, "1.00b"},
                             {INT_MAX, "2.15b"}})
        EXPECT_EQ(NumberExtentions::AbbrivateNum(c.num), c.expected) << c.num;

    // The float form rounds down to an int first; beyond the int range it saturates.
    for (const FloatCase& c : {FloatCase{12.7f, "12"},
                               {-0.5f, "-1"},
                               {999.99f, "999"},
                               {1500.9f, "1.50k"},
                               {1e20f, "2.15b"},
                               {-1e20f, "-2147483648"}})
        EXPECT_EQ(NumberExtentions::AbbrivateNum(c.num), c.expected) << c.num;
    // Both sides must agree because 12.7f is floored to 12 and then formatted as an int. Flooring
    // goes toward minus infinity, which is why -0.5f gives -1 above.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(12.7f), NumberExtentions::AbbrivateNum(12));
}

TEST_F(NumberExtentionsTest, LongFormsKeepThreeSignificantDigits) {
    // The two-decimal text is cut to four characters, without rounding again, and a trailing point
    // is dropped. So 12500 goes from "12.50" to "12.5", 123500 from "123.50" through "123." to
    // "123", and UINT64_MAX from "18.45" to "18.4".
    for (const ULongCase& c : {ULongCase{999, "999"},
                               {1000, "1.00k"},
                               {12500, "12.5k"},
                               {123500, "123k"},
                               {1000000000000000000ull, "1.00aa"},
                               {UINT64_MAX, "18.4aa"}})
        EXPECT_EQ(NumberExtentions::AbbrivateNum(c.num), c.expected) << c.num;

    // About 1.797e308, which is 179.7 groups of 1e306, hence "179ds" below.
    const double big = std::numeric_limits<double>::max();
    // Values under 1000, negatives included, are rounded to a whole number with group separators,
    // so 999.5 becomes "1,000" with no suffix. Just under a million, 999.9999 rounds to "1000.00"
    // and the cut leaves "1000k".
    for (const DoubleCase& c : {DoubleCase{999, "999"},
                                {999.5, "1,000"},
                                {-1.5e6, "-1,500,000"},
                                {1000, "1.00k"},
                                {1500, "1.50k"},
                                {12500, "12.5k"},
                                {123500, "123k"},
                                {1e6, "1.00m"},
                                {1e6 - 0.1, "1000k"},
                                {1e15, "1.00q"},
                                {1e18, "1.00aa"},
                                {1e21, "1.00ab"},
                                {big, "179ds"}})
        EXPECT_EQ(NumberExtentions::AbbrivateNum(c.num), c.expected) << c.num;
    // Only the long forms cut the number to four characters.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(123500), "123.50k");
}

TEST_F(NumberExtentionsTest, NotANumberAndInfinitiesAreWrittenNotAbbreviated) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberExtentions::AbbrivateNum(std::nan("")), "NaN");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(inf), "∞");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(-inf), "-∞");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(std::nanf("")), "NaN");
    // An infinite float keeps its sign and symbol, whereas a finite one beyond the int range, such
    // as 1e20f, saturates to "2.15b".
    EXPECT_EQ(NumberExtentions::AbbrivateNum(float(inf)), "∞");
}

TEST_F(NumberExtentionsTest, AbbreviationsUseTheCurrentCulturesSeparators) {
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    // The int and double forms must both take the decimal comma, and the plain form in the two
    // lines after them takes points between groups.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(1500), "1,50k");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(1500.0), "1,50k");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(-1.5e6), "-1.500.000");
    EXPECT_EQ(NumberExtentions::AbbrivateNum(999.5), "1.000");
    // The trim after the four-character cut removes points only, so a comma stays.
    EXPECT_EQ(NumberExtentions::AbbrivateNum(123500.0), "123,k");
}

TEST_F(NumberExtentionsTest, OrdinalsWithAndWithoutTheNumber) {
    struct Case {
        int index;
        const char* expected;
    };
    // The last two digits decide before the last one: 111 ends in 11 and takes "th", while 101
    // takes "st". Zero and every negative listed take "th", so -21 does not follow 21.
    for (const Case& c : {Case{1, "1st"},
                          {2, "2nd"},
                          {3, "3rd"},
                          {4, "4th"},
                          {11, "11th"},
                          {12, "12th"},
                          {13, "13th"},
                          {19, "19th"},
                          {21, "21st"},
                          {22, "22nd"},
                          {101, "101st"},
                          {111, "111th"},
                          {112, "112th"},
                          {0, "0th"},
                          {-1, "-1th"},
                          {-21, "-21th"},
                          {1003, "1003rd"}})
        EXPECT_EQ(NumberExtentions::GetOrderText(c.index, true), c.expected) << c.index;
    // Without the number the suffix comes back in upper case, chosen by the same rule.
    for (const Case& c : {Case{22, "ND"}, {1, "ST"}, {3, "RD"}, {11, "TH"}, {-2, "TH"}, {0, "TH"}})
        EXPECT_EQ(NumberExtentions::GetOrderText(c.index, false), c.expected) << c.index;
}

TEST_F(NumberExtentionsTest, BetweenOrdersOnlyFloatBounds) {
    // Bounds are exclusive unless the fourth argument is true.
    EXPECT_FALSE(NumberExtentions::Between(5, 1, 5));
    EXPECT_TRUE(NumberExtentions::Between(5, 1, 5, true));
    EXPECT_TRUE(NumberExtentions::Between(3, 1, 5));
    EXPECT_FALSE(NumberExtentions::Between(1, 1, 5));
    // Int bounds are used in the order given, so 5 to 1 contains nothing, even inclusively. The
    // float form on the next line sorts them first and accepts the same numbers.
    EXPECT_FALSE(NumberExtentions::Between(3, 5, 1, true));
    EXPECT_TRUE(NumberExtentions::Between(3.0f, 5.0f, 1.0f, true));
    EXPECT_TRUE(NumberExtentions::Between(3.0f, 5.0f, 1.0f));
    EXPECT_FALSE(NumberExtentions::Between(5.0f, 5.0f, 1.0f));
    EXPECT_TRUE(NumberExtentions::Between(5.0f, 5.0f, 1.0f, true));
    // Doubles, alone or beside int bounds, take the float form.
    EXPECT_TRUE(NumberExtentions::Between(3.0, 5.0, 1.0, true));
    // In the int form 0.5 would truncate to 0, which is not strictly above the bound 0, so a true
    // result shows that the float form was chosen.
    EXPECT_TRUE(NumberExtentions::Between(0.5, 0, 1));
}

TEST_F(NumberExtentionsTest, PowMultipliesAndWrapsIntegers) {
    EXPECT_EQ(NumberExtentions::Pow(2, 0), 1);
    // A negative exponent multiplies zero times and gives 1, not a reciprocal; callers must not
    // expect 0.125 for 2 to the power -3.
    EXPECT_EQ(NumberExtentions::Pow(2, -3), 1);
    EXPECT_EQ(NumberExtentions::Pow(3, 3), 27);
    EXPECT_EQ(NumberExtentions::Pow(-2, 3), -8);
    // Overflow wraps modulo 2 to the 32: 2 to the 31 lands on INT_MIN, and one more doubling
    // leaves 0.
    EXPECT_EQ(NumberExtentions::Pow(2, 31), INT_MIN);
    EXPECT_EQ(NumberExtentions::Pow(2, 32), 0);
    // These fractions are exact in binary, so plain equality is enough.
    EXPECT_EQ(NumberExtentions::Pow(1.5f, 2), 2.25f);
    EXPECT_EQ(NumberExtentions::Pow(1.5f, -1), 1.0f);
    EXPECT_EQ(NumberExtentions::Pow(0.5, 3), 0.125);
    EXPECT_EQ(NumberExtentions::Pow(10.0, 0), 1.0);
}

TEST_F(NumberExtentionsTest, LerpClampsAndDegreeToDirectionTurnsCounterClockwise) {
    EXPECT_EQ(NumberExtentions::Lerp(1.5f, 10, 20), 20.0);
    EXPECT_EQ(NumberExtentions::Lerp(-1.0f, 10, 20), 10.0);
    EXPECT_EQ(NumberExtentions::Lerp(0.25f, 10, 20), 12.5);
    // A float cannot hold 1e15 or 2e15 exactly, so this equality needs the ends and the result to
    // stay in double.
    EXPECT_EQ(NumberExtentions::Lerp(0.5f, 1e15, 3e15), 2e15);

    struct Case {
        float deg;
        float x, y;
    };
    // Angles count from +X toward +Y, giving (cos, sin). The check allows 1e-6 because the cosine
    // of 90 degrees in float is not exactly zero.
    for (const Case& c :
         {Case{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {45, 0.70710678f, 0.70710678f}}) {
        glm::vec2 d = NumberExtentions::DegreeToDirection(c.deg);
        EXPECT_NEAR(d.x, c.x, 1e-6f) << c.deg;
        EXPECT_NEAR(d.y, c.y, 1e-6f) << c.deg;
    }
}

TEST_F(NumberExtentionsTest, CurrencySymbolOfTheFirstRegionUsingTheCode) {
    // The lookup ignores the case of the code, so "eur", "EUR" and "Usd" all find their region.
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("eur"), "€");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("EUR"), "€");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("Usd"), "$");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("GBP"), "£");
    // No region uses these: they come back as passed, case kept.
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("XYZ"), "XYZ");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol("xyz"), "xyz");
    EXPECT_EQ(StringExtentions::ToCurrencySymbol(""), "");
}

}  // namespace
