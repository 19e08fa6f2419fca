// RichText: a label's text cut into runs of one style, line by line, from the markup labels
// use: <color=green>, <color="green">, <color=#RRGGBB> or #RRGGBBAA ... </color>, <b> ... </b>
// and <i> ... </i>, nested. Colour names are the usual UI set (aqua, black, blue, brown, cyan,
// darkblue, fuchsia, green (#008000), grey, lightblue, lime, magenta, maroon, navy, olive,
// orange, purple, red, silver, teal, white, yellow).
//
// A tag that is not one of these, has a bad value, or is not closed (or closes nothing) is
// shown as the plain text it is. "\r\n", "\n" and a lone "\r" each break the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    int line = 0;
    bool hasColor = false;  // set by a colour tag; otherwise the label's own colour
    Color color = colors::white;
    bool bold = false;
    bool italic = false;

    // The run's colour on a label of colour `base`: a tag's colour keeps the label's alpha
    // (times its own), so fading a label fades its coloured words too.
    Color ColorOver(const Color& base) const {
        return hasColor ? Color(color.r, color.g, color.b, color.a * base.a) : base;
    }
    bool operator==(const TextRun&) const = default;
};

struct RichText {
    std::vector<TextRun> runs;  // no empty runs; in reading order
    int lineCount = 1;

    // With `richText` off, only line breaks are read.
    static RichText Parse(std::string_view source, bool richText = true);
    // A colour value as colour tags write it (a name or #RRGGBB / #RRGGBBAA, quoted or not).
    static bool ParseColor(std::string_view value, Color& out);
    // The text without markup, lines joined by "\n".
    std::string PlainText() const;
};

}  // namespace engine
