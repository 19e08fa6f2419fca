/*
 * Turns a texture path into a GL texture the first time it is asked for and hands back the stored
 * one afterwards. Get looks in _textures, and on a miss has Generate or LoadFile fill a
 * PixelImage, passes it to Upload and stores the result under the path. A path that fails is
 * stored too, as a magenta square, so it is neither retried nor logged again until Clear. Generate
 * and LoadFile work on the CPU alone, while uploading and deleting textures need the GL context to
 * be current.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

constexpr const char* kGeneratedPrefix = "generated/";

// Clamps first, then rounds to the nearest step: 0.28 gives 71.4, and adding 0.5 before the cut
// leaves 71.
uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A white image whose alpha is coverage(x, y) over [0, 1] squares, sampled at pixel centres.
template <class F>
PixelImage Mask(int size, F coverage) {
    // All bytes start at 255 and the loop writes alpha alone, so the colour stays white under
    // transparent texels and filtering brings in no dark fringe.
    PixelImage img{size, size, std::vector<uint8_t>(size_t(size * size * 4), 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            img.rgba[size_t((y * size + x) * 4 + 3)] = ToByte(coverage(u, v));
        }
    return img;
}

// Half covered at distance 0, full from half of `width` inside, empty from half of `width`
// outside.
float SmoothEdge(float distanceInside, float width) {
    return std::clamp(distanceInside / width + 0.5f, 0.0f, 1.0f);
}

}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

// References handed out by Get dangle after this; the next Get of a path builds its texture again.
void TextureCache::Clear() {
    for (auto& [path, t] : _textures)
        if (t.id) glDeleteTextures(1, &t.id);
    _textures.clear();
}

bool TextureCache::Generate(const std::string& name, PixelImage& out) {
    const float px = 1.0f / 128.0f;
    if (name == "white") {
        out = PixelImage{4, 4, std::vector<uint8_t>(64, 255)};
    } else if (name == "circle") {
        out = Mask(128, [&](float u, float v) {
            float r = std::hypot(u - 0.5f, v - 0.5f);
            // The fade is two texels wide and reaches zero one texel short of the border, so
            // repeat wrapping has nothing to bleed across the edge.
            return SmoothEdge(0.5f - 2 * px - r, 2 * px);
        });
    } else if (name == "ring") {
        // An outline with a faint fill, so a marker on the ground reads as an area.
        out = Mask(128, [&](float u, float v) {
            float r = std::hypot(u - 0.5f, v - 0.5f);
            float outer = SmoothEdge(0.5f - 2 * px - r, 2 * px);
            // Rises from 0 to 1 around radius 0.40. The max below lifts the inside to 0.28, and
            // outer still fades both out at the rim.
            float band = SmoothEdge(r - 0.40f, 3 * px);
            return outer * std::max(band, 0.28f);
        });
    } else if (name == "soft") {
        out = Mask(64, [](float u, float v) {
            float r = std::min(1.0f, 2.0f * std::hypot(u - 0.5f, v - 0.5f));
            float f = 1.0f - r;
            return f * f;
        });
    } else if (name == "edge") {
        // Clear in the middle, opaque toward the border: a flash around the screen's edge.
        out = Mask(64, [](float u, float v) {
            float d = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            // A point 0.11 from the nearest border gives 0.5, squared to an alpha of 0.25; from
            // 0.22 inward the mask is clear.
            float f = std::clamp(1.0f - d / 0.22f, 0.0f, 1.0f);
            return f * f;
        });
    } else if (name == "checker") {
        out = PixelImage{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t c = ((x / 8 + y / 8) % 2) ? 255 : 200;
                for (int k = 0; k < 3; ++k) out.rgba[size_t((y * 64 + x) * 4 + k)] = c;
            }
    } else if (name == "rounded") {
        out = Mask(64, [](float u, float v) {
            const float radius = 0.3f, s = 1.0f / 64.0f;
            // How far the point lies beyond an inner square of half-size 0.2. Along a side one of
            // dx and dy is 0, which keeps the edge straight; where both are positive their length
            // rounds the corner.
            float dx = std::max(std::abs(u - 0.5f) - (0.5f - radius), 0.0f);
            float dy = std::max(std::abs(v - 0.5f) - (0.5f - radius), 0.0f);
            return SmoothEdge(radius - s - std::hypot(dx, dy), s);
        });
    } else {
        return false;
    }
    return true;
}

bool TextureCache::LoadFile(const std::string& file, PixelImage& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The flip setting is shared by stb_image's callers, so it is set before the load: Upload
    // expects the top row first and does the flipping itself.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "cannot read";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

const GpuTexture& TextureCache::Get(const std::string& path) {
    if (auto it = _textures.find(path); it != _textures.end()) return it->second;
    PixelImage img;
    if (path.empty()) {
        Generate("white", img);
    } else if (path.rfind(kGeneratedPrefix, 0) == 0) {
        if (!Generate(path.substr(std::char_traits<char>::length(kGeneratedPrefix)), img)) {
            Log::Warning("texture '" + path + "': no such generated texture");
            img = PixelImage{
                2, 2, {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255}};
        }
    } else {
        std::string rel, problem;
        if (!Assets::NormalizePath(path, rel, problem)) {
            Log::Warning("texture '" + path + "': " + problem);
            rel.clear();
        }
        size_t slash = rel.find_last_of('/');
        // The search starts at the last slash, so a dot in a folder name is not taken for an
        // extension: "v1.2/hero" becomes "v1.2/hero.png".
        if (rel.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos)
            rel += ".png";
        std::string file = (Assets::Root() / rel).string();
        std::string error = "not a path inside the assets folder";
        if (rel.empty() || !LoadFile(file, img, error)) {
            Log::Warning("texture '" + path + "': " + Assets::DisplayName(rel) + ": " + error);
            img = PixelImage{
                2, 2, {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255}};
        }
    }
    // The key is the path as asked for, so "a" and "a.png" hold two textures. The returned
    // reference survives later insertions, since an unordered_map does not move its elements.
    return _textures.emplace(path, Upload(img)).first->second;
}

GpuTexture TextureCache::Upload(const PixelImage& image) {
    GpuTexture t;
    t.width = image.width;
    t.height = image.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Images are stored top row first; GL's texture origin is the bottom row, so v = 0 is the
    // image's bottom as texture coordinates expect.
    std::vector<uint8_t> flipped(image.rgba.size());
    const size_t stride = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.data() + size_t(image.height - 1 - y) * stride, stride,
                    flipped.data() + size_t(y) * stride);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.data());
    // The minifying filter below reads mip levels; without them the texture would be incomplete
    // and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace engine
