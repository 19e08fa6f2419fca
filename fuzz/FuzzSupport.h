// What every loader's fuzz target shares: a private copy of the shipped assets folder to load
// from (so a nested template or a data asset an input names resolves as in the game), a way to
// put one input in place as a file, and quiet logs. Bad data must end in a DataError; anything
// else (a crash, a sanitizer report, another exception) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// The copy of the assets, made on first use and set as the assets root.
const std::filesystem::path& Assets();
// Writes the input over `relativeFile` in the copy and forgets every loaded asset, so that the
// next load reads it.
void PutAsset(const std::string& relativeFile, const uint8_t* data, std::size_t size);
// Puts the shipped file back over `relativeFile` in the copy (so that one input does not
// change how the next is read) and forgets every loaded asset.
void RestoreAsset(const std::string& relativeFile);
// Writes the input to `file`.
void PutFile(const std::filesystem::path& file, const uint8_t* data, std::size_t size);

}  // namespace fuzz
