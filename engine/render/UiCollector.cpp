/*
 * Flattens the canvases and the immediate-mode GUI into quads appended to a DrawList, in the order
 * they should cover one another. Collect settles the layouts, walks the world canvases, then the
 * screen canvases, and ends with the GUI items. AddGraphic sends a graphic to AddImage or AddText
 * by its type. Texts are laid out into _glyphScratch, which AddText and AddScreenText both clear
 * and refill, so its contents last for one text. The first of a quad's params tells the kinds
 * apart: 1 for glyphs, 2 for radial fills, 0 for an image drawn whole.
 */
#include "engine/render/UiCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGuiSystem.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The tint a button on the same object gives its target graphic.
Color ButtonTint(const Graphic& g) {
    const Button* b = g.GetComponent<Button>();
    if (!b || !b->enabled()) return colors::white;
    const Graphic* target = b->targetGraphic();
    // A button that names no target tints an Image on its own object, while a Text there stays
    // untinted. White is the neutral answer, because callers multiply by it.
    if (target == &g || (!target && dynamic_cast<const Image*>(&g))) return b->CurrentTint();
    return colors::white;
}

// Where a radial fill starts, in turns clockwise from the top.
float RadialStart(int origin) {
    switch (origin) {
        case 1:
            return 0.25f;  // right
        case 2:
            return 0.0f;  // top
        case 3:
            return 0.75f;  // left
        // Origin 0 and values outside 1 to 3 land here, half a turn from the top.
        default:
            return 0.5f;  // bottom
    }
}

// The corner is transformed with w = 1, so it takes the matrix's translation; the two edges use w
// = 0 and take rotation and scale only. The opposite corner is origin + axisX + axisY.
QuadInstance QuadOf(const glm::mat4& m, const Rect& r) {
    QuadInstance q;
    q.origin = glm::vec3(m * glm::vec4(r.x, r.y, 0.0f, 1.0f));
    q.axisX = glm::vec3(m * glm::vec4(r.width, 0.0f, 0.0f, 0.0f));
    q.axisY = glm::vec3(m * glm::vec4(0.0f, r.height, 0.0f, 0.0f));
    return q;
}

}  // namespace

// The view in `out` must be filled in beforehand: its position and forward sort the world
// canvases, and its screen size places the GUI.
void UiCollector::Collect(DrawList& out, GlyphAtlas* glyphs, const TextureSize& textureSize) {
    // Rectangles are read while the graphics are walked, so layouts have to be up to date first.
    Canvas::UpdateLayouts();
    _roots.clear();
    Canvas::GetRootCanvases(_roots);
    // World-space canvases far to near, so nearer labels cover farther ones.
    _world.clear();
    for (Canvas* c : _roots)
        if (c->renderMode() == Canvas::RenderMode::WorldSpace && out.view.valid) {
            // Depth is measured along the view direction, not as straight distance: with a unit
            // forward, a canvas 3 to the side and 4 ahead has depth 4, not 5.
            const glm::vec3 p(c->transform()->drawMatrix()[3]);
            _world.emplace_back(glm::dot(p - out.view.position, out.view.forward), c);
        }
    // A stable sort keeps canvases of equal depth in the order GetRootCanvases gave, so they do
    // not swap from frame to frame.
    std::stable_sort(_world.begin(), _world.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, c] : _world) {
        if (depth <= 0.0f) continue;  // behind the camera
        c->ForEachGraphic(
            [&](Graphic& g) { AddGraphic(g, QuadLayer::WorldOverlay, out, glyphs, textureSize); });
    }
    for (Canvas* c : _roots)
        if (c->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay)
            c->ForEachGraphic(
                [&](Graphic& g) { AddGraphic(g, QuadLayer::Screen, out, glyphs, textureSize); });
    AddImmediateGui(out, glyphs);
}

