// Writes 16-bit PCM samples (interleaved, the machine's byte order, which is little-endian on
// every platform the game builds for) as a WAV file, for the capture of the mixer's output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// False with `error` set when the file cannot be written; the file is then left as it was
// (written to a temporary file and renamed, as WriteFileAtomically does).
bool WriteWav16(const std::filesystem::path& file, const std::vector<unsigned char>& samples,
                int rate, int channels, std::string& error);

}  // namespace engine
