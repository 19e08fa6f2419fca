// Nine-slice images: corners keep their size while the rest stretches, borders that do not fit
// shrink in proportion, and an image is cut only when it is Sliced and its sprite has borders.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/Rect.h"

using namespace engine;

namespace {

struct SliceCase {
    const char* what;
    Rect rect;
    glm::vec4 border;  // left, bottom, right, top
    int count;
    Rect first, last;  // bottom-left and top-right parts
};

TEST(NineSlice, CornersKeepTheirSizeAndBordersThatDoNotFitShrink) {
    const std::vector<SliceCase> cases = {
        {"room for everything",
         Rect(10, 20, 200, 100),
         {20, 10, 30, 40},
         9,
         Rect(10, 20, 20, 10),
         Rect(180, 80, 30, 40)},
        {"too narrow: left and right shrink 1:3 and meet",
         Rect(0, 0, 20, 100),
         {10, 10, 30, 10},
         6,
         Rect(0, 0, 5, 10),
         Rect(5, 90, 15, 10)},
        {"no side borders: one column",
         Rect(0, 0, 50, 50),
         {0, 10, 0, 10},
         3,
         Rect(0, 0, 50, 10),
         Rect(0, 40, 50, 10)},
    };
    for (const SliceCase& c : cases) {
        const NineSlices s = SliceInNine(c.rect, c.border, glm::vec4(0.25f));
        ASSERT_EQ(s.count, c.count) << c.what;
        EXPECT_EQ(s.slices[0].rect, c.first) << c.what;
        EXPECT_EQ(s.slices[std::size_t(c.count - 1)].rect, c.last) << c.what;
        float area = 0;
        for (int i = 0; i < s.count; ++i)
            area += s.slices[std::size_t(i)].rect.width * s.slices[std::size_t(i)].rect.height;
        EXPECT_FLOAT_EQ(area, c.rect.width * c.rect.height) << c.what << ": the parts tile it";
    }
    // Texture coordinates: corners show the sprite's border, the centre what lies between.
    const NineSlices s = SliceInNine(Rect(0, 0, 100, 100), glm::vec4(10), {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(s.slices[0].uv, glm::vec4(0, 0, 0.1f, 0.2f));
    EXPECT_EQ(s.slices[4].uv, glm::vec4(0.1f, 0.2f, 0.7f, 0.6f));
    EXPECT_EQ(s.slices[8].uv, glm::vec4(0.7f, 0.6f, 1, 1));
}

TEST(NineSlice, AnImageIsCutOnlyWhenSlicedWithBordersAndAKnownSprite) {
    Runtime rt;
    Image* img = GameObject::Create("Button")->AddComponent<Image>();
    const Rect r(0, 0, 600, 170);
    img->SetSpriteBorder({20, 20, 20, 20});
    EXPECT_EQ(img->SlicedParts(r, {64, 64}).count, 0) << "a Simple image is drawn whole";
    img->SetType(Image::Type::Sliced);
    EXPECT_EQ(img->SlicedParts(r, {0, 0}).count, 0) << "a sprite of unknown size";
    const NineSlices s = img->SlicedParts(r, {64, 64});
    ASSERT_EQ(s.count, 9);
    EXPECT_EQ(s.slices[0].rect, Rect(0, 0, 20, 20));
    EXPECT_EQ(s.slices[0].uv, glm::vec4(0, 0, 20.0f / 64, 20.0f / 64));
    img->SetPixelsPerUnitMultiplier(0.5f);  // each border pixel takes two units
    EXPECT_EQ(img->SlicedParts(r, {64, 64}).slices[0].rect, Rect(0, 0, 40, 40));
    img->SetSpriteBorder(glm::vec4(0));
    EXPECT_EQ(img->SlicedParts(r, {64, 64}).count, 0) << "a sprite without borders";
}

}  // namespace
