// GlyphAtlas: the game's font as signed-distance-field glyphs in one single-channel texture
// image, made with stb_truetype. Distance fields keep glyph edges sharp at every size and give
// the dark outline of the game's texts for free. Glyphs are rasterised when first asked for
// (any character the font has: digits, currency symbols, accented letters); the renderer
// uploads the image again when `dirty()`.
//
// Metrics are in ems (multiply by the font size in pixels); y grows upward from the baseline.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Glyph {
    float advance = 0.0f;    // pen movement, ems
    glm::vec2 offset{0.0f};  // bottom-left of the quad from the pen on the baseline, ems
    glm::vec2 size{0.0f};    // quad size, ems (0 for blanks)
    glm::vec4 uv{0.0f};      // u0, v0 (bottom), u1, v1 (top) in the atlas
};

class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Reads a TrueType file; false with `error` set when it cannot.
    bool Load(const std::string& file, std::string& error);
    bool loaded() const { return !_fontData.empty(); }
    // The game's font: assets/fonts/DejaVuSans-Bold.ttf, else the system's copy.
    bool LoadDefault(std::string& error);

    // The glyph of a code point (the font's missing-glyph box when it has none).
    const Glyph& Get(uint32_t codepoint);
    float Kerning(uint32_t left, uint32_t right);
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }  // negative
    float lineHeight() const { return _ascent - _descent + _lineGap; }

    // The atlas image (one byte per pixel, top row first) and whether it changed since the
    // last MarkUploaded.
    int size() const { return kSize; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    bool dirty() const { return _dirty; }
    void MarkUploaded() { _dirty = false; }
    // Distance-field units per em at the edge spread: how far (in ems) the 0..1 field reaches.
    float spreadEms() const { return float(kPadding) / float(kPixelHeight); }

    static constexpr int kSize = 1024;
    static constexpr int kPixelHeight = 48;  // rasterising size of one em
    static constexpr int kPadding = 6;       // distance-field spread around each glyph, pixels

private:
    void Rasterise(uint32_t codepoint, Glyph& g);

    std::vector<unsigned char> _fontData;
    void* _info = nullptr;  // stbtt_fontinfo
    float _scale = 0.0f;    // font units to atlas pixels
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0.0f;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, float> _kerning;
    std::vector<uint8_t> _pixels;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    bool _dirty = true;
    bool _full = false;
};

}  // namespace engine
