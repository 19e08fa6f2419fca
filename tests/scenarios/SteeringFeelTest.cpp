// Steering as a player's finger meets it, through the real pointer path of the level scene:
// the first touch starts the run and already steers; the same sideways drag moves the target
// alike anywhere in the lower two thirds of the screen; and at thumb height the whole lane
// takes at most 70 % of the screen's width. Drags start with the target at x = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/Player/TouchManager.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

struct ScreenShape {
    const char* name;
    glm::ivec2 pixels;
};
const std::vector<ScreenShape> kScreens = {
    {"3:4", {1536, 2048}}, {"9:16", {1080, 1920}}, {"9:21", {1080, 2520}}};

engine::Transform& Target() {
    return *PlayerController::I->targetPosition;
}

void PutTargetAt(float x) {
    glm::vec3 p = Target().position();
    Target().SetPosition({x, p.y, p.z});
}

// A started run: the first press on the start control, lifted at once.
void Start(LevelRun& run) {
    run.StartRun();  // the start and its first card
    ASSERT_TRUE(GameManager::isRunning);
}

// How far sideways a drag of `pixels` to the right at `height` (a fraction of the screen's
// height, from the bottom) moves the target, starting from the screen's middle and x = 0.
float SidewaysMove(LevelRun& run, float height, float pixels) {
    PutTargetAt(0);
    const float y = height * float(engine::Screen::height());
    const float x = engine::Screen::width() * 0.5f;
    run.Drag({x, y}, {x + pixels, y});
    return Target().position().x;
}

TEST(SteeringFeel, TheFirstPressStartsTheRunAndItsDragSteersAsFarAsALaterOne) {
    LevelRun run;
    const glm::vec2 from(540, 480), to(740, 480);
    engine::Input::system().InjectPointer(engine::PointerAction::Down, from);
    run.Frames(1);
    EXPECT_TRUE(GameManager::isRunning) << "the run starts on the press";
    ASSERT_NE(TouchManager::I->activeTouch, nullptr);
    EXPECT_TRUE(TouchManager::I->activeTouch->isDragging) << "and the press begins the drag";
    for (int i = 1; i <= 20; ++i) {
        engine::Input::system().InjectPointer(engine::PointerAction::Move,
                                              from + (to - from) * (float(i) / 20));
        run.Frames(1);
    }
    engine::Input::system().InjectPointer(engine::PointerAction::Up, to);
    run.Frames(1);
    const float firstDrag = Target().position().x;
    EXPECT_GT(firstDrag, 1.0f);
    EXPECT_NEAR(SidewaysMove(run, 0.25f, 200), firstDrag, 1e-3f);
}

TEST(SteeringFeel, TheSameDragMovesTheTargetWithinAFactorOfOneAndAHalfInTheLowerTwoThirds) {
    const float heights[] = {0.05f, 0.25f, 1.0f / 3, 0.5f, 2.0f / 3};
    for (const ScreenShape& s : kScreens) {
        LevelRun run(0, {}, s.pixels);
        Start(run);
        float least = 1e9f, most = 0;
        for (float h : heights) {
            const float move = SidewaysMove(run, h, 200);
            ASSERT_LT(move, PlayerController::X_BOUND) << s.name << ": the drag stays inside";
            least = std::min(least, move);
            most = std::max(most, move);
        }
        EXPECT_GT(least, 0.0f) << s.name;
        EXPECT_LE(most / least, 1.5f) << s.name << ": moves from " << least << " to " << most;
    }
}

TEST(SteeringFeel, CrossingTheLaneAtThumbHeightTakesAtMostSeventyPercentOfTheWidth) {
    for (const ScreenShape& s : kScreens) {
        LevelRun run(0, {}, s.pixels);
        Start(run);
        PutTargetAt(-PlayerController::X_BOUND);
        const float y = 0.25f * float(s.pixels.y), w = float(s.pixels.x);
        run.Drag({0.15f * w, y}, {0.85f * w, y});
        EXPECT_FLOAT_EQ(Target().position().x, PlayerController::X_BOUND) << s.name;
    }
}

}  // namespace
