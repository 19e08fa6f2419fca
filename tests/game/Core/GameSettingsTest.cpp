// Settings: stored beside "LevelID", read back by a later run, applied at once (sound groups,
// the haptics switch under Vibrator, the display), and a hand-edited value out of range
// clamped.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/view/Display.h"
#include "game/Core/GameSettings.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Services/Vibrator.h"
#include "tests/game/GameTestSupport.h"

using engine::Preferences;

TEST(GameSettings, KeptAcrossRunsBesideTheLevelAndAppliedAtOnce) {
    gametest::ScopedDataDir data;
    {
        engine::Runtime rt;
        SaveLoadManager::IncreaseLevel();
        GameSettings::SetMusicVolume(0.3f);
        GameSettings::SetEffectsVolume(0.6f);
        GameSettings::SetVibration(false);
        GameSettings::SetFullscreen(true);
        GameSettings::SetShowFps(true);
        // At once, in the running program.
        EXPECT_FLOAT_EQ(engine::Audio::Get().groupVolume(engine::AudioGroup::Music), 0.3f);
        EXPECT_FLOAT_EQ(engine::Audio::Get().groupVolume(engine::AudioGroup::Effects), 0.6f);
        EXPECT_TRUE(engine::Display::fullscreen());
    }
    Preferences::Close();  // a later run opens the store again
    Preferences::Open(data.path());
    engine::Runtime rt;
    auto& haptics = rt.System<engine::Haptics>();
    haptics.SimulateDevice();
    GameSettings::ApplyAll();
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1);
    EXPECT_FLOAT_EQ(engine::Audio::Get().groupVolume(engine::AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(engine::Audio::Get().groupVolume(engine::AudioGroup::Effects), 0.6f);
    EXPECT_TRUE(engine::Display::fullscreen());
    EXPECT_TRUE(engine::Display::showFrameStats());
    // Vibration off: Vibrator's operation is unchanged, the layer below plays nothing.
    Vibrator::Haptic(engine::HapticPattern::MediumImpact);
    EXPECT_EQ(haptics.totalPlays(), 0);
    GameSettings::SetVibration(true);
    Vibrator::Haptic(engine::HapticPattern::MediumImpact);
    EXPECT_EQ(haptics.totalPlays(), 1);
}

TEST(GameSettings, DefaultsWhenAbsentAndOutOfRangeValuesClamped) {
    gametest::ScopedDataDir data;
    engine::Runtime rt;
    EXPECT_FLOAT_EQ(GameSettings::musicVolume(), GameSettings::kDefaultMusicVolume);
    EXPECT_TRUE(GameSettings::vibration());
    EXPECT_FALSE(GameSettings::fullscreen());
    Preferences::SetFloat(GameSettings::kMusicVolumeKey, 5.0f);
    Preferences::SetFloat(GameSettings::kEffectsVolumeKey, -2.0f);
    EXPECT_FLOAT_EQ(GameSettings::musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(GameSettings::effectsVolume(), 0.0f);
    // A stored "fullscreen off" does not take away a fullscreen the program started in.
    engine::Display::SetFullscreen(true);
    GameSettings::ApplyAll();
    EXPECT_TRUE(engine::Display::fullscreen());
}
