// Audio on SDL's dummy driver (no sound device needed): the voice limit drops plays beyond it,
// group volumes reach sounding voices and the music, a missing or bad file is a load-time
// error naming the file, the game's whole bank loads, a closed mixer is silent, and the mixer's
// output can be captured to a WAV.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(STORMLANE_BINARY_DIR) / "sounds";
const fs::path kBank = fs::path(STORMLANE_SOURCE_DIR) / "assets" / "sounds" / "sounds.json";

// A long sound (so its voices still sound while the test looks) with a limit of two voices.
SoundBank SmallBank() {
    SoundBank bank;
    bank.sounds.push_back({"boom", {"hero_death"}, AudioGroup::Effects, 2, 0.8f});
    bank.sounds.push_back({"sting", {"sting_failure"}, AudioGroup::Music, 1, 1.0f});
    bank.music.push_back({"theme", "music_Asia", 0.5f});
    return bank;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.Open({"dummy", {}})) << "the dummy driver always opens";
        audio.Load(SmallBank(), kSounds);
    }
    Runtime rt;
    Audio& audio = Audio::Get();
};

TEST_F(AudioTest, PlaysBeyondTheVoiceLimitAreDroppedUntilAVoiceEnds) {
    int played = 0;
    for (int i = 0; i < 6; ++i) played += audio.Play("boom") ? 1 : 0;
    EXPECT_EQ(played, 2);
    EXPECT_EQ(audio.voicesPlaying("boom"), 2);
    // Another sound has its own limit.
    EXPECT_TRUE(audio.Play("sting"));
    EXPECT_FALSE(audio.Play("sting"));
    EXPECT_FALSE(audio.Play("no such sound"));
    // The counts say what started and what was dropped, per sound in the bank's order.
    const auto counts = audio.playCounts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].name, "boom");
    EXPECT_EQ(counts[0].plays, 2);
    EXPECT_EQ(counts[0].drops, 4);
    EXPECT_EQ(counts[1].name, "sting");
    EXPECT_EQ(counts[1].plays, 1);
    EXPECT_EQ(counts[1].drops, 1);
}

TEST_F(AudioTest, GroupVolumesScaleVoicesAndMusicAtOnce) {
    ASSERT_TRUE(audio.Play("boom"));
    ASSERT_TRUE(audio.PlayMusic("theme"));
    EXPECT_EQ(audio.voiceVolume("boom"), 102);  // 0.8 of 128
    EXPECT_EQ(audio.musicVolume(), 64);         // the track's 0.5

    audio.SetGroupVolume(AudioGroup::Effects, 0.5f);  // a voice already sounding follows
    EXPECT_EQ(audio.voiceVolume("boom"), 51);
    EXPECT_EQ(audio.musicVolume(), 64);

    audio.SetGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_EQ(audio.musicVolume(), 16);
    ASSERT_TRUE(audio.Play("sting"));  // a sting belongs to the music group
    EXPECT_EQ(audio.voiceVolume("sting"), 32);
    EXPECT_EQ(audio.voiceVolume("boom"), 51);

    audio.SetGroupVolume(AudioGroup::Effects, 0.0f);
    ASSERT_TRUE(audio.Play("boom"));
    EXPECT_EQ(audio.voiceVolume("boom"), 0);
}

TEST_F(AudioTest, AMissingSoundFileIsALoadErrorNamingTheFile) {
    SoundBank bank = SmallBank();
    bank.sounds[0].files.push_back("no_such_sound");
    try {
        audio.Load(bank, kSounds);
        FAIL() << "loading should fail";
    } catch (const DataError& e) {
        EXPECT_EQ(fs::path(e.file()).filename(), "no_such_sound.wav");
    }
    EXPECT_FALSE(audio.HasSound("boom")) << "nothing half-loaded";
    // A file that exists but is no sound is an error too.
    const testsupport::TempFolder folder("audio-bad");
    std::ofstream(folder / "hero_death.wav") << "not a wave";
    EXPECT_THROW(audio.Load(SmallBank(), folder.path()), DataError);
}

TEST_F(AudioTest, AWavWhoseHeaderSaysNoChannelsIsALoadErrorForMusicAndEffectsAlike) {
    const testsupport::TempFolder folder("audio-no-channels");
    for (const char* name : {"hero_death", "sting_failure", "music_Asia"})
        fs::copy_file(kSounds / (std::string(name) + ".wav"),
                      folder / (std::string(name) + ".wav"));
    std::string error;
    for (const char* broken : {"music_Asia", "hero_death"}) {
        SCOPED_TRACE(broken);
        const fs::path wav = folder / (std::string(broken) + ".wav");
        const fs::path kept = folder / "kept.wav";
        fs::rename(wav, kept);
        ASSERT_TRUE(WriteWav16(wav, std::vector<unsigned char>(4096, 1), 44100, 0, error));
        try {
            audio.Load(SmallBank(), folder.path());
            FAIL() << "a WAV of no channels should not load";
        } catch (const DataError& e) {
            EXPECT_EQ(fs::path(e.file()).filename(), wav.filename());
        }
        EXPECT_FALSE(audio.HasSound("boom")) << "nothing half-loaded";
        fs::rename(kept, wav);
    }
}

