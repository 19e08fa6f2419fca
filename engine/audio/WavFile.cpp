#include "engine/audio/WavFile.h"

#include <cstdint>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {
void Put32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char(uint8_t(v >> shift)));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(char(uint8_t(v)));
    out.push_back(char(uint8_t(v >> 8)));
}
}  // namespace

bool WriteWav16(const std::filesystem::path& file, const std::vector<unsigned char>& samples,
                int rate, int channels, std::string& error) {
    const uint32_t dataBytes = uint32_t(samples.size());
    const uint16_t blockAlign = uint16_t(channels * 2);
    // The RIFF header, a "fmt " chunk for PCM, then the "data" chunk.
    std::string wav;
    wav.reserve(44 + samples.size());
    wav += "RIFF";
    Put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, uint16_t(channels));
    Put32(wav, uint32_t(rate));
    Put32(wav, uint32_t(rate) * blockAlign);
    Put16(wav, blockAlign);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, dataBytes);
    wav.append(reinterpret_cast<const char*>(samples.data()), samples.size());
    // Whole or not at all: a disk that fills up leaves no truncated WAV behind.
    if (WriteFileAtomically(file, wav, error)) return true;
    error = "cannot write the WAV file: " + error;
    return false;
}

}  // namespace engine
