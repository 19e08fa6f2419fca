// The keys for the screen's buttons: Enter or Space presses the first shown confirm button, and
// the pause panel keeps its keys to itself. (The card keys are tested with the card choice.)
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/UI/KeyboardControls.h"
#include "game/UI/PauseMenu.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;
using engine::KeyCode;

namespace {

struct KeysFixture : ::testing::Test {
    engine::Runtime rt;
    ScopedDataDir data;
    KeyboardControls* keys = nullptr;
    PauseMenu* menu = nullptr;
    std::vector<engine::Button*> confirm;
    std::vector<int> clicks = std::vector<int>(3, 0);

    KeysFixture() {
        ResetRun();
        Batch batch;
        menu = Add<PauseMenu>(Make("PauseMenu"));
        keys = Add<KeyboardControls>(Make("Keys"));
        for (int i = 0; i < 3; ++i) {
            engine::Button* b = Add<engine::Button>(Make("Button"));
            b->onClick.AddListener([this, i] { ++clicks[std::size_t(i)]; });
            confirm.push_back(b);
            keys->confirmButtons.push_back(b);
        }
        batch.End();
        rt.RunFrame(1.0 / 60);
    }
    void Press(KeyCode key) {
        rt.System<engine::InputSystem>().InjectKey(key, true);
        rt.RunFrame(1.0 / 60);
        rt.System<engine::InputSystem>().InjectKey(key, false);
        rt.RunFrame(1.0 / 60);
    }
};

TEST_F(KeysFixture, EnterPressesTheFirstShownConfirmButton) {
    confirm[0]->gameObject()->SetActive(false);  // the start control has gone
    Press(KeyCode::Return);
    confirm[1]->SetInteractable(false);
    Press(KeyCode::Space);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 1}));
}

TEST_F(KeysFixture, NothingWhileThePausePanelHasTheKeys) {
    menu->Pause();
    Press(KeyCode::Return);
    Press(KeyCode::Alpha1);
    // The Escape that resumes is the panel's too: its frame presses nothing below.
    rt.System<engine::InputSystem>().InjectKey(KeyCode::Escape, true);
    rt.System<engine::InputSystem>().InjectKey(KeyCode::Return, true);
    rt.RunFrame(1.0 / 60);
    EXPECT_FALSE(menu->isPaused());
    EXPECT_EQ(clicks, (std::vector<int>(3, 0)));
}

}  // namespace
