// ColorExtentions: replacing the alpha or the RGB part of a colour, and setting the colour of
// UI graphics (images and labels) and of a mesh's vertex colours.
//
// Channels are not clamped (values above 1 are high dynamic range). The mesh operations work on
// the filter's own mesh instance, so objects sharing the mesh it was copied from keep their
// colours. A missing graphic or filter is left alone.
#pragma once

#include "engine/core/Color.h"

namespace engine {
class Graphic;
class MeshFilter;
}  // namespace engine

namespace Orvel::Extentions::Colors {

class ColorExtentions {
public:
    ColorExtentions() = delete;

    // -- colour values
    static engine::Color SetAlpha(const engine::Color& color, float a) {
        return {color.r, color.g, color.b, a};
    }
    // The RGB of color2 with the alpha of color.
    static engine::Color SetColor(const engine::Color& color, const engine::Color& color2) {
        return {color2.r, color2.g, color2.b, color.a};
    }
    static engine::Color Transparent(const engine::Color& color) { return SetAlpha(color, 0.0f); }
    static engine::Color Opaque(const engine::Color& color) { return SetAlpha(color, 1.0f); }

    // -- UI graphics (images and text labels)
    static void MakeTransparent(engine::Graphic* g);
    static void MakeOpaque(engine::Graphic* g);
    static void SetAlpha(engine::Graphic* g, float a);
    // g's colour becomes c; with changeAlpha false only the RGB changes and g keeps its alpha.
    static void SetColor(engine::Graphic* g, const engine::Color& c, bool changeAlpha = true);

    // -- mesh vertex colours
    // The first vertex colour of the filter's mesh; white when there is no mesh or it has no
    // vertex colours.
    static engine::Color GetColor(engine::MeshFilter* meshFilter);
    // Every vertex colour of the filter's mesh becomes `color` (made one per vertex if the mesh
    // had none).
    static void SetColor(engine::MeshFilter* meshFilter, const engine::Color& color);
};

}  // namespace Orvel::Extentions::Colors
