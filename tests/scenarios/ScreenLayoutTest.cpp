// The level's screens on every shape from 3:4 to 9:21: no two of the start screen's buttons
// and labels (the shop's among them) and the HUD's widgets overlap, each stays on the screen, and
// no card title is broken inside a word (layout, not pixels: rectangles and glyph lines as the
// renderer lays them out, with the game's font).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiCollector.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/AbilitySystem.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

// Each test builds a fresh level run at each of the five screen sizes, steps one frame and forces
// the canvases to lay out, because the rectangles it then reads must belong to that size. The
// first test turns named canvas objects into boxes in screen pixels and compares them with the
// screen's edges and with each other, once for the start screen and once for play. The second lays
// each ability's name out in each card's title label and works back from the placed glyphs to
// their baselines, so a word split over two lines shows up as a jump in height.
struct ScreenShape {
    const char* name;
    glm::ivec2 pixels;
};
// Width comes before height, and each pair matches its label: 480 / 1040 equals 9 / 19.5.
const std::vector<ScreenShape> kScreens = {{"3:4", {720, 960}},
                                           {"2:3", {640, 960}},
                                           {"9:16", {540, 960}},
                                           {"9:19.5", {480, 1040}},
                                           {"9:21", {450, 1050}}};

// The name is the object's canvas path. It labels failures and also decides whether a box belongs
// to the shop.
struct Box {
    std::string name;
    engine::Rect rect;  // screen pixels, y up
};

// A missing object is recorded as a failure but does not stop the test: the empty rectangle lets
// the remaining boxes still be checked. Call it only after the layout pass.
Box ScreenBox(const std::string& path) {
    engine::GameObject* go = LevelRun::Find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {path, {}};
    glm::vec3 c[4];
    go->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite. Taking the minimum and maximum keeps width and
    // height from going negative whichever corner comes first.
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {path, engine::Rect(x0, y0, x1 - x0, y1 - y0)};
}

// The comparisons are strict, so boxes that only share an edge pass: spans 0..10 and 10..20 do not
// overlap, since 10 < 10 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(ScreenLayout, TheStartScreensButtonsAndTheHudsWidgetsNeitherOverlapNorLeaveTheScreen) {
    for (const ScreenShape& s : kScreens) {
        SCOPED_TRACE(s.name);
        LevelRun run(0, {}, s.pixels);
        run.Frames(1);
        engine::Canvas::UpdateLayouts();
        std::vector<Box> boxes;
        // The order matters: the first four paths exist only on the start screen, and the play set
        // is cut from index 4 on. A new start-screen piece added after them would wrongly join the
        // play set.
        for (const char* path :
             {"Canvas/StartControl/Label", "Canvas/StartControl/Hint",
              "Canvas/StartControl/ShowcaseButton", "Canvas/StartControl/Controls",
              "Canvas/PauseButton", "Canvas/Chapter", "Canvas/Progress", "Canvas/XPBar"})
            boxes.push_back(ScreenBox(path));
        for (int i = 0; i < 8; ++i)
            boxes.push_back(ScreenBox("Canvas/AbilityIcons/Slot" + std::to_string(i)));
        // The first-run hint shows in play, where the start screen's pieces are gone.
        std::vector<Box> play(boxes.begin() + 4, boxes.end());
        // The shop of lasting upgrades is on the start screen only: its panel and its lines
        // keep clear of everything else (the lines lie on their own panel).
        for (const char* path : {"Canvas/StartControl/Shop", "Canvas/StartControl/Shop/Coins",
                                 "Canvas/StartControl/Shop/Row0", "Canvas/StartControl/Shop/Row1",
                                 "Canvas/StartControl/Shop/Row2"})
            boxes.push_back(ScreenBox(path));
        // Searching backwards from position 0 can match only at the beginning, so this is a prefix
        // test. ShowcaseButton is not caught, as it parts from Shop at the fourth letter.
        const auto inShop = [](const Box& b) {
            return b.name.rfind("Canvas/StartControl/Shop", 0) == 0;
        };
        // The hero waiting at the start (its meshes and health bar) stays clear of the shop.
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        // The bounds start inside out, minimum at the top right and maximum at zero, so that the
        // outline's points pull them into place.
        glm::vec2 heroMin(float(s.pixels.x), float(s.pixels.y)), heroMax(0.0f);
        for (const glm::vec3& p : LevelRun::HeroOutline()) {
            // Viewport coordinates run from 0 to 1 across the screen, so 0.5 on a 720 pixel width
            // becomes 360.
            const glm::vec3 v = cam->WorldToViewportPoint(p);
            const glm::vec2 at(v.x * float(s.pixels.x), v.y * float(s.pixels.y));
            heroMin = glm::min(heroMin, at);
            heroMax = glm::max(heroMax, at);
        }
        const engine::Rect hero(heroMin.x, heroMin.y, heroMax.x - heroMin.x, heroMax.y - heroMin.y);
        // Without outline points the width would stay negative, for example 0 - 720, and the
        // overlap check below would mean nothing.
        EXPECT_GT(hero.width, 0.0f);
        EXPECT_FALSE(Overlap(hero, ScreenBox("Canvas/StartControl/Shop").rect))
            << "the shop covers the hero";
        // The hint joins the play set only, so it may cover start screen pieces.
        play.push_back(ScreenBox("Canvas/DodgeHint"));
        for (const std::vector<Box>* set : {&boxes, &play})
            for (size_t i = 0; i < set->size(); ++i) {
                const Box& a = (*set)[i];
                EXPECT_GE(a.rect.xMin(), 0.0f) << a.name;
                EXPECT_LE(a.rect.xMax(), float(s.pixels.x)) << a.name;
                EXPECT_GE(a.rect.yMin(), 0.0f) << a.name;
                EXPECT_LE(a.rect.yMax(), float(s.pixels.y)) << a.name;
                // Starting at i + 1 visits each pair once. Two shop boxes are excused from the
                // overlap check, so the shop's rows are not compared with one another.
                for (size_t j = i + 1; j < set->size(); ++j)
                    EXPECT_TRUE((inShop(a) && inShop((*set)[j])) ||
                                !Overlap(a.rect, (*set)[j].rect))
                        << a.name << " overlaps " << (*set)[j].name;
            }
    }
}

