/*
 * Turns styled UTF-8 runs into glyph rectangles placed inside a Rect. Layout picks the font size
 * through FittedSize, decodes the runs into one flat character list, cuts that list into visual
 * lines, then walks each line with a pen from its aligned start. Atlas metrics are in ems and are
 * multiplied by the font size, and y grows upwards. Measuring and placing must add the same
 * advances and kerning, or aligned lines drift.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {

// One character of the label with its style, before it is placed.
struct Char {
    uint32_t codepoint;
    int line;  // the source line (line breaks in the text)
    Color color;
    bool italic;
};

// 0x3000 is the full-width ideographic space. A no-break space is not listed, so it holds its
// neighbours together as one word.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

}  // namespace

// Appends to `out` without clearing it. The lead byte gives the number of following bytes and the
// top bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
void TextLayout::Decode(std::string_view s, std::vector<uint32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1, cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2, cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3, cp = c & 0x07;
            } else {
                extra = -1;
            }
        }
        // Also fails a sequence cut off by the end of the string, before its missing bytes are
        // read.
        bool ok = extra >= 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Skips only one byte after bad input, so a valid character right behind it is still
            // decoded.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
}

// Treats the text as one line: nothing wraps, and trailing spaces count towards the width.
float TextLayout::MeasureLine(std::string_view utf8, float fontSize, GlyphAtlas& atlas) {
    std::vector<uint32_t> cps;
    Decode(utf8, cps);
    float w = 0.0f;
    for (size_t i = 0; i < cps.size(); ++i) {
        w += atlas.Get(cps[i]).advance;
        if (i + 1 < cps.size()) w += atlas.Kerning(cps[i], cps[i + 1]);
    }
    return w * fontSize;
}

float TextLayout::FittedSize(const RichText& text, const TextStyle& style, float width,
                             GlyphAtlas& atlas) {
    if (!style.keepWordsWhole || !style.wrap || width <= 0.0f) return style.fontSize;
    // The widest word in ems, words running across the text's colour runs.
    float widest = 0.0f, word = 0.0f;
    uint32_t previous = 0;
    thread_local std::vector<uint32_t> cps;
    int line = 0;
    for (const TextRun& run : text.runs) {
        // Only a new source line ends the word here; a change of run alone does not.
        if (run.line != line) word = 0.0f, previous = 0, line = run.line;
        cps.clear();
        Decode(run.text, cps);
        for (uint32_t cp : cps) {
            if (IsSpace(cp)) {
                word = 0.0f;
                previous = 0;
                continue;
            }
            word += atlas.Get(cp).advance + (previous ? atlas.Kerning(previous, cp) : 0.0f);
            previous = cp;
            widest = std::max(widest, word);
        }
    }
    const float needed = widest * style.fontSize;
    // Only ever shrinks. A word needing 200 in a width of 100 at size 20 gives 20 * 0.5 * 0.98 =
    // 9.8; the 2% margin keeps rounding from breaking the word in Layout after all.
    return needed > width ? style.fontSize * (width / needed) * 0.98f : style.fontSize;
}

// Appends to `out`, so several labels can share one list; adds nothing while the atlas is not
// loaded or the size is not positive.
void TextLayout::Layout(const RichText& text, const TextStyle& style, const Rect& rect,
                        GlyphAtlas& atlas, std::vector<PlacedGlyph>& out) {
    if (!atlas.loaded() || style.fontSize <= 0.0f) return;
    const float size = FittedSize(text, style, rect.width, atlas);

    // The characters in reading order with their run's look.
    thread_local std::vector<Char> chars;
    thread_local std::vector<uint32_t> cps;
    // The thread_local lists keep their memory and their old contents between calls, so each must
    // be cleared before use.
    chars.clear();
    for (const TextRun& run : text.runs) {
        cps.clear();
        Decode(run.text, cps);
        Color c = run.ColorOver(style.color);
        for (uint32_t cp : cps) chars.push_back({cp, run.line, c, run.italic});
    }

    // Break into visual lines: source line breaks, and words that would pass the right edge.
    struct Line {
        size_t begin, end;  // into chars
        float width;
    };
    thread_local std::vector<Line> lines;
    lines.clear();
    // Kerning counts only against a neighbour on the same visual line, so a character's advance
    // can change when the line start moves.
    auto advanceOf = [&](size_t i, size_t lineBegin) {
        float a = atlas.Get(chars[i].codepoint).advance * size;
        if (i > lineBegin) a += atlas.Kerning(chars[i - 1].codepoint, chars[i].codepoint) * size;
        return a;
    };
    size_t begin = 0;
    for (int l = 0; l < text.lineCount; ++l) {
        // The characters of source line l.
        size_t end = begin;
        while (end < chars.size() && chars[end].line == l) ++end;
        size_t lineBegin = begin;
        float width = 0.0f;
        size_t lastBreak = SIZE_MAX;  // index of the last space on the visual line
        float widthAtBreak = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            float a = advanceOf(i, lineBegin);
            if (IsSpace(chars[i].codepoint)) {
                lastBreak = i;
                // Taken before the space's own advance is added, so a line broken here is measured
                // without it.
                widthAtBreak = width;
            }
            // The 0.01 slack stops text measured to fit exactly from wrapping through rounding.
            // Spaces may hang over the edge, and `i > lineBegin` leaves at least one character on
            // each wrapped line even in a very narrow rect.
            if (style.wrap && rect.width > 0.0f && width + a > rect.width + 0.01f &&
                !IsSpace(chars[i].codepoint) && i > lineBegin) {
                if (lastBreak != SIZE_MAX && lastBreak > lineBegin) {
                    lines.push_back({lineBegin, lastBreak, widthAtBreak});
                    // The space at the break is dropped. With advances of 10 and a width of 45,
                    // "aa bbb" overflows at the second b: "aa" is stored with width 20, and the
                    // new line starts at the first b.
                    lineBegin = lastBreak + 1;
                    // Re-measure what moved to the new line.
                    width = 0.0f;
                    for (size_t k = lineBegin; k < i; ++k) width += advanceOf(k, lineBegin);
                    a = advanceOf(i, lineBegin);
                } else {
                    // One word longer than the line: break inside it.
                    lines.push_back({lineBegin, i, width});
                    lineBegin = i;
                    width = 0.0f;
                    a = advanceOf(i, lineBegin);
                }
                // The remembered space now lies before the new line's start and must not be used
                // again.
                lastBreak = SIZE_MAX;
            }
            width += a;
        }
        // Runs for an empty source line too, so blank lines keep their height.
        lines.push_back({lineBegin, end, width});
        begin = end;
    }

    // Trailing spaces do not count for alignment.
    for (Line& ln : lines)
        while (ln.end > ln.begin && IsSpace(chars[ln.end - 1].codepoint)) {
            ln.width -= atlas.Get(chars[ln.end - 1].codepoint).advance * size;
            --ln.end;
        }

    const float lineHeight = atlas.lineHeight() * size * style.lineSpacing;
    // The first line counts at its plain height and spacing stretches only the steps between
    // lines: three lines of height 10 at spacing 1.5 take 10 + 2 * 15 = 40.
    const float blockHeight = atlas.lineHeight() * size + lineHeight * float(lines.size() - 1);
    const int v = VerticalPart(style.alignment), h = HorizontalPart(style.alignment);
    float top = v == 0   ? rect.yMax()
                : v == 1 ? rect.center().y + blockHeight * 0.5f
                         : rect.yMin() + blockHeight;
    float baseline = top - atlas.ascent() * size;
    for (const Line& ln : lines) {
        float x = h == 0   ? rect.xMin()
                  : h == 1 ? rect.center().x - ln.width * 0.5f
                           : rect.xMax() - ln.width;
        for (size_t i = ln.begin; i < ln.end; ++i) {
            if (i > ln.begin) x += atlas.Kerning(chars[i - 1].codepoint, chars[i].codepoint) * size;
            const Glyph& g = atlas.Get(chars[i].codepoint);
            // Glyphs without a size, such as spaces, add no quad but still move the pen.
            if (g.size.x > 0.0f) {
                PlacedGlyph p;
                p.position = glm::vec2(x, baseline) + g.offset * size;
                p.size = g.size * size;
                p.uv = g.uv;
                p.color = chars[i].color;
                p.italic = chars[i].italic;
                out.push_back(p);
            }
            x += g.advance * size;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
