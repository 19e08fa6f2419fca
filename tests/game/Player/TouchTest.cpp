// Touch steering: the order in which the touch manager drives its handler through press, drag
// and release, what it does not see, and the drag handler's ground-point differences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/Player/MovemenetController.h"
#include "tests/game/Player/HeroFixture.h"

namespace {

using engine::PointerAction;

class RecordingHandler : public TouchHandler {
public:
    explicit RecordingHandler(std::vector<std::string>* log) : _log(log) {}
    void OnDown() override { _log->push_back("Down"); }
    void OnDrag() override { _log->push_back("Drag"); }
    void OnUp() override { _log->push_back("Up"); }
    void OnUpdate() override { _log->push_back("Update"); }
    void OnInit() override { _log->push_back("Init"); }
    void OnDeInit() override { _log->push_back("DeInit"); }

private:
    std::vector<std::string>* _log;
};

struct TouchFixture : HeroFixture {
    std::vector<std::string> log;
    RecordingHandler* handler = nullptr;

    TouchFixture() {
        auto h = std::make_unique<RecordingHandler>(&log);
        handler = h.get();
        touch->AssignTouch(std::move(h));
        touch->canPlay = true;
        GameManager::isRunning = true;
        log.clear();
    }
    void Inject(PointerAction a, float x = 540, float y = 600) {
        engine::Input::system().InjectPointer(a, x, y);
    }
    // One frame; returns what the handler heard in it.
    std::vector<std::string> Step() {
        log.clear();
        Frame();
        return log;
    }
};

using Calls = std::vector<std::string>;

TEST(TouchOrder, PressDragReleaseInTheirFrames) {
    TouchFixture f;
    EXPECT_EQ(f.Step(), (Calls{"Update"}));
    f.Inject(PointerAction::Down);
    EXPECT_EQ(f.Step(), (Calls{"Update", "Down"})) << "no drag step on the press frame";
    EXPECT_TRUE(f.handler->isDragging);
    f.Inject(PointerAction::Move, 600, 650);
    EXPECT_EQ(f.Step(), (Calls{"Update", "Drag"}));
    EXPECT_EQ(f.Step(), (Calls{"Update", "Drag"})) << "a held pointer drags every frame";
    f.Inject(PointerAction::Up);
    EXPECT_EQ(f.Step(), (Calls{"Update", "Drag", "Up"})) << "one last drag step before the release";
    EXPECT_FALSE(f.handler->isDragging);
}

TEST(TouchOrder, APressAndReleaseInOneFrameLeavesTheHandlerDragging) {
    TouchFixture f;
    f.Inject(PointerAction::Down);
    f.Inject(PointerAction::Up);
    EXPECT_EQ(f.Step(), (Calls{"Update", "Down"}));
    EXPECT_TRUE(f.handler->isDragging);
    EXPECT_EQ(f.Step(), (Calls{"Update", "Drag"}));
    f.Inject(PointerAction::Down);
    f.Step();
    f.Inject(PointerAction::Up);
    EXPECT_EQ(f.Step(), (Calls{"Update", "Drag", "Up"}));
}

// The card choice or the pause menu: the press and release there (on a card, say) are not
// seen; when play resumes a drag whose button was lifted meanwhile has ended, and one still
// held goes on from the press step taken again where the pointer is now.
TEST(TouchOrder, PlayResumingEndsADragLiftedMeanwhileAndRestartsOneStillHeld) {
    struct Case {
        const char* what;
        bool liftedDuringThePause;
        Calls resumeFrame;
        bool draggingAfter;
    };
    const Case cases[] = {
        {"lifted during the pause", true, {"Up", "Update"}, false},
        {"held through the pause", false, {"Down", "Update", "Drag"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchFixture f;
        f.Inject(PointerAction::Down);
        f.Step();
        GameManager::isRunning = false;  // a card choice
        f.Inject(PointerAction::Move, 700, 900);
        if (c.liftedDuringThePause) f.Inject(PointerAction::Up, 700, 900);
        EXPECT_EQ(f.Step(), Calls{});
        GameManager::isRunning = true;
        EXPECT_EQ(f.Step(), c.resumeFrame);
        EXPECT_EQ(f.handler->isDragging, c.draggingAfter);
        EXPECT_EQ(f.Step(), c.draggingAfter ? (Calls{"Update", "Drag"}) : (Calls{"Update"}));
    }
}

TEST(TouchOrder, APressAndReleaseOnACardDoNotStartADrag) {
    TouchFixture f;
    GameManager::isRunning = false;
    f.Inject(PointerAction::Down);
    f.Step();
    f.Inject(PointerAction::Up);
    f.Step();
    GameManager::isRunning = true;
    EXPECT_EQ(f.Step(), (Calls{"Update"}));
    EXPECT_FALSE(f.handler->isDragging);
}

TEST(TouchOrder, NothingHappensUntilInputIsAcceptedAndHandlersAreSwappedInOrder) {
    TouchFixture f;
    f.touch->canPlay = false;
    f.Inject(PointerAction::Down);
    EXPECT_EQ(f.Step(), Calls{});
    // Starting the game installs a fresh drag handler: the old one is de-initialised first.
    f.log.clear();
    f.touch->OnStartGame();
    EXPECT_EQ(f.log, (Calls{"DeInit"}));
    EXPECT_NE(dynamic_cast<MovemenetController*>(f.touch->activeTouch.get()), nullptr);
    EXPECT_TRUE(f.touch->canPlay);
}

// The drag handler on a real camera: the target follows the pointer's ground point.
struct DragFixture : HeroFixture {
    DragFixture() {
        hero->transform()->SetPosition(glm::vec3(0, 0, 0));
        StartRun();  // installs MovemenetController
    }
    void Inject(PointerAction a, glm::vec2 at) { engine::Input::system().InjectPointer(a, at); }
};

TEST(DragSteering, AFingerHeldStillMovesNothingWhileTheCameraAdvances) {
    DragFixture f;
    const glm::vec2 at(540, 700);
    f.Inject(PointerAction::Down, at);
    f.Frame();
    const glm::vec3 before = f.target->position();
    f.Frame(60);  // the rig rides 2 units forward; the target rides with it
    const glm::vec3 after = f.target->position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.z - before.z, 2.0f, 0.05f);
    auto* mc = static_cast<MovemenetController*>(f.touch->activeTouch.get());
    EXPECT_NEAR(glm::length(mc->dif), 0.0f, 1e-3f);
}

TEST(DragSteering, DraggingMovesTheTargetByTheGroundPointsChange) {
    DragFixture f;
    auto* mc = static_cast<MovemenetController*>(f.touch->activeTouch.get());
    f.Inject(PointerAction::Down, glm::vec2(540, 700));
    f.Frame();
    const glm::vec3 g0 = mc->GroundPoint();
    const glm::vec3 t0 = f.target->position() - f.rig->transform()->position();
    // Right and up the screen: the target moves right and forward by the ground change.
    f.Inject(PointerAction::Move, glm::vec2(700, 800));
    f.Frame();
    const glm::vec3 g1 = mc->GroundPoint();
    const glm::vec3 t1 = f.target->position() - f.rig->transform()->position();
    EXPECT_GT(g1.x - g0.x, 0.0f);
    EXPECT_GT(g1.z - g0.z, 0.0f);
    EXPECT_NEAR(t1.x - t0.x, g1.x - g0.x, 1e-3f);
    EXPECT_NEAR(t1.z - t0.z, g1.z - g0.z, 1e-3f);
    EXPECT_EQ(g1.y, 0.0f);
    // Back down the screen: back again.
    f.Inject(PointerAction::Move, glm::vec2(700, 700));
    f.Frame();
    EXPECT_LT(f.target->position().z - f.rig->transform()->position().z, t1.z);
}

// A drag held through a card choice goes on from where the pointer is when play resumes: the
// pointer's travel during the choice (to the card and back) moves the target by nothing.
TEST(DragSteering, ADragHeldThroughAChoiceGoesOnWithoutAJump) {
    DragFixture f;
    f.Inject(PointerAction::Down, glm::vec2(540, 700));
    f.Frame();
    GameManager::isRunning = false;
    f.Inject(PointerAction::Move, glm::vec2(900, 300));
    f.Frame(5);
    const glm::vec3 before = f.target->position() - f.rig->transform()->position();
    GameManager::isRunning = true;
    f.Frame();
    const glm::vec3 after = f.target->position() - f.rig->transform()->position();
    EXPECT_NEAR(glm::distance(after, before), 0.0f, 1e-3f);
    // And it steers on from there.
    f.Inject(PointerAction::Move, glm::vec2(800, 300));
    f.Frame();
    EXPECT_LT(f.target->position().x - f.rig->transform()->position().x, before.x - 0.1f);
}

}  // namespace
