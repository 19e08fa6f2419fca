// SoundFormat: the file type of the made sounds in the sound folder. Natively they are the WAVs
// sox makes at build time; the web build ships them as Ogg Vorbis (made from those WAVs,
// scripts/web-sounds.sh), a fraction of the download. SDL2_mixer decodes either.
#pragma once

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kSoundFileExtension = ".ogg";
inline constexpr bool kSoundFilesAreWav = false;
#else
inline constexpr const char* kSoundFileExtension = ".wav";
inline constexpr bool kSoundFilesAreWav = true;
#endif

}  // namespace engine
