// Audio: the game's sound effects and music, played by name, over SDL2_mixer, with one volume
// per group ("music", "effects").
//
//   auto& audio = engine::Audio::Get();
//   audio.Open({});                          // false when there is no sound device: silent
//   audio.Load(bank, soundFolder);           // throws DataError naming a missing file
//   engine::Sound::Play("hit_Fireball");     // from anywhere in the game (Sound.h)
//
// A run that never opens the mixer (headless, tests) is silent and needs no device: every
// Play then does nothing. Tests open it on SDL's "dummy" driver, which mixes in real time into
// nothing. With a capture file the mixer's output is also written to that WAV when the mixer
// closes.
//
// Each sound has a voice limit: a Play while that many of its voices still sound is dropped,
// so many hits in one frame do not stack into noise. Variants of a sound play in turn.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/EngineSystem.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct AudioOptions {
    std::string driver;                 // SDL audio driver ("dummy"); empty: SDL's choice
    std::filesystem::path captureFile;  // when set: the mixer's output goes to this WAV too
};

class Audio final : public EngineSystem {
public:
    static constexpr int kChannels = 32;  // voices of all sounds together

    Audio() = default;
    ~Audio() override;

    // The current runtime's audio (made on first use, closed).
    static Audio& Get();

    // -- the device
    // Opens the mixer; false (and a log line) when no device can be opened.
    bool Open(const AudioOptions& options);
    bool isOpen() const { return _open; }
    // Stops everything, frees the sounds, writes the capture file if any; false when that
    // file could not be written.
    bool Close();

    // -- the sounds
    // Takes the bank's sounds and music from WAVs in `folder`. Every file must exist (and
    // decode, when the mixer is open): otherwise DataError naming the file. Replaces what
    // was loaded before.
    void Load(const SoundBank& bank, const std::filesystem::path& folder);
    bool HasSound(std::string_view name) const {
        return _soundIndex.find(name) != _soundIndex.end();
    }
    bool HasMusic(std::string_view name) const {
        return _musicIndex.find(name) != _musicIndex.end();
    }

    // -- playing
    // Plays the next variant of the sound; false when silent, unknown, or at its voice limit.
    bool Play(std::string_view name);
    // Loops the track (replacing the one playing); false when silent or unknown.
    bool PlayMusic(std::string_view name);
    void StopMusic();
    const std::string& musicPlaying() const { return _music; }

    // -- volumes, 0..1 (kept while closed and applied when opened)
    void SetGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return _groupVolume[int(group)]; }

    // -- what plays (tests, statistics)
    int voicesPlaying(std::string_view name) const;
    // The mixer volume (0..128) a sounding voice of this sound plays at; -1 when none sounds.
    int voiceVolume(std::string_view name) const;
    int musicVolume() const;  // 0..128

private:
    struct LoadedSound {
        SoundDefinition definition;
        std::vector<Mix_Chunk*> chunks;
        std::size_t nextVariant = 0;
    };
    struct LoadedMusic {
        MusicDefinition definition;
        Mix_Music* music = nullptr;
    };

    void FreeSounds();
    int MixerVolume(const LoadedSound& s) const;
    void ApplyMusicVolume();
    static void CaptureMix(void* self, unsigned char* stream, int length);

    bool _open = false;
    bool _startedSubsystem = false;
    std::vector<LoadedSound> _sounds;
    // Names are looked up without making a string (a Play in a steady frame allocates nothing).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
    NameIndex _soundIndex;
    std::vector<LoadedMusic> _tracks;
    NameIndex _musicIndex;
    std::array<int, kChannels> _channelSound{};  // which sound each channel last played
    std::array<float, kAudioGroupCount> _groupVolume{1.0f, 1.0f};
    std::string _music;  // the track playing; empty for none
    float _musicTrackVolume = 1.0f;

    // Capture: filled on the mixer's thread, written when the mixer closes.
    std::filesystem::path _captureFile;
    std::mutex _captureMutex;
    std::vector<unsigned char> _captured;
    int _captureRate = 0;
    int _captureChannels = 0;
};

}  // namespace engine
