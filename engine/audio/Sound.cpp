/*
 * Forwards static calls to the current runtime's Audio, dropping them, along with their results,
 * when no mixer is open.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Null without a runtime, without an Audio in it, or while that Audio is closed.
Audio* OpenAudio() {
    if (!Runtime::HasCurrent()) return nullptr;
    Audio* audio = Runtime::Current().FindSystem<Audio>();
    return audio && audio->isOpen() ? audio : nullptr;
}
}  // namespace

void Sound::Play(std::string_view name) {
    if (Audio* audio = OpenAudio()) audio->Play(name);
}

void Sound::PlayMusic(std::string_view name) {
    if (Audio* audio = OpenAudio()) audio->PlayMusic(name);
}

void Sound::StopMusic() {
    if (Audio* audio = OpenAudio()) audio->StopMusic();
}

}  // namespace engine
