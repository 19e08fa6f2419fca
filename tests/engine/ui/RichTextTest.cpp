// The label markup: colour tags in their three spellings, nesting, line breaks, and tags that
// are unknown, malformed or unbalanced staying visible as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Checks the parser by listing the runs that each source string should give and comparing them one
// by one. Plain and Coloured build the expected runs, Case ties them to a source and a line count,
// and the first test walks that table. Expected has no bold or italic, so a second test checks
// those. The last two tests cover how a run's colour combines with the label's, and how a Text
// component switches the markup off.
constexpr Color kGreen{0, 128 / 255.0f, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// A run written as {text, line, colour or none}.
struct Expected {
    std::string text;
    int line;
    bool hasColor;
    // Compared only when hasColor is true; Plain leaves it at its default.
    Color color;
};
Expected Plain(std::string t, int line = 0) {
    return {std::move(t), line, false, {}};
}
Expected Coloured(std::string t, Color c, int line = 0) {
    return {std::move(t), line, true, c};
}

struct Case {
    const char* source;
    std::vector<Expected> runs;
    // Can exceed what the runs show: "end\r\n" gives one run but 2 lines, and the empty string
    // gives no run but 1 line.
    int lines;
};

TEST(RichTextTest, ParsesTheTagsLabelsUse) {
    const Case cases[] = {
        {"PROJECTILE:\r\n<color=green>+1</color>",
         {Plain("PROJECTILE:"), Coloured("+1", kGreen, 1)},
         2},
        {"DAMAGE:\r\n<color=\"green\">+20%</color>",
         {Plain("DAMAGE:"), Coloured("+20%", kGreen, 1)},
         2},
        {"<color=#FF0000>hot</color> and <color=#00ff0080>half</color>",
         {Coloured("hot", kRed), Plain(" and "), Coloured("half", {0, 1, 0, 128 / 255.0f})},
         1},
        {"a<color=red>b<color=lime>c</color>d</color>e",
         {Plain("a"), Coloured("b", kRed), Coloured("c", {0, 1, 0, 1}), Coloured("d", kRed),
          Plain("e")},
         1},
        {"one\ntwo\r\nthree", {Plain("one"), Plain("two", 1), Plain("three", 2)}, 3},
        {"<color=green>x\ny</color>", {Coloured("x", kGreen), Coloured("y", kGreen, 1)}, 2},
        {"end\r\n", {Plain("end")}, 2},
        // Unbalanced, unknown or malformed tags are shown as typed.
        {"<color=green>open", {Plain("<color=green>open")}, 1},
        {"close</color>", {Plain("close</color>")}, 1},
        {"<color=nosuch>x</color>", {Plain("<color=nosuch>x</color>")}, 1},
        {"<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}, 1},
        {"<size=40>x</size>", {Plain("<size=40>x</size>")}, 1},
        {"1 < 2 <color=red>r</color>", {Plain("1 < 2 "), Coloured("r", kRed)}, 1},
        {"<color=red>a<b>c</color></b>", {Plain("<color=red>a"), Plain("c</color>")}, 1},
        {"", {}, 1},
    };
    for (const Case& c : cases) {
        const RichText parsed = RichText::Parse(c.source);
        EXPECT_EQ(parsed.lineCount, c.lines) << c.source;
        // Ends the test on a mismatch, because the loop below indexes parsed.runs by the size of
        // c.runs.
        ASSERT_EQ(parsed.runs.size(), c.runs.size()) << c.source << " -> " << parsed.PlainText();
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& r = parsed.runs[i];
            const Expected& e = c.runs[i];
            EXPECT_EQ(r.text, e.text) << c.source;
            EXPECT_EQ(r.line, e.line) << c.source << " run " << i;
            EXPECT_EQ(r.hasColor, e.hasColor) << c.source << " run " << i;
            if (e.hasColor) {
                EXPECT_NEAR(r.color.r, e.color.r, 1e-6f) << c.source;
                EXPECT_NEAR(r.color.g, e.color.g, 1e-6f) << c.source;
                EXPECT_NEAR(r.color.b, e.color.b, 1e-6f) << c.source;
                EXPECT_NEAR(r.color.a, e.color.a, 1e-6f) << c.source;
            }
        }
    }
}

TEST(RichTextTest, BoldAndItalicNestWithColour) {
    const RichText t = RichText::Parse("<b>B<i>BI</i></b><i>I</i>");
    ASSERT_EQ(t.runs.size(), 3u);
    EXPECT_TRUE(t.runs[0].bold && !t.runs[0].italic);
    EXPECT_TRUE(t.runs[1].bold && t.runs[1].italic);
    EXPECT_TRUE(!t.runs[2].bold && t.runs[2].italic);
    // The markup of "<color=red>a<b>c</color></b>": </color> closes nothing while <b> is the
    // innermost open tag, so <b> pairs with </b> and the colour tags show.
    const RichText crossed = RichText::Parse("<color=red>a<b>c</color></b>");
    // The split falls at <b>, giving "<color=red>a" and then a bold "c</color>".
    ASSERT_EQ(crossed.runs.size(), 2u);
    EXPECT_TRUE(crossed.runs[1].bold);
}

TEST(RichTextTest, TagColoursKeepTheLabelsFade) {
    // Copied out, because the RichText that Parse returns is gone after this statement.
    const TextRun run = RichText::Parse("<color=green>x</color>").runs[0];
    // The tag's green has alpha 1 and the label's colour has alpha 0.25. The result must be green
    // at 0.25, or a fading label would leave its tagged words fully visible.
    const Color faded = run.ColorOver({1, 1, 1, 0.25f});
    EXPECT_NEAR(faded.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(faded.a, 0.25f);
    const TextRun plain = RichText::Parse("x").runs[0];
    // A run without a tag takes the label's colour whole.
    EXPECT_EQ(plain.ColorOver(kRed), kRed);
}

TEST(RichTextTest, LabelsWithRichTextOffShowTheMarkup) {
    Runtime rt;
    Text* label = GameObject::Create("Label")->AddComponent<Text>();
    label->SetText("<color=green>+1</color>\r\nok");
    EXPECT_EQ(label->runs().runs.size(), 2u);
    EXPECT_TRUE(label->runs().runs[0].hasColor);
    label->SetSupportRichText(false);
    // The runs were already read with markup on, so a result kept from that read would fail here.
    // The \r\n still counts as one line break and comes back as \n.
    EXPECT_EQ(label->runs().PlainText(), "<color=green>+1</color>\nok");
    label->SetText("changed");
    EXPECT_EQ(label->runs().PlainText(), "changed");
}

}  // namespace
