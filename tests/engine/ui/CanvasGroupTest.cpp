// Canvas groups cascade to everything below them: alphas multiply, a group that ignores its
// parents starts afresh, a disabled group counts for nothing.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(CanvasGroupTest, AlphaMultipliesAndLocksCascadeDownTheTree) {
    Runtime rt;
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* card = MakeElement("Card", canvas->gameObject(), {0, 0}, {300, 400});
    RectTransform* content = MakeElement("Content", card->gameObject(), {0, 0}, {300, 400});
    TestButton b;
    MakeButton(b, "Button", content->gameObject(), {0, 0});
    b.image->SetColor({1, 0.5f, 0.5f, 0.8f});

    CanvasGroup* cardGroup = card->gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* contentGroup = content->gameObject()->AddComponent<CanvasGroup>();
    cardGroup->SetAlpha(0.5f);
    contentGroup->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(*b.object()).alpha, 0.25f);
    EXPECT_FLOAT_EQ(b.image->EffectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(b.image->EffectiveColor().g, 0.5f);

    cardGroup->SetInteractable(false);
    EXPECT_FALSE(b.button->IsInteractable());
    EXPECT_FALSE(CanvasGroup::Resolve(*content->gameObject()).interactable);
    EXPECT_TRUE(CanvasGroup::Resolve(*card->gameObject()).blocksRaycasts);

    // A group that ignores its parents: only itself and what is below it count.
    contentGroup->SetIgnoreParentGroups(true);
    EXPECT_TRUE(b.button->IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(*b.object()).alpha, 0.5f);

    // A disabled group has no effect.
    contentGroup->SetEnabled(false);
    EXPECT_FALSE(b.button->IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(*b.object()).alpha, 0.5f);
}

}  // namespace