TEST_F(AudioTest, TheGamesWholeBankLoads) {
    const SoundBank bank = SoundBank::Load(kBank, "sounds.json");
    ASSERT_NO_THROW(audio.Load(bank, kSounds));
    for (const SoundDefinition& s : bank.sounds) EXPECT_TRUE(audio.Play(s.name)) << s.name;
    for (const MusicDefinition& m : bank.music) EXPECT_TRUE(audio.PlayMusic(m.name)) << m.name;
}

TEST(AudioClosedTest, WithoutAnOpenMixerEverythingIsSilentButFilesAreStillChecked) {
    Runtime rt;
    Audio& audio = Audio::Get();
    audio.Load(SmallBank(), kSounds);
    EXPECT_TRUE(audio.HasSound("boom"));
    EXPECT_FALSE(audio.Play("boom"));
    EXPECT_FALSE(audio.PlayMusic("theme"));
    Sound::Play("boom");  // the game's front door does nothing either
    EXPECT_EQ(audio.voicesPlaying("boom"), 0);
    SoundBank bank = SmallBank();
    bank.music[0].file = "missing_track";
    EXPECT_THROW(audio.Load(bank, kSounds), DataError);
}

TEST(AudioCaptureTest, TheMixersOutputIsWrittenAsAWavWhenTheMixerCloses) {
    const testsupport::TempFolder scratch("capture");
    const fs::path wav = scratch / "capture.wav";
    Runtime rt;
    Audio& audio = Audio::Get();
    ASSERT_TRUE(audio.Open({"dummy", wav}));
    audio.Load(SmallBank(), kSounds);
    ASSERT_TRUE(audio.Play("boom"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(audio.Close());
    std::ifstream in(wav, std::ios::binary);
    char riff[4] = {};
    in.read(riff, 4);
    EXPECT_EQ(std::string(riff, 4), "RIFF");
    // Some of the sound reached the file: not only silence.
    in.seekg(44);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(data.size(), 1000u);
    EXPECT_TRUE(std::any_of(data.begin(), data.end(), [](char c) { return c != 0; }));
}

TEST(AudioCaptureTest, ACaptureThatCannotBeWrittenLeavesNoCutOffWav) {
    const testsupport::TempFolder scratch("capture-full");
    const fs::path wav = scratch / "capture.wav";
    std::string error;
    {
        const testsupport::FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(WriteWav16(wav, std::vector<unsigned char>(20000, 7), 44100, 2, error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(scratch.path())) << "nothing left behind";
}

struct BadBank {
    std::string json;
    std::string location;
};

class SoundBankErrorTest : public ::testing::TestWithParam<BadBank> {};

TEST_P(SoundBankErrorTest, NamesTheFileAndTheJsonPath) {
    // CTest runs the cases side by side: each writes into a folder of its own.
    const testsupport::TempFolder scratch("bad-bank");
    const fs::path file = scratch / "sounds.json";
    std::ofstream(file) << GetParam().json;
    try {
        SoundBank::Load(file, "sounds/sounds.json");
        FAIL() << "should not load";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), "sounds/sounds.json");
        EXPECT_EQ(e.location(), GetParam().location) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundBankErrorTest,
    ::testing::Values(
        BadBank{R"({"sounds": {"a": {"files": ["x"], "voices": 0}}})", "/sounds/a/voices"},
        BadBank{R"({"sounds": {"a": {"files": []}}})", "/sounds/a/files"},
        BadBank{R"({"sounds": {"a": {"files": ["x", 3]}}})", "/sounds/a/files/1"},
        BadBank{R"({"sounds": {"a": {"files": ["x"], "group": "loud"}}})", "/sounds/a/group"},
        BadBank{R"({"sounds": {"a": {"files": ["x"], "volume": 2}}})", "/sounds/a/volume"},
        BadBank{R"({"sounds": {"a": {"file": "x"}}})", "/sounds/a/file"},
        BadBank{R"({"music": {"m": {"volume": 0.5}}})", "/music/m/file"},
        BadBank{R"({"sound": {}})", "/sound"},
        // A file name never leaves the sound folder.
        BadBank{R"({"sounds": {"a": {"files": ["../outside/evil"]}}})", "/sounds/a/files/0"},
        BadBank{R"({"sounds": {"a": {"files": ["ok", "/abs/evil"]}}})", "/sounds/a/files/1"},
        BadBank{R"({"music": {"m": {"file": "a/../../evil"}}})", "/music/m/file"},
        BadBank{R"({"music": {"m": {"file": "a\\evil"}}})", "/music/m/file"}));

}  // namespace
