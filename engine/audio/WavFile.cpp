/*
 * Writes a 44-byte WAV header and then the sample bytes unchanged. Numbers go out byte by byte,
 * low byte first, whatever the machine's own order.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>

namespace engine {

namespace {
// 44100 is 0xAC44, so it is written as 44 AC 00 00.
void Put32(std::ofstream& out, uint32_t v) {
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    out.write(reinterpret_cast<const char*>(b), 2);
}
}  // namespace

bool WriteWav16(const std::filesystem::path& file, const std::vector<unsigned char>& samples,
                int rate, int channels, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot write the WAV file";
        return false;
    }
    const uint32_t dataBytes = uint32_t(samples.size());
    const uint16_t blockAlign = uint16_t(channels * 2);
    // The RIFF header, a "fmt " chunk for PCM, then the "data" chunk.
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(rate));
    // Bytes per second: 44100 Hz in stereo is 44100 * 4 = 176400.
    Put32(out, uint32_t(rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size()));
    // Flushed before the check so that a failure in buffered writes shows up here.
    out.flush();
    if (!out) {
        error = file.string() + ": cannot write the WAV file";
        return false;
    }
    return true;
}

}  // namespace engine
