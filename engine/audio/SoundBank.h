// SoundBank: what the game can play, read from assets/sounds/sounds.json: every sound by name
// with its files (variants of one sound, picked in turn so repetition does not grate), its
// volume group, its voice limit and its volume, and the music tracks by name.
//
//   { "sounds": { "hit_Fireball": { "files": ["hit_Fireball_1", "hit_Fireball_2"],
//                                    "group": "effects", "voices": 4, "volume": 0.7 } },
//     "music":  { "music_Asia":   { "file": "music_Asia", "volume": 0.6 } } }
//
// File names are WAVs in the sound folder (made from the recipes at build time), without
// ".wav". Bad data throws DataError with the file, the JSON path and what was expected.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class AudioGroup { Music, Effects };
inline constexpr int kAudioGroupCount = 2;

struct SoundDefinition {
    std::string name;
    std::vector<std::string> files;  // variants; at least one
    AudioGroup group = AudioGroup::Effects;
    int voices = 4;       // at most this many play at once; more are dropped
    float volume = 1.0f;  // 0..1, times the group's volume
};

struct MusicDefinition {
    std::string name;
    std::string file;
    float volume = 1.0f;
};

struct SoundBank {
    std::vector<SoundDefinition> sounds;
    std::vector<MusicDefinition> music;

    // Reads the bank; `displayName` names the file in errors.
    static SoundBank Load(const std::filesystem::path& file, const std::string& displayName);
    // assets/sounds/sounds.json in the assets folder.
    static std::filesystem::path DefaultPath();
    const SoundDefinition* FindSound(const std::string& name) const;
    const MusicDefinition* FindMusic(const std::string& name) const;
};

}  // namespace engine
