/*
 * Plays the sounds and music of a sound bank through SDL_mixer and can record the mix to a WAV
 * file. Open starts the device; Load then fills the sound and track lists, with the name indexes
 * that Play and PlayMusic look up. Without a device Load keeps just the definitions, so it has to
 * follow Open for anything to be heard. _channelSound links each mixer channel to the sound it
 * last played, which is how voices are counted and their volume is changed. Close stops playback,
 * frees the lists and writes the recording.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AlsaMessages.h"
#include "engine/audio/SoundFormat.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataError.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
// Counted in sample frames: 1024 at 44100 Hz is about 23 ms of sound per mixing pass.
constexpr int kChunkSamples = 1024;

// True when SDL reads `file` as a WAV it can play; SDL's error says why not.
bool CheckedWav(const std::filesystem::path& file) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &samples, &bytes)) return false;
    // The samples were decoded just to prove the file reads; Mix_LoadMUS opens it again for
    // playing.
    SDL_FreeWAV(samples);
    return true;
}

// Scales 0 to 1 onto the mixer's 0 to 128, rounded: a group at 0.5 and a sound at 0.8 give 0.4,
// then 51.2, then 51.
int ToMixer(float volume) {
    return std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
}  // namespace

Audio& Audio::Get() {
    return Runtime::Current().System<Audio>();
}

Audio::~Audio() {
    Close();
}

bool Audio::Open(const AudioOptions& options) {
    if (_open) return true;
    // SDL picks its driver when the audio subsystem starts, so the hint has to be set before that.
    if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    SilenceAlsaMessages();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
            return false;
        }
        // Remembered so that Close, or a failed open below, shuts the subsystem down only if it
        // was started here.
        _startedSubsystem = true;
    }
    // The final 0 allows no change of format: SDL converts for the device, and the mix stays
    // 16-bit stereo, as WriteWav16 needs for the capture.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkSamples, nullptr, 0) != 0) {
        Log::Info(std::string("audio: no sound device (") + Mix_GetError() + ")");
        if (_startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _startedSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _channelSound.fill(-1);
    _open = true;
    _captureFile = options.captureFile;
    if (!_captureFile.empty()) {
        Uint16 format = 0;
        Mix_QuerySpec(&_captureRate, &format, &_captureChannels);
        _captured.clear();
        Mix_SetPostMix(&Audio::CaptureMix, this);
    }
    ApplyMusicVolume();
    return true;
}

// Runs on SDL's audio thread after each mixing pass, hence the lock around the growing buffer.
void Audio::CaptureMix(void* self, unsigned char* stream, int length) {
    auto* audio = static_cast<Audio*>(self);
    std::lock_guard<std::mutex> lock(audio->_captureMutex);
    audio->_captured.insert(audio->_captured.end(), stream, stream + length);
}

// Can be called again, or without a device: the lists are emptied either way. False means only
// that the capture file could not be written.
bool Audio::Close() {
    bool ok = true;
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Unhooked before _captured is read below, so the audio thread no longer appends to it.
        Mix_SetPostMix(nullptr, nullptr);
        // Chunks and music have to be freed while the mixer is still open.
        FreeSounds();
        Mix_CloseAudio();
        if (_startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _startedSubsystem = false;
        _open = false;
        if (!_captureFile.empty()) {
            std::string error;
            ok = WriteWav16(_captureFile, _captured, _captureRate, _captureChannels, error);
            if (!ok) Log::Error("audio capture: " + error);
            _captured.clear();
            _captureFile.clear();
        }
    }
    FreeSounds();
    _music.clear();
    return ok;
}

// The lists own the mixer's chunks and music. The indexes hold positions in those lists, so they
// are cleared together.
void Audio::FreeSounds() {
    for (LoadedSound& s : _sounds)
        for (Mix_Chunk* c : s.chunks) Mix_FreeChunk(c);
    for (LoadedMusic& m : _tracks)
        if (m.music) Mix_FreeMusic(m.music);
    _sounds.clear();
    _soundIndex.clear();
    _tracks.clear();
    _musicIndex.clear();
}

// Replaces the whole bank. The old one is gone before the new files are looked for, so after a
// DataError the bank is empty.
void Audio::Load(const SoundBank& bank, const std::filesystem::path& folder) {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        _music.clear();
    }
    FreeSounds();
    auto pathOf = [&](const std::string& file) {
        std::filesystem::path p = folder / (file + kSoundFileExtension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec))
            throw DataError(p.string(), "",
                            "sound file not found (the build makes it from "
                            "assets/sounds/recipes.sh; rebuild, or check the sound folder)");
        return p;
    };
    // Every file is found before any is decoded; a file that does not decode frees what was
    // decoded before it (each decoded sound sits in the lists FreeSounds empties).
    for (const SoundDefinition& def : bank.sounds)
        for (const std::string& file : def.files) pathOf(file);
    for (const MusicDefinition& def : bank.music) pathOf(def.file);
    auto refuse = [&](const std::filesystem::path& p) {
        // Copied first, because freeing the sounds could overwrite SDL's error text.
        const std::string why = Mix_GetError();
        FreeSounds();
        throw DataError(p.string(), "", "cannot decode the sound: " + why);
    };
    auto decoded = [&](auto* loaded, const std::filesystem::path& p) {
        if (!loaded) refuse(p);
        return loaded;
    };
    for (const SoundDefinition& def : bank.sounds) {
        _soundIndex[def.name] = _sounds.size();
        LoadedSound& loaded = _sounds.emplace_back(LoadedSound{def, {}, 0});
        // Decoding needs the open device's format. Without one the sound is still listed, and
        // playCounts reports it with zeros.
        if (!_open) continue;
        for (const std::string& file : def.files) {
            const std::filesystem::path p = pathOf(file);
            loaded.chunks.push_back(decoded(Mix_LoadWAV(p.string().c_str()), p));
        }
    }
    for (const MusicDefinition& def : bank.music) {
        _musicIndex[def.name] = _tracks.size();
        LoadedMusic& loaded = _tracks.emplace_back(LoadedMusic{def, nullptr});
        const std::filesystem::path p = pathOf(def.file);
        if (!_open) continue;
        // SDL_mixer's music reader trusts the WAV header (0 channels divides by zero); SDL's
        // own WAV reader checks it, as it does for every sound effect. (Ogg is checked by its
        // decoder.)
        if (kSoundFilesAreWav && !CheckedWav(p)) refuse(p);
        loaded.music = decoded(Mix_LoadMUS(p.string().c_str()), p);
    }
}

int Audio::MixerVolume(const LoadedSound& s) const {
    return ToMixer(_groupVolume[int(s.definition.group)] * s.definition.volume);
}

bool Audio::Play(std::string_view name) {
    if (!_open) return false;
    auto it = _soundIndex.find(name);
    if (it == _soundIndex.end()) {
        Log::Warning("audio: no sound named '" + std::string(name) + "' in the sound bank");
        return false;
    }
    const int index = int(it->second);
    LoadedSound& s = _sounds[it->second];
    // With a limit of 2 and two voices sounding, a third call counts as a drop and leaves the next
    // variant unchanged.
    if (voicesPlaying(name) >= s.definition.voices) {  // dropped: at its limit
        ++s.drops;
        return false;
    }
    Mix_Chunk* chunk = s.chunks[s.nextVariant];
    // -1 asks for the first free channel; nothing already sounding is cut off.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) {  // every channel busy
        ++s.drops;
        return false;
    }
    ++s.plays;
    // Variants take turns: three files play as 0, 1, 2, 0.
    s.nextVariant = (s.nextVariant + 1) % s.chunks.size();
    _channelSound[std::size_t(channel)] = index;
    // A channel keeps the volume of its previous sound, so it is set anew for each play.
    Mix_Volume(channel, MixerVolume(s));
    return true;
}

std::vector<Audio::PlayCount> Audio::playCounts() const {
    std::vector<PlayCount> counts;
    counts.reserve(_sounds.size());
    for (const LoadedSound& s : _sounds) counts.push_back({s.definition.name, s.plays, s.drops});
    return counts;
}

int Audio::voicesPlaying(std::string_view name) const {
    auto it = _soundIndex.find(name);
    if (!_open || it == _soundIndex.end()) return 0;
    int voices = 0;
    // _channelSound is not cleared when a sound ends, so an entry counts only while its channel is
    // playing.
    for (int ch = 0; ch < kChannels; ++ch)
        if (_channelSound[std::size_t(ch)] == int(it->second) && Mix_Playing(ch)) ++voices;
    return voices;
}

int Audio::voiceVolume(std::string_view name) const {
    auto it = _soundIndex.find(name);
    if (!_open || it == _soundIndex.end()) return -1;
    // Reports the first matching voice; passing -1 to Mix_Volume reads the level without changing
    // it.
    for (int ch = 0; ch < kChannels; ++ch)
        if (_channelSound[std::size_t(ch)] == int(it->second) && Mix_Playing(ch))
            return Mix_Volume(ch, -1);
    return -1;
}

bool Audio::PlayMusic(std::string_view name) {
    if (!_open) return false;
    auto it = _musicIndex.find(name);
    if (it == _musicIndex.end()) {
        Log::Warning("audio: no music named '" + std::string(name) + "' in the sound bank");
        return false;
    }
    // Asking for the track already playing lets it run on instead of starting it over.
    if (_music == name && Mix_PlayingMusic()) return true;
    const LoadedMusic& m = _tracks[it->second];
    _musicTrackVolume = m.definition.volume;
    ApplyMusicVolume();
    // Loops without end (-1) after a 400 ms fade-in, which rises to the volume applied just above.
    if (Mix_FadeInMusic(m.music, -1, 400) != 0) return false;
    _music = std::string(name);
    return true;
}

void Audio::StopMusic() {
    if (_open) Mix_HaltMusic();
    _music.clear();
}

void Audio::SetGroupVolume(AudioGroup group, float volume) {
    // Kept even while closed: Open applies the music level, and MixerVolume reads the group's
    // level for each new voice.
    _groupVolume[int(group)] = std::clamp(volume, 0.0f, 1.0f);
    if (!_open) return;
    // Voices already sounding follow at once.
    for (int ch = 0; ch < kChannels; ++ch) {
        const int s = _channelSound[std::size_t(ch)];
        if (s >= 0 && _sounds[std::size_t(s)].definition.group == group && Mix_Playing(ch))
            Mix_Volume(ch, MixerVolume(_sounds[std::size_t(s)]));
    }
    if (group == AudioGroup::Music) ApplyMusicVolume();
}

void Audio::ApplyMusicVolume() {
    if (_open) Mix_VolumeMusic(ToMixer(_groupVolume[int(AudioGroup::Music)] * _musicTrackVolume));
}

int Audio::musicVolume() const {
    return _open ? Mix_VolumeMusic(-1) : 0;
}

}  // namespace engine