void UiCollector::AddImmediateGui(DrawList& out, GlyphAtlas* glyphs) {
    if (!Runtime::HasCurrent()) return;
    const ImmediateGuiSystem* gui = Runtime::Current().FindSystem<ImmediateGuiSystem>();
    if (!gui) return;
    const float screenHeight = out.view.screenSize.y;
    // On a screen 720 high, an item at y = 10 with height 30 gets its bottom edge at 720 - 10 - 30
    // = 680.
    for (const ImmediateGuiSystem::Item& item : gui->items()) {
        // The GUI's rectangles run from the top-left, y down; the screen layer from the
        // bottom-left, y up.
        const Rect r(item.rect.x, screenHeight - item.rect.y - item.rect.height, item.rect.width,
                     item.rect.height);
        using Kind = ImmediateGuiSystem::Item::Kind;
        // Labels match neither branch and get no panel, just their text.
        if (item.kind == Kind::Button)
            AddPanel(out, r,
                     item.pressed ? Color(0.45f, 0.55f, 0.75f, 0.95f)
                                  : Color(0.12f, 0.15f, 0.22f, 0.85f));
        else if (item.kind == Kind::Box)
            AddPanel(out, r, {0.05f, 0.06f, 0.09f, 0.7f});
        if (!glyphs || item.text.empty()) continue;
        _guiText = RichText::Parse(item.text, true);
        TextStyle style;
        style.fontSize = item.style.fontSize > 0 ? float(item.style.fontSize) : guiFontSize;
        style.alignment = item.style.alignment;
        style.color = item.style.textColor;
        style.wrap = item.style.wordWrap;
        // Labels keep a small margin from their rectangle's edge, as buttons do.
        const float pad = item.kind == Kind::Label ? 2.0f : 4.0f;
        // The sizes are held at 1 or more, since padding can exceed a small item: a button 6 wide
        // would come to 6 - 8 = -2.
        AddScreenText(out, *glyphs, _guiText, style,
                      Rect(r.x + pad, r.y + pad, std::max(r.width - 2 * pad, 1.0f),
                           std::max(r.height - 2 * pad, 1.0f)));
    }
}

void UiCollector::AddPanel(DrawList& out, const Rect& r, const Color& color) {
    // Being static, the id is looked up on the first call and shared by later ones.
    static const uint32_t texture = TextureNames::Id("generated/rounded");
    // The texture's corners take half of it each way; on screen they take 10 pixels.
    const NineSlices parts = SliceInNine(r, glm::vec4(10.0f), glm::vec4(0.5f));
    for (int i = 0; i < parts.count; ++i) {
        const Slice& s = parts.slices[std::size_t(i)];
        // The rectangle is already in screen pixels, so the identity matrix leaves it where it is.
        QuadInstance q = QuadOf(glm::mat4(1.0f), s.rect);
        q.uv = s.uv;
        q.color = color;
        out.AddQuad(QuadLayer::Screen, QuadBlend::Alpha, texture, q);
    }
}

void UiCollector::AddScreenText(DrawList& out, GlyphAtlas& glyphs, const RichText& text,
                                const TextStyle& style, const Rect& r) {
    // Layout appends, so glyphs of the previous text would be drawn again without this.
    _glyphScratch.clear();
    TextLayout::Layout(text, style, r, glyphs, _glyphScratch);
    for (const PlacedGlyph& g : _glyphScratch) {
        QuadInstance q;
        q.origin = {g.position, 0.0f};
        q.axisX = {g.size.x, 0.0f, 0.0f};
        q.axisY = {0.0f, g.size.y, 0.0f};
        q.uv = g.uv;
        q.color = g.color;
        q.params = {1.0f, textOutline, 0.0f, 0.0f};
        out.AddQuad(QuadLayer::Screen, QuadBlend::Alpha, TextureNames::kGlyphAtlas, q);
    }
}

// A graphic that is neither an Image nor a Text adds nothing.
void UiCollector::AddGraphic(Graphic& g, QuadLayer layer, DrawList& out, GlyphAtlas* glyphs,
                             const TextureSize& textureSize) {
    if (auto* img = dynamic_cast<Image*>(&g)) {
        AddImage(*img, layer, out, textureSize);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        if (glyphs) AddText(*text, layer, out, *glyphs);
    }
}

