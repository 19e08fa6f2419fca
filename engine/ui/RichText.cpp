/*
 * Turns label markup into styled runs in three passes: Tokenize cuts the source into text and
 * well-formed tags, MatchTags marks the tags that pair up, and Parse walks the tokens, changing
 * the style held in a RunBuilder at matched tags and handing it all other text. The order matters,
 * because a tag's effect is known only once its partner is found. Tokens are views into the
 * caller's source, which must stay alive during the parse; the finished runs own copies of their
 * text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdint>

namespace engine {

namespace {

// Compares byte by byte. The casts are needed because tolower is undefined for negative char
// values, which non-ASCII bytes can be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

// Takes 0xRRGGBBAA with alpha in the lowest byte, so 0x008000ff becomes (0, 128/255, 0, 1).
Color Rgba(uint32_t hex) {
    return {float((hex >> 24) & 0xff) / 255.0f, float((hex >> 16) & 0xff) / 255.0f,
            float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f};
}

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},  {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},   {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
};

enum class TagKind { Color, Bold, Italic };

// One piece of the source: plain text, or a tag that may turn out to be plain text.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    // For a tag this includes the angle brackets, so an unmatched one can be shown exactly as
    // written.
    std::string_view source;
    TagKind kind = TagKind::Color;
    Color color;
    bool matched = false;
};

// Reads the characters between the brackets and fills in the kind, type and colour. Spaces are not
// trimmed, so "b " is no tag. On false the token may be partly written and must be dropped, as
// Tokenize does.
bool ParseTag(std::string_view inner, Token& t) {
    const bool closing = !inner.empty() && inner.front() == '/';
    std::string_view name = closing ? inner.substr(1) : inner;
    std::string_view value;
    bool hasValue = false;
    if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
        hasValue = true;
    }
    if (EqualsNoCase(name, "color")) {
        t.kind = TagKind::Color;
        if (closing) {
            // A closing tag carries no value: "/color=red" is refused and stays text.
            if (hasValue) return false;
        } else if (!hasValue || !RichText::ParseColor(value, t.color)) {
            return false;
        }
    } else if (EqualsNoCase(name, "b") || EqualsNoCase(name, "i")) {
        if (hasValue) return false;
        t.kind = EqualsNoCase(name, "b") ? TagKind::Bold : TagKind::Italic;
    } else {
        return false;
    }
    t.type = closing ? Token::Type::Close : Token::Type::Open;
    return true;
}

void Tokenize(std::string_view s, std::vector<Token>& out) {
    // Start of the text not yet emitted. It moves only past accepted tags, so refused ones stay
    // inside the surrounding text token.
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        // Adjacent tags have nothing between them; no empty token is made.
        if (end <= textStart) return;
        Token text;
        text.source = s.substr(textStart, end - textStart);
        out.push_back(text);
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // The tag ends at the next '>', unless another '<' comes first: then this '<' is text.
        std::size_t j = i + 1;
        while (j < s.size() && s[j] != '>' && s[j] != '<') ++j;
        if (j >= s.size() || s[j] == '<') {
            // Resumes at the '<' that cut this one short, as it may begin a real tag: in "a<b<b>"
            // the first "<b" joins the text and the second "<b>" is a tag. With no '>' left, j is
            // the end and the loop stops.
            i = j;
            continue;
        }
        Token tag;
        tag.source = s.substr(i, j + 1 - i);
        if (ParseTag(s.substr(i + 1, j - i - 1), tag)) {
            flushText(i);
            out.push_back(tag);
            textStart = j + 1;
        }
        i = j + 1;
    }
    flushText(s.size());
}

// Pairs each closing tag with the innermost open tag if it is of the same kind.
void MatchTags(std::vector<Token>& tokens) {
    // Stack of the indices of open tags still waiting for a partner. A closing tag of another kind
    // pops nothing, so in "<b><i>x</b></i>" only the italic pair matches, and "<b>" and "</b>" are
    // shown as text. An unclosed inner tag likewise keeps the outer pair from matching.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close && !open.empty() &&
                   tokens[open.back()].kind == t.kind) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

// Collects runs into a RichText it does not own. Parse changes colors, bold and italic between
// calls to Text, and each appended piece takes the style in force at that moment; the line number
// carries over from call to call.
class RunBuilder {
public:
    explicit RunBuilder(RichText& out) : _out(out) {}

    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;

    // Appends text, breaking lines at "\r\n", "\n" and "\r".
    void Text(std::string_view s) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\n' && s[i] != '\r') continue;
            Append(s.substr(start, i - start));
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++_line;
            start = i + 1;
        }
        Append(s.substr(start));
        // Counts a last line even if it is empty: "a\n" gives one run but two lines.
        _out.lineCount = _line + 1;
    }

private:
    void Append(std::string_view s) {
        if (s.empty()) return;
        TextRun style;
        style.line = _line;
        style.hasColor = !colors.empty();
        if (style.hasColor) style.color = colors.back();
        style.bold = bold > 0;
        style.italic = italic > 0;
        // Extends the last run when line and style agree. Text around an unmatched tag arrives as
        // separate tokens, and this joins it again: "a<b>c" ends up as one run.
        if (!_out.runs.empty()) {
            TextRun& last = _out.runs.back();
            // Colours are compared only when a tag set them; without one the run's colour has no
            // meaning.
            if (last.line == style.line && last.hasColor == style.hasColor &&
                (!style.hasColor || last.color == style.color) && last.bold == style.bold &&
                last.italic == style.italic) {
                last.text.append(s);
                return;
            }
        }
        style.text.assign(s);
        _out.runs.push_back(std::move(style));
    }

    RichText& _out;
    int _line = 0;
};

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Eight digits fill the 32 bits of v exactly, so the sum below cannot overflow.
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        for (char c : hex) {
            if (!std::isxdigit((unsigned char)c)) return false;
            v = v * 16 + uint32_t(std::isdigit((unsigned char)c)
                                      ? c - '0'
                                      : std::tolower((unsigned char)c) - 'a' + 10);
        }
        // Six digits carry no alpha, so they are moved up a byte and made opaque: "#ff0000"
        // becomes 0xff0000ff.
        out = Rgba(hex.size() == 6 ? (v << 8) | 0xff : v);
        return true;
    }
    for (const NamedColor& n : kNamedColors) {
        if (EqualsNoCase(value, n.name)) {
            out = Rgba(n.rgba);
            return true;
        }
    }
    return false;
}

RichText RichText::Parse(std::string_view source, bool richText) {
    RichText result;
    RunBuilder builder(result);
    if (!richText) {
        builder.Text(source);
        return result;
    }
    std::vector<Token> tokens;
    Tokenize(source, tokens);
    MatchTags(tokens);
    for (const Token& t : tokens) {
        // An unmatched tag goes out as its own source text and leaves the style alone.
        if (t.type == Token::Type::Text || !t.matched) {
            builder.Text(t.source);
            continue;
        }
        const bool open = t.type == Token::Type::Open;
        switch (t.kind) {
            case TagKind::Color:
                // Matched pairs nest properly, so each pop removes the colour its own opening tag
                // pushed, and the enclosing colour applies again.
                if (open)
                    builder.colors.push_back(t.color);
                else
                    builder.colors.pop_back();
                break;
            case TagKind::Bold:
                // A count, not a flag: in "<b>a<b>b</b>c</b>" the "c" is still bold after the
                // inner tag closes.
                builder.bold += open ? 1 : -1;
                break;
            case TagKind::Italic:
                builder.italic += open ? 1 : -1;
                break;
        }
    }
    return result;
}

std::string RichText::PlainText() const {
    std::string s;
    int line = 0;
    for (const TextRun& r : runs) {
        for (; line < r.line; ++line) s += '\n';
        s += r.text;
    }
    // Restores breaks after the last run, which only lineCount records.
    for (; line < lineCount - 1; ++line) s += '\n';
    return s;
}

}  // namespace engine
