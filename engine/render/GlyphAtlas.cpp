/*
 * Rasterises font glyphs as distance fields and packs them in rows, left to right and top to
 * bottom, into one square image. Load parses the font and resets the image, the pen and both
 * caches. Get and Kerning then fill those caches on demand, and a newly drawn glyph marks the
 * image dirty for upload. Measures in font units are turned into ems, so they do not depend on the
 * rasterising size.
 */
#include "engine/render/GlyphAtlas.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace engine {

namespace {
stbtt_fontinfo* Info(void* p) {
    return static_cast<stbtt_fontinfo*>(p);
}
const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

GlyphAtlas::GlyphAtlas() : _info(new stbtt_fontinfo()), _pixels(size_t(kSize) * kSize, 0) {}

GlyphAtlas::~GlyphAtlas() {
    // The cast matters: deleting through a void pointer is undefined behaviour.
    delete Info(_info);
}

bool GlyphAtlas::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (data.empty() ||
        !stbtt_InitFont(Info(_info), data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = file + " is not a TrueType font";
        return false;
    }
    _fontData = std::move(data);
    // stb keeps a pointer to the bytes: point it at our copy.
    stbtt_InitFont(Info(_info), _fontData.data(), stbtt_GetFontOffsetForIndex(_fontData.data(), 0));
    _scale = stbtt_ScaleForMappingEmToPixels(Info(_info), float(kPixelHeight));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(Info(_info), &ascent, &descent, &gap);
    // _scale maps one em to kPixelHeight pixels, so this maps font units to ems: at 2048 units per
    // em, an ascent of 1536 becomes 0.75.
    const float perEm = _scale / float(kPixelHeight);
    _ascent = float(ascent) * perEm;
    _descent = float(descent) * perEm;
    _lineGap = float(gap) * perEm;
    // Cached glyphs hold places in the old image and kerning of the old font, so both go when the
    // image is wiped.
    _glyphs.clear();
    _kerning.clear();
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _penX = _penY = 1;
    _rowHeight = 0;
    _full = false;
    _dirty = true;
    return true;
}

bool GlyphAtlas::LoadDefault(std::string& error) {
    std::filesystem::path shipped = Assets::Root() / "fonts" / "DejaVuSans-Bold.ttf";
    // The first failure is kept apart so that the final message can name both files.
    std::string first;
    if (Load(shipped.string(), first)) return true;
    if (Load(kSystemFont, error)) return true;
    error = first + "; " + error + " (install fonts-dejavu-core)";
    return false;
}

// Blank results are cached too, so a glyph that could not be drawn is not tried again. The
// reference survives later insertions, as unordered_map does not move its elements, but not
// another Load.
const Glyph& GlyphAtlas::Get(uint32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    if (loaded()) Rasterise(codepoint, g);
    return _glyphs.emplace(codepoint, g).first->second;
}

float GlyphAtlas::Kerning(uint32_t left, uint32_t right) {
    if (!loaded()) return 0.0f;
    // The left character fills the high half, so the pairs AV and VA have different keys.
    uint64_t key = (uint64_t(left) << 32) | right;
    auto it = _kerning.find(key);
    if (it != _kerning.end()) return it->second;
    float k = float(stbtt_GetCodepointKernAdvance(Info(_info), int(left), int(right))) * _scale /
              float(kPixelHeight);
    _kerning.emplace(key, k);
    return k;
}

void GlyphAtlas::Rasterise(uint32_t codepoint, Glyph& g) {
    stbtt_fontinfo* info = Info(_info);
    int index = stbtt_FindGlyphIndex(info, int(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    const float perEm = _scale / float(kPixelHeight);
    g.advance = float(advance) * perEm;
    // The advance is already set, so a space, or a glyph met after the atlas filled up, still
    // moves the pen while its quad size stays zero.
    if (stbtt_IsGlyphEmpty(info, index) || _full) return;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    const unsigned char onEdge = 128;
    // The field is 128 on the outline and loses 128 / 6, about 21.3, per pixel outwards, reaching
    // 0 at the padding's edge.
    const float distanceScale = float(onEdge) / float(kPadding);
    unsigned char* sdf = stbtt_GetGlyphSDF(info, _scale, index, kPadding, onEdge, distanceScale, &w,
                                           &h, &xoff, &yoff);
    if (!sdf) return;
    // Starts a new row below the tallest glyph of this one. With the pen at 990, a 40-pixel glyph
    // needs 1031 and wraps. The spare pixel keeps neighbours apart when the texture is filtered.
    if (_penX + w + 1 > kSize) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + h + 1 > kSize) {
        // The atlas is full: later glyphs draw as blanks (never met with the game's texts).
        Log::Warning("glyph atlas full; character " + std::to_string(codepoint) + " not drawn");
        // Stays set until the next Load, so even a smaller glyph that might fit is left blank.
        _full = true;
        stbtt_FreeSDF(sdf, nullptr);
        return;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(&_pixels[size_t(_penY + y) * kSize + size_t(_penX)],
                    sdf + size_t(y) * size_t(w), size_t(w));
    stbtt_FreeSDF(sdf, nullptr);
    // stb gives the bitmap's top-left relative to the pen, y down; we keep y up.
    g.offset = glm::vec2(float(xoff), -float(yoff + h)) / float(kPixelHeight);
    g.size = glm::vec2(float(w), float(h)) / float(kPixelHeight);
    const float inv = 1.0f / float(kSize);
    // Rows are stored from the top, so the glyph's bottom edge has the larger v.
    g.uv = glm::vec4(float(_penX) * inv, float(_penY + h) * inv, float(_penX + w) * inv,
                     float(_penY) * inv);
    _penX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
    _dirty = true;
}

}  // namespace engine
