// TextureNames: small numbers for texture paths, so the draw list (CPU only, no GL) can name
// textures cheaply and batches compare by number. Id 0 is the empty path (plain white);
// kGlyphAtlas names the font's glyph atlas.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class TextureNames {
public:
    static constexpr uint32_t kWhite = 0;
    static constexpr uint32_t kGlyphAtlas = 0xFFFFFFFFu;

    static uint32_t Id(const std::string& path);
    static const std::string& Path(uint32_t id);
};

}  // namespace engine
