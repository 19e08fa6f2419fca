// Text: a UI label: its text in a font and size, coloured, placed in its rectangle by the
// alignment. With richText on, colour and style tags in the text make coloured runs (see
// RichText); runs() parses once per change of the text. Every label has a thin dark outline;
// outlineWidth (in the font's distance-field units, up to kMaxOutline) gives one its own, a
// strong one for a title over a bright background.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Text();

    // -- data
    const std::string& text() const { return _text; }
    // Copied into the label's own buffer: a text no longer than one it held before allocates
    // nothing (damage numbers, card texts).
    void SetText(std::string_view text) { _text.assign(text); }
    // Capacity for texts of `length` characters, so that setting them allocates nothing.
    void ReserveText(std::size_t length) { _text.reserve(length); }
    const AssetPath& font() const { return _font; }
    void SetFont(const AssetPath& font) { _font = font; }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool on) { _richText = on; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    static constexpr float kMaxOutline = 0.4f;  // the font's distance field reaches no farther
    // Negative: the renderer's usual outline.
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float w) { _outlineWidth = w; }
    // Smaller type rather than a word broken across lines (titles in narrow boxes).
    bool keepWordsWhole() const { return _keepWordsWhole; }
    void SetKeepWordsWhole(bool on) { _keepWordsWhole = on; }

    void Fields(FieldVisitor& v) override;

    // The text cut into runs and lines.
    const RichText& runs() const;

private:
    std::string _text;
    AssetPath _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    float _outlineWidth = -1.0f;
    bool _keepWordsWhole = false;

    // The parse of the last text asked for.
    mutable RichText _parsed;
    mutable std::string _parsedText;
    mutable bool _parsedRich = false;
    mutable bool _parsedValid = false;
};

}  // namespace engine

STORMLANE_ENUM(engine::Text::FontStyle, Normal, Bold, Italic, BoldAndItalic)
