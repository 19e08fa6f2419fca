// UiCollector: the canvases as quads for the DrawList: world-space canvases (health bars and
// floating numbers over objects) far to near over the scene, then the screen canvases in
// their drawing order. Images become textured quads (filled ones cut to their fill, radial
// fills cut in the shader); labels become glyph quads from the atlas, in their rich-text
// colours. Button tints and canvas-group alpha are applied here. Last come the immediate-mode
// GUI's buttons, boxes and labels of the frame (rounded panels with centred text), on top.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Canvas;
class GlyphAtlas;
class Graphic;
class Image;
class Text;

class UiCollector {
public:
    // The pixel size of a texture (for images that keep their sprite's aspect); may be empty.
    using TextureSize = std::function<glm::ivec2(uint32_t textureId)>;

    // Appends the canvases' quads to `out` (after the scene's quads). Without a glyph atlas,
    // labels are skipped.
    void Collect(DrawList& out, GlyphAtlas* glyphs, const TextureSize& textureSize);
    // How a label is laid out (its size, spacing, alignment and wrapping), drawn in `color`.
    static TextStyle StyleOf(const Text& text, const Color& color);

    // Outline of labels that ask for none of their own, in distance-field units (0 none,
    // 0.25 very thick).
    float textOutline = 0.1f;
    // Font size of immediate-mode texts whose style leaves it at 0, in pixels.
    float guiFontSize = 18.0f;

private:
    void AddGraphic(Graphic& g, QuadLayer layer, DrawList& out, GlyphAtlas* glyphs,
                    const TextureSize& textureSize);
    void AddImage(Image& img, QuadLayer layer, DrawList& out, const TextureSize& textureSize);
    void AddText(Text& text, QuadLayer layer, DrawList& out, GlyphAtlas& glyphs);
    void AddImmediateGui(DrawList& out, GlyphAtlas* glyphs);
    // A rounded panel in screen pixels, cut in nine so its corners keep their shape.
    void AddPanel(DrawList& out, const Rect& r, const Color& color);
    void AddScreenText(DrawList& out, GlyphAtlas& glyphs, const RichText& text,
                       const TextStyle& style, const Rect& r);

    std::vector<Canvas*> _roots;
    std::vector<std::pair<float, Canvas*>> _world;
    std::vector<PlacedGlyph> _glyphScratch;
    RichText _guiText;
};

}  // namespace engine
