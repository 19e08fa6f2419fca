/*
 * Applies colour changes to UI graphics and mesh vertex colours; the graphic methods build the new
 * colour with the header's value overloads, then store it.
 */
#include "game/Toolkit/Extentions/Colors/ColorExtentions.h"

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/view/MeshFilter.h"

namespace Orvel::Extentions::Colors {

void ColorExtentions::MakeTransparent(engine::Graphic* g) {
    SetAlpha(g, 0.0f);
}

void ColorExtentions::MakeOpaque(engine::Graphic* g) {
    SetAlpha(g, 1.0f);
}

void ColorExtentions::SetAlpha(engine::Graphic* g, float a) {
    // The inner call takes a colour, not a pointer, so it picks the value overload and does not
    // recurse.
    if (g) g->SetColor(SetAlpha(g->color(), a));
}

void ColorExtentions::SetColor(engine::Graphic* g, const engine::Color& c, bool changeAlpha) {
    if (g) g->SetColor(changeAlpha ? c : SetColor(g->color(), c));
}

engine::Color ColorExtentions::GetColor(engine::MeshFilter* meshFilter) {
    engine::Mesh* mesh = meshFilter ? meshFilter->mesh() : nullptr;
    if (!mesh || mesh->colors().empty()) return engine::colors::white;
    return mesh->colors().front();
}

void ColorExtentions::SetColor(engine::MeshFilter* meshFilter, const engine::Color& color) {
    engine::Mesh* mesh = meshFilter ? meshFilter->mesh() : nullptr;
    if (!mesh) return;
    // Works on a copy of the list, which takes effect only when SetColors hands it back.
    std::vector<engine::Color> colors = mesh->colors();
    // A mesh without colours first gets one entry per vertex, otherwise the loop would have
    // nothing to fill.
    if (colors.empty()) colors.resize(std::size_t(mesh->vertexCount()));
    for (engine::Color& c : colors) c = color;
    mesh->SetColors(std::move(colors));
}

}  // namespace Orvel::Extentions::Colors
