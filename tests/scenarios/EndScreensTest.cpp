// What the level shows around a run: the progress bar fills from the start to the goal, and
// each end screen fades in, leaves the fallen or standing hero in view (its title and button
// cover no part of it), and the success screen celebrates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/view/Camera.h"
#include "game/UI/LevelProgress.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

// The first definition swapped, before the scene wakes, for two steps without mobs: a walk
// from the start to the goal that nothing interrupts.
void TwoQuietSteps() {
    for (const auto& o : engine::Runtime::Current().scene().objects())
        if (auto* lh = o->GetComponent<LevelHandler>())
            lh->levels[0] = gametest::MakeLevel(LevelPlatformHolder::Theme::Asia, {{}, {}});
}

bool SuccessShown() {
    return UIManager::I->levelSuccessScreen()->activeInHierarchy();
}

// The hero's outline on the screen, in pixels.
engine::Rect HeroOnScreen() {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : LevelRun::HeroOutline()) {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    return engine::Rect::MinMax(lo, hi);
}

engine::Rect OnScreen(engine::GameObject* element) {
    glm::vec3 c[4];
    element->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return engine::Rect::MinMax(glm::vec2(c[0]), glm::vec2(c[2]));
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

float Alpha(engine::GameObject* screen) {
    return screen->GetComponent<engine::CanvasGroup>()->alpha();
}

// Checks that an end screen just shown fades in over about 0.6 s and covers no part of the
// hero, on each screen shape.
void ExpectFadeInClearOfTheHero(LevelRun& run, engine::GameObject* screen, const char* what) {
    EXPECT_LT(Alpha(screen), 0.1f) << what << ": it starts transparent";
    run.Frames(12);
    EXPECT_GT(Alpha(screen), 0.2f) << what;
    EXPECT_LT(Alpha(screen), 1.0f) << what << ": and fades in";
    run.Frames(30);
    EXPECT_FLOAT_EQ(Alpha(screen), 1.0f) << what;
    engine::Canvas::UpdateLayouts();
    const engine::Rect hero = HeroOnScreen();
    for (const char* part : {"Title", "Button"})
        EXPECT_FALSE(Overlap(OnScreen(screen->transform()->Find(part)->gameObject()), hero))
            << what << ": the " << part << " covers the hero";
}

TEST(EndScreens, TheProgressBarFillsToTheGoalAndTheSuccessScreenFadesInAndCelebrates) {
    for (glm::ivec2 pixels : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2520)}) {
        LevelRun run(0, TwoQuietSteps, pixels);
        const auto* progress = LevelRun::Find("Canvas/Progress")->GetComponent<LevelProgress>();
        const auto* fill = LevelRun::Find("Canvas/Progress/Fill")->GetComponent<engine::Image>();
        EXPECT_EQ(progress->Progress(), 0.0f);
        run.StartRun();
        float last = 0.0f, halfwayAt = 0.0f;
        run.RunUntil(
            [&] {
                EXPECT_GE(progress->Progress(), last) << "the bar only fills";
                last = progress->Progress();
                if (halfwayAt == 0.0f && last >= 0.5f) halfwayAt = engine::Time::time();
                return SuccessShown();
            },
            60 * 60);
        ASSERT_TRUE(SuccessShown());
        EXPECT_GT(progress->Progress(), 0.97f) << "full at the goal";
        EXPECT_FLOAT_EQ(fill->fillAmount(), progress->Progress());
        EXPECT_NEAR(halfwayAt / engine::Time::time(), 0.5f, 0.1f) << "halfway at half the walk";

        const auto* confetti =
            LevelRun::Find("CameraRig/Confetti")->GetComponent<engine::ParticleSystem>();
        ExpectFadeInClearOfTheHero(run, UIManager::I->levelSuccessScreen(), "success");
        EXPECT_TRUE(confetti->isPlaying());
        EXPECT_GT(confetti->particleCount(), 0);
    }
}

TEST(EndScreens, TheFailureScreenFadesInWithTheFallenHeroInViewAndNoConfetti) {
    LevelRun run;
    run.StartRun();
    run.Frames(120);
    PlayerController::I->ReceiveDamage(1000);
    ASSERT_TRUE(UIManager::I->levelFailScreen()->activeInHierarchy());
    ExpectFadeInClearOfTheHero(run, UIManager::I->levelFailScreen(), "failure");
    EXPECT_FALSE(
        LevelRun::Find("CameraRig/Confetti")->GetComponent<engine::ParticleSystem>()->isPlaying());
}

}  // namespace
