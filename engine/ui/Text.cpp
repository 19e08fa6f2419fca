/*
 * Exposes a label's settings as named data fields and parses its text into styled runs on demand,
 * reusing the result until the text or richText changes.
 */
#include "engine/ui/Text.h"

#include <string>

#include "engine/data/ComponentRegistry.h"

namespace engine {

STORMLANE_COMPONENT(Text)

Text::Text() {
    _color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
}  // dark grey

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", _text);
    v.Field("font", _font);
    v.Field("fontSize", _fontSize);
    v.Field("fontStyle", _fontStyle);
    v.Field("alignment", _alignment);
    v.Field("richText", _richText);
    v.Field("lineSpacing", _lineSpacing);
    v.Field("outlineWidth", _outlineWidth);
    v.Field("keepWordsWhole", _keepWordsWhole);
    // Tests the value as the visitor left it: 0.5 is rejected, 0.4 and -1 pass.
    if (_outlineWidth > kMaxOutline)
        v.Reject("outlineWidth", "expected at most " + std::to_string(kMaxOutline) +
                                     " (or a negative number for the usual outline)");
}

const RichText& Text::runs() const {
    // Without the valid flag, an empty text with richText off would match the initial cache and
    // never be parsed.
    if (!_parsedValid || _parsedRich != _richText || _parsedText != _text) {
        _parsed = RichText::Parse(_text, _richText);
        _parsedText = _text;
        _parsedRich = _richText;
        _parsedValid = true;
    }
    return _parsed;
}

}  // namespace engine