void UiCollector::AddImage(Image& img, QuadLayer layer, DrawList& out,
                           const TextureSize& textureSize) {
    const RectTransform* rt = img.rectTransform();
    if (!rt) return;
    Color color = img.EffectiveColor() * ButtonTint(img);
    if (color.a <= 0.0f) return;
    Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const uint32_t texture = TextureNames::Id(img.sprite().path);
    // The aspect is kept only when there is a sprite and a size callback to ask; an empty callback
    // or a size of 0 leaves the rectangle as it was.
    if (img.preserveAspect() && !img.sprite().empty() && textureSize) {
        glm::ivec2 s = textureSize(texture);
        if (s.x > 0 && s.y > 0) {
            float aspect = float(s.x) / float(s.y);
            glm::vec2 c = r.center();
            // A square sprite in a 200 by 100 rectangle has aspect 1 against 2, so the width drops
            // to 100 and x moves in by 50. The other branch shortens the height in the same way.
            if (r.width / r.height > aspect)
                r = Rect(c.x - r.height * aspect * 0.5f, r.y, r.height * aspect, r.height);
            else
                r = Rect(r.x, c.y - r.width / aspect * 0.5f, r.width, r.width / aspect);
        }
    }
    Rect part = r;
    glm::vec4 uv(0, 0, 1, 1);
    glm::vec4 params(0.0f);
    if (img.type() == Image::Type::Filled) {
        const float fill = img.fillAmount();
        if (fill <= 0.0f) return;
        const Image::FillMethod m = img.fillMethod();
        if (m == Image::FillMethod::Horizontal || m == Image::FillMethod::Vertical) {
            part = img.FilledPart(r);
            // The texture is cut in the same proportion as the quad, so a fill uncovers the
            // picture instead of squeezing it: a part covering the left half gets u from 0 to 0.5.
            uv = {(part.x - r.x) / r.width, (part.y - r.y) / r.height,
                  (part.xMax() - r.x) / r.width, (part.yMax() - r.y) / r.height};
        } else if (fill < 1.0f) {
            // Radial fills sweep around the centre (the 90 and 180 degree kinds as a full turn).
            params = {2.0f, fill, RadialStart(img.fillOrigin()),
                      img.fillClockwise() ? 1.0f : -1.0f};
        }
    }
    const glm::mat4 m = img.transform()->drawMatrix();
    const NineSlices sliced = textureSize && !img.sprite().empty()
                                  ? img.SlicedParts(r, textureSize(texture))
                                  : NineSlices{};
    for (int i = 0; i < sliced.count; ++i) {
        const Slice& s = sliced.slices[std::size_t(i)];
        QuadInstance q = QuadOf(m, s.rect);
        q.uv = s.uv;
        q.color = color;
        out.AddQuad(layer, QuadBlend::Alpha, texture, q);
    }
    // The slices already cover the image, so going on would paint it twice. With no slices, the
    // single quad below draws it.
    if (sliced.count > 0) return;
    QuadInstance q = QuadOf(m, part);
    q.uv = uv;
    q.color = color;
    q.params = params;
    out.AddQuad(layer, QuadBlend::Alpha, texture, q);
}

// wrap is not copied and keeps its default of true, so labels break at their rectangle's width.
TextStyle UiCollector::StyleOf(const Text& text, const Color& color) {
    TextStyle style;
    style.fontSize = float(text.fontSize());
    style.lineSpacing = text.lineSpacing();
    style.alignment = text.alignment();
    style.color = color;
    style.keepWordsWhole = text.keepWordsWhole();
    return style;
}

void UiCollector::AddText(Text& text, QuadLayer layer, DrawList& out, GlyphAtlas& glyphs) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || text.text().empty()) return;
    Color color = text.EffectiveColor() * ButtonTint(text);
    if (color.a <= 0.0f) return;
    // The tinted colour goes in as the style's colour, so it reaches the glyphs through the
    // layout.
    const TextStyle style = StyleOf(text, color);
    _glyphScratch.clear();
    TextLayout::Layout(text.runs(), style, rt->rect(), glyphs, _glyphScratch);
    const glm::mat4 m = text.transform()->drawMatrix();
    // A negative width asks for the collector's default, while 0 is a real choice of no outline.
    const float outline = text.outlineWidth() >= 0.0f ? text.outlineWidth() : textOutline;
    const bool italicStyle = text.fontStyle() == Text::FontStyle::Italic ||
                             text.fontStyle() == Text::FontStyle::BoldAndItalic;
    for (const PlacedGlyph& g : _glyphScratch) {
        QuadInstance q = QuadOf(m, Rect(g.position.x, g.position.y, g.size.x, g.size.y));
        // Either the run's own tag or the style of the whole label slants a glyph.
        if (g.italic || italicStyle) {
            // Slant: the top leans right by a fifth of the height.
            glm::vec3 shear = glm::vec3(m * glm::vec4(g.size.y * 0.2f, 0.0f, 0.0f, 0.0f));
            q.axisY += shear;
            // Moving the whole quad back by a quarter of the slant keeps it nearer its place: a
            // glyph 10 high has a slant of 2, so its bottom shifts left by 0.5 and its top right
            // by 1.5.
            q.origin -= shear * 0.25f;
        }
        q.uv = g.uv;
        q.color = g.color;
        q.params = {1.0f, outline, 0.0f, 0.0f};
        out.AddQuad(layer, QuadBlend::Alpha, TextureNames::kGlyphAtlas, q);
    }
}

}  // namespace engine
