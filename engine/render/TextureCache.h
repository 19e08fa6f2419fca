// TextureCache: GL textures by asset path, loaded on first use. A path names a PNG under the
// assets folder ("textures/hero_white" is assets/textures/hero_white.png; the extension may
// be written) or a texture made here ("generated/..."): white, circle (a filled disc with a
// soft edge), ring (the outline of one), soft (a round glow fading out), edge (clear in the
// middle, opaque toward the border), checker, and
// rounded (a rounded square for buttons and bars). A missing file draws magenta and is
// logged once.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct GpuTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
};

// An image on the CPU side: RGBA bytes, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a path; the empty path is white.
    const GpuTexture& Get(const std::string& path);
    // Forgets every texture (the assets folder changed).
    void Clear();

    // The image a "generated/<name>" path makes; false for an unknown name.
    static bool Generate(const std::string& name, PixelImage& out);
    // Reads a PNG (or any format stb_image knows) from a file.
    static bool LoadFile(const std::string& file, PixelImage& out, std::string& error);

private:
    GpuTexture Upload(const PixelImage& image);

    std::unordered_map<std::string, GpuTexture> _textures;
};

}  // namespace engine
