// TextLayout: places a label's glyphs in its rectangle: runs of rich text in their colours,
// words wrapped to the rectangle's width, lines spaced by the font's line height times the
// label's line spacing, and the block aligned by the label's anchor. Works on the CPU with the
// glyph atlas's metrics, in the label's own space (canvas units, pivot at the origin, y up).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GlyphAtlas;

struct PlacedGlyph {
    glm::vec2 position{0.0f};  // bottom-left corner of the glyph's quad
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};
    Color color{1.0f};
    bool italic = false;
};

struct TextStyle {
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = colors::white;  // the label's colour (runs without a colour tag use it)
    bool wrap = true;             // break lines at the rectangle's width
    // Smaller type rather than a word broken in two: the size shrinks until the widest word
    // fits the rectangle's width.
    bool keepWordsWhole = false;
};

class TextLayout {
public:
    // Appends the glyphs of `text` laid out in `rect` to `out` (blanks add nothing).
    static void Layout(const RichText& text, const TextStyle& style, const Rect& rect,
                       GlyphAtlas& atlas, std::vector<PlacedGlyph>& out);
    // The width of one line of plain text at a font size (for the immediate-mode GUI).
    static float MeasureLine(std::string_view utf8, float fontSize, GlyphAtlas& atlas);
    // The font size the style is laid out at in `width`: its own, or less to keep words whole.
    static float FittedSize(const RichText& text, const TextStyle& style, float width,
                            GlyphAtlas& atlas);

    // Decodes UTF-8 into code points (bad bytes become U+FFFD).
    static void Decode(std::string_view utf8, std::vector<uint32_t>& out);
};

}  // namespace engine
