// The culture layer over ICU: the current culture's number format, the specific cultures with
// their regions, and the currency codes and symbols of those regions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Culture.h"

using engine::Culture;

namespace {

// Checks engine::Culture through its static functions: number formatting, choosing the current
// culture, walking the specific cultures, currency lookup and comparison without case. The current
// culture is state shared by the whole process, so SetUp asserts that en-US is in force before
// each test and TearDown sets it again afterwards. A test may therefore switch cultures freely and
// leave no cleanup behind. The formatting and separator checks depend on that state, while the
// currency lookups name their culture in the call.
class CultureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Culture::SetCurrent("en-US")); }
    void TearDown() override { Culture::SetCurrent(""); }
};

struct FormatCase {
    const char* culture;
    double value;
    int decimals;
    bool grouping;
    const char* expected;
};

// The ties in the table are exact in binary, so they really test the rounding rule: 2.5 gives 3
// and 0.125 gives 0.13, where rounding halves to even would give 2 and 0.12. 999.5 also carries
// into a new group and gains a separator.
TEST_F(CultureTest, FormatsWithTheCurrentCulturesSeparatorsAndRoundsHalvesAwayFromZero) {
    const FormatCase cases[] = {
        {"en-US", -1.5e6, 0, true, "-1,500,000"},
        {"en-US", 999.5, 0, true, "1,000"},
        {"en-US", 999.4, 0, true, "999"},
        {"en-US", 0.5, 0, true, "1"},
        {"en-US", -0.5, 0, true, "-1"},
        {"en-US", 2.5, 0, true, "3"},
        {"en-US", 0.125, 2, false, "0.13"},
        {"en-US", 1234.5, 2, false, "1234.50"},
        {"en-US", 1234.5, 2, true, "1,234.50"},
        {"en-US", 7, 2, false, "7.00"},
        {"de-DE", 1234567.5, 0, true, "1.234.568"},
        {"de-DE", 1234.5, 2, false, "1234,50"},
        {"de-DE", 1.5, 2, true, "1,50"},
        {"fr-FR", 1234.25, 2, false, "1234,25"},
        {"fr-FR", 1234567, 0, true, "1\u202F234\u202F567"},  // narrow no-break space
        {"ar-EG", 1234, 0, true, "1,234"},  // Latin digits, not the culture's native ones
    };
    for (const auto& c : cases) {
        // A refused name would keep the previous row's culture, so the test stops here instead of
        // comparing against the wrong one.
        ASSERT_TRUE(Culture::SetCurrent(c.culture)) << c.culture;
        EXPECT_EQ(Culture::FormatNumber(c.value, c.decimals, c.grouping), c.expected)
            << c.culture << " " << c.value << " with " << c.decimals << " decimals";
    }
}

// The decimals and grouping arguments leave no trace in these results: infinity with 2 decimals
// gets no fraction.
TEST_F(CultureTest, WritesNotANumberAndInfinitiesAsTheCultureDoes) {
    EXPECT_EQ(Culture::FormatNumber(std::nan(""), 0, true), "NaN");
    EXPECT_EQ(Culture::FormatNumber(std::numeric_limits<double>::infinity(), 2, false), "∞");
    EXPECT_EQ(Culture::FormatNumber(-std::numeric_limits<double>::infinity(), 0, true), "-∞");
}