// The baseline of each glyph of the title's words, word by word.
std::vector<std::vector<float>> WordBaselines(const std::string& title,
                                              const std::vector<engine::PlacedGlyph>& glyphs,
                                              engine::GlyphAtlas& atlas, float size) {
    // There is one open word from the start. A space opens another only if the current one has
    // glyphs, so double spaces add nothing, and an empty last word gives the caller nothing to
    // compare.
    std::vector<std::vector<float>> words(1);
    // Advances only for characters other than spaces: the pairing relies on one placed glyph for
    // each of them, in title order.
    size_t g = 0;
    for (char c : title) {
        if (c == ' ') {
            if (!words.back().empty()) words.emplace_back();
            continue;
        }
        if (g >= glyphs.size()) break;
        const engine::Glyph& glyph = atlas.Get(uint32_t(static_cast<unsigned char>(c)));
        // A placed glyph's position includes its own offset scaled by the font size. Taking that
        // out leaves the line the letters stand on: position 92 with offset -0.2 at size 40 gives
        // 100.
        words.back().push_back(glyphs[g].position.y - glyph.offset.y * size);
        ++g;
    }
    return words;
}

TEST(ScreenLayout, NoCardTitleBreaksInsideAWordAndEachFitsItsBar) {
    engine::GlyphAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.LoadDefault(error)) << error;
    for (const ScreenShape& s : kScreens) {
        SCOPED_TRACE(s.name);
        LevelRun run(0, {}, s.pixels);
        run.Frames(1);
        engine::Canvas::UpdateLayouts();
        std::vector<std::string> titles;
        AbilitySystem::I->ForEachAbility(
            [&](const AbilityBase& a) { titles.push_back(a.abilityName); });
        // Keeps the test from passing on an empty or nearly empty list.
        ASSERT_GE(titles.size(), 10u);
        for (const auto& cardRef : UIManager::I->cards()) {
            engine::Text* label = cardRef->CardTitleText.Get();
            ASSERT_NE(label, nullptr);
            const engine::Rect rect = label->rectTransform()->rect();
            for (const std::string& title : titles) {
                SCOPED_TRACE(title);
                const engine::RichText text = engine::RichText::Parse(title, true);
                const engine::TextStyle style =
                    engine::UiCollector::StyleOf(*label, engine::colors::white);
                std::vector<engine::PlacedGlyph> glyphs;
                engine::TextLayout::Layout(text, style, rect, atlas, glyphs);
                // Must use the same text, style and width as the layout call. With another size
                // the offsets would not cancel, and letters of one line would seem to stand at
                // different heights.
                const float size = engine::TextLayout::FittedSize(text, style, rect.width, atlas);
                // Each word is measured against its own first letter, so a title may wrap at a
                // space, but a letter moved to the next line is far more than half a unit off.
                for (const std::vector<float>& word : WordBaselines(title, glyphs, atlas, size))
                    for (float baseline : word) EXPECT_NEAR(baseline, word.front(), 0.5f);
                for (const engine::PlacedGlyph& p : glyphs) {
                    EXPECT_GE(p.position.x, rect.xMin() - 1.0f);
                    EXPECT_LE(p.position.x + p.size.x, rect.xMax() + 1.0f);
                }
            }
        }
    }
}

}  // namespace
