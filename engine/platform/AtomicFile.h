// WriteFileAtomically: replaces a file so that a crash at any moment leaves either the old
// content or the new one, never a mix: the content goes to a temporary file in the same
// folder, is flushed and synced, then renamed over the target, and the folder is synced so the
// rename itself is on disk.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Called after the temporary file is complete and synced, before it replaces the target;
// returning false stops there, as a crash would (tests of the atomic write use it).
using BeforeReplaceHook = bool (*)(const std::filesystem::path& temporary,
                                   const std::filesystem::path& target);

// False with `error` set ("cannot write /x/prefs.json.tmp-ab12: No space left on device").
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& content,
                         std::string& error, BeforeReplaceHook beforeReplace = nullptr);

}  // namespace engine