TEST_F(CultureTest, CurrentCultureCanBeSetByEitherFormAndKeptOnBadNames) {
    EXPECT_EQ(Culture::CurrentName(), "en-US");
    EXPECT_EQ(Culture::DecimalSeparator(), ".");
    EXPECT_EQ(Culture::GroupSeparator(), ",");

    ASSERT_TRUE(Culture::SetCurrent("de_DE"));
    EXPECT_EQ(Culture::CurrentName(), "de-DE");
    EXPECT_EQ(Culture::DecimalSeparator(), ",");
    EXPECT_EQ(Culture::GroupSeparator(), ".");

    // A refused name changes nothing: both the name and the separator of de-DE stay in force.
    EXPECT_FALSE(Culture::SetCurrent("not a culture!"));
    EXPECT_EQ(Culture::CurrentName(), "de-DE");
    EXPECT_EQ(Culture::DecimalSeparator(), ",");

    // Back to the environment's culture: whatever it is, it has a name and separators.
    ASSERT_TRUE(Culture::SetCurrent(""));
    EXPECT_FALSE(Culture::CurrentName().empty());
    EXPECT_FALSE(Culture::DecimalSeparator().empty());
}

TEST_F(CultureTest, SpecificCulturesAllHaveARegionAndTheWalkStopsAtTheFirstMatch) {
    int visited = 0;
    bool sawGermany = false, sawNeutralGerman = false;
    // Returning false from the callback continues the walk, so this one sees the full list.
    Culture::ForEachSpecific([&](const Culture::Specific& c) {
        ++visited;
        EXPECT_FALSE(c.name.empty());
        EXPECT_FALSE(c.region.empty()) << c.name;
        if (c.name == "de-DE") sawGermany = c.region == "DE";
        if (c.name == "de") sawNeutralGerman = true;
        return false;
    });
    // A loose lower bound, because the exact number of cultures depends on the ICU data in use.
    EXPECT_GT(visited, 100);
    EXPECT_TRUE(sawGermany);
    EXPECT_FALSE(sawNeutralGerman);

    int untilMatch = 0;
    // The callback returns true on its third call. A count of exactly 3 shows that the walk made
    // no further call, and the walk itself returns true for a match.
    EXPECT_TRUE(
        Culture::ForEachSpecific([&](const Culture::Specific&) { return ++untilMatch == 3; }));
    EXPECT_EQ(untilMatch, 3);
}

TEST_F(CultureTest, RegionsGiveTheirCurrencyCodeAndCulturesWriteItsSymbol) {
    EXPECT_EQ(Culture::RegionCurrencyCode("de-DE"), "EUR");
    EXPECT_EQ(Culture::RegionCurrencyCode("fr-FR"), "EUR");
    EXPECT_EQ(Culture::RegionCurrencyCode("en-US"), "USD");
    EXPECT_EQ(Culture::RegionCurrencyCode("ja_JP"), "JPY");
    EXPECT_EQ(Culture::RegionCurrencyCode("de"), "") << "a neutral culture has no region";
    EXPECT_EQ(Culture::RegionCurrencyCode("!!"), "");

    EXPECT_EQ(Culture::CurrencySymbol("de-DE", "EUR"), "€");
    EXPECT_EQ(Culture::CurrencySymbol("en-US", "USD"), "$");
    EXPECT_EQ(Culture::CurrencySymbol("en-US", "GBP"), "£");
    // Codes match in either case. One without a known symbol, such as XYZ, or of the wrong length,
    // such as EURO, comes back unchanged.
    EXPECT_EQ(Culture::CurrencySymbol("en-US", "eur"), "€");
    EXPECT_EQ(Culture::CurrencySymbol("en-US", "XYZ"), "XYZ");
    EXPECT_EQ(Culture::CurrencySymbol("en-US", "EURO"), "EURO");
}

TEST_F(CultureTest, ComparesIgnoringCaseWithInvariantFolding) {
    EXPECT_TRUE(Culture::EqualsIgnoreCase("eur", "EUR"));
    // Folding has to reach beyond ASCII: changing only a-z would leave é and É different.
    EXPECT_TRUE(Culture::EqualsIgnoreCase("été", "ÉTÉ"));
    EXPECT_FALSE(Culture::EqualsIgnoreCase("EUR", "EUD"));
    EXPECT_FALSE(Culture::EqualsIgnoreCase("EUR", "EU"));
    EXPECT_TRUE(Culture::EqualsIgnoreCase("", ""));
}

}  // namespace
