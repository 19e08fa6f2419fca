// Sound: how the game plays its sounds, where its events happen:
//
//   engine::Sound::Play("hit_Fireball");
//   engine::Sound::PlayMusic("music_Asia");
//
// It goes to the current runtime's Audio when that is open and does nothing otherwise
// (headless runs, tests), so a call costs nothing in a silent run.
#pragma once

#include <string_view>

namespace engine {

class Sound {
public:
    static void Play(std::string_view name);
    static void PlayMusic(std::string_view name);
    static void StopMusic();
};

}  // namespace engine
