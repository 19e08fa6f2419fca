/*
 * Keeps a process-wide set of key-value settings in one JSON object and mirrors each change to a
 * file in the data folder. Every public call except opening, closing and setting the hook goes
 * through a lazy opener, so the first use loads the file. Getters look a key up and check its type
 * and range; a misfit is copied aside, dropped and replaced by the caller's default. Setters
 * change memory first and then rewrite the whole file, so memory can be ahead of the disk, which a
 * dirty flag remembers for a later retry. Nothing here locks the shared store.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "prefs.json";
// OpenIn deletes entries of the data folder whose names start with this.
constexpr const char* kTemporaryPrefix = "prefs.json.tmp-";

// All the state of one opened store. Opening and closing replace it whole, so no flag or value of
// an earlier store leaks into the next.
struct Store {
    bool open = false;
    fs::path folder;
    json values = json::object();
    bool writable = true;  // false when a corrupt file could not be moved aside
    bool dirty = false;    // a write failed; the file is behind the values
    // Limits a run of failed writes to one log line; the next successful write rearms it.
    bool reportedFailure = false;
    fs::path keptAside;  // where an unreadable prefs.json went
};

Store& S() {
    static Store store;
    return store;
}

// Lives outside Store, so it stays set when the store is closed or reopened.
Preferences::BeforeReplaceHook g_beforeReplace = nullptr;

std::string ErrnoText() {
    return std::strerror(errno);
}

// The whole store in its file form: one key per line, sorted, ints as integers.
std::string Serialise(const json& values) {
    return values.dump(2) + "\n";
}

// Returns true only when the file now matches the values. A store that isn't writable is marked
// dirty and refused before the disk is touched, so Save keeps returning false for it.
bool Write() {
    Store& s = S();
    if (!s.writable) {
        s.dirty = true;
        return false;
    }
    std::string error;
    if (WriteFileAtomically(s.folder / kFileName, Serialise(s.values), error, g_beforeReplace)) {
        s.dirty = false;
        s.reportedFailure = false;
        return true;
    }
    s.dirty = true;
    if (!s.reportedFailure) {
        s.reportedFailure = true;
        Log::Error("preferences not saved: " + error);
    }
    return false;
}

// A name beside `file` not yet taken: prefs.json.corrupt, prefs.json.corrupt.1, ...
fs::path NameAside(const fs::path& file, const std::string& suffix) {
    std::error_code ec;
    fs::path name = file.string() + suffix;
    // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
    for (int n = 1; fs::exists(fs::symlink_status(name, ec)) && n < 1000; ++n)
        name = file.string() + suffix + "." + std::to_string(n);
    return name;
}

// Moves an unreadable file aside under a name not yet taken.
bool MoveAside(const fs::path& file, fs::path& movedTo) {
    movedTo = NameAside(file, ".corrupt");
    return ::rename(file.c_str(), movedTo.c_str()) == 0;
}

// Fills the values from the file. A missing file is no problem and leaves the store empty and
// writable; every other failure sets a problem text and falls through to moving the file aside.
void Load(Store& s) {
    const fs::path file = s.folder / kFileName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return;
    std::string problem;
    std::ifstream in(file, std::ios::binary);
    // Tested before the stream, because opening a folder for reading can succeed on some
    // platforms.
    if (fs::is_directory(file, ec)) {
        problem = "it is a folder";
    } else if (!in) {
        problem = ErrnoText();
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        try {
            json j = ParseJsonTextKeepingHugeNumbers(text.str(), file.string());
            if (j.is_object()) {
                s.values = std::move(j);
                return;
            }
            problem = "it does not hold a JSON object";
        } catch (const DataError& e) {
            problem = e.location().empty() ? e.problem() : e.location() + ": " + e.problem();
        }
    }
    fs::path movedTo;
    if (MoveAside(file, movedTo)) {
        s.keptAside = movedTo;
        Log::Warning("preferences file " + file.string() + " could not be read (" + problem +
                     "); kept as " + movedTo.string() + ", starting with no stored values");
    } else {
        // The unreadable file is still in place, so writing is switched off to keep the next Set
        // from replacing it.
        s.writable = false;
        Log::Error("preferences file " + file.string() + " could not be read (" + problem +
                   ") nor moved aside (" + ErrnoText() +
                   "); starting with no stored values and not writing over it");
    }
}

// Builds the new store in a local and installs it last, so a throw leaves the current store as it
// was.
void OpenIn(const fs::path& folder) {
    Store fresh;
    fresh.folder = folder;
    std::string error;
    if (!DataDirectory::Ensure(folder, error))
        throw PreferencesError("cannot store preferences: " + error);
    if (::access(folder.c_str(), W_OK) != 0)
        throw PreferencesError("cannot store preferences in " + folder.string() + ": " +
                               ErrnoText());
    // Temporary files left by a write that never finished: the old file is still complete.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind(kTemporaryPrefix, 0) == 0)
            fs::remove(entry.path(), ec);
    Load(fresh);
    fresh.open = true;
    S() = std::move(fresh);
}

// Gives the open store, opening the default folder on first use. After a failure the store is
// marked open all the same, so later calls neither retry nor log again.
Store& Opened() {
    Store& s = S();
    if (!s.open) {
        try {
            OpenIn(DataDirectory::Get());
        } catch (const PreferencesError& e) {
            // Played on without a store: values live in memory for this run.
            Log::Error(e.what());
            s.open = true;
            s.writable = false;
            s.folder = DataDirectory::Get();
        }
    }
    return S();
}

// The pointer leads into the store and dies when its key is erased, so getters must not touch it
// after DiscardDamaged.
const json* Find(const std::string& key) {
    Store& s = Opened();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

// The float as a JSON number that prints with the fewest digits that read back as the float
// (0.1f is written 0.1, not 0.10000000149011612).
json FloatValue(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return json(double(value));
    *end = '\0';
#else
    // The web build's C++ library has no floating-point to_chars: the fewest significant digits
    // that read back as the float (the same number, so the same JSON).
    for (int digits = 1; digits <= 9; ++digits) {
        // Tries 1 digit, then 2, and so on: 0.1f stops at "0.1", while 1.0f/3 needs 8 digits,
        // "0.33333334". Nine digits are enough for any finite float.
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
#endif
    double d = std::strtod(text, nullptr);
    return json(d);
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    // Unsigned is asked first because is_number_integer is also true for unsigned values. A stored
    // 3000000000 is unsigned and above 2147483647, so it fails; 2.0 is a floating-point number and
    // fails too.
    const bool fits = v->is_number_unsigned()  ? v->get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
                      : v->is_number_integer() ? v->get<std::int64_t>() >= INT32_MIN &&
                                                     v->get<std::int64_t>() <= INT32_MAX
                                               : false;
    if (!fits) {
        DiscardDamaged(key, "a whole number from -2147483648 to 2147483647");
        return defaultValue;
    }
    return int(v->get<std::int64_t>());
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    // Whole numbers pass, so a stored 3 reads as 3.0f, while 1e39 exceeds FLT_MAX and is damaged.
    // The negated comparison rejects NaN as well.
    if (!v->is_number() || !(std::abs(v->get<double>()) <= double(FLT_MAX))) {
        DiscardDamaged(key, "a number");
        return defaultValue;
    }
    return float(v->get<double>());
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_string()) {
        DiscardDamaged(key, "a string");
        return defaultValue;
    }
    return v->get<std::string>();
}

// An absent key is a no-op. The copy comes from the file on disk and must be made before Write
// replaces that file; if it fails, the key is dropped anyway.
void Preferences::DiscardDamaged(const std::string& key, const std::string& expected) {
    Store& s = Opened();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    // The player's value survives in the copy, for them or for support to restore by hand.
    const fs::path file = s.folder / kFileName;
    const fs::path copy = NameAside(file, ".damaged");
    // Copied whole or not at all: on a full disk no empty copy is left to pass for one.
    std::string error = "the store has no file it may write";
    bool copied = false;
    if (s.writable) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        copied = in && WriteFileAtomically(copy, content.str(), error);
        if (!in) error = "cannot read " + file.string() + ": " + ErrnoText();
    }
    // Taken before the erase, which invalidates the iterator.
    const std::string found = it->dump();
    s.values.erase(it);
    Write();
    Log::Warning("preferences file " + file.string() + ": \"" + key + "\" holds " + found +
                 ", expected " + expected + "; " +
                 (copied ? "the file is kept as " + copy.string() + ", "
                         : "no copy could be kept (" + error + "), ") +
                 "the value dropped and play goes on without it");
}

bool Preferences::SetInt(const std::string& key, int value) {
    // Adds the key or replaces its old value, whatever type that had.
    Opened().values[key] = value;
    return Write();
}

bool Preferences::SetFloat(const std::string& key, float value) {
    Opened().values[key] = FloatValue(value);
    return Write();
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    Opened().values[key] = value;
    return Write();
}

bool Preferences::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

bool Preferences::DeleteKey(const std::string& key) {
    Store& s = Opened();
    // Nothing changed, so nothing is written; the result tells whether the file was already up to
    // date.
    if (s.values.erase(key) == 0) return !s.dirty;
    return Write();
}

bool Preferences::DeleteAll() {
    Opened().values = json::object();
    return Write();
}

bool Preferences::Save() {
    Store& s = Opened();
    return s.dirty ? Write() : true;
}

void Preferences::Open(const fs::path& folder) {
    OpenIn(folder);
}

// The folder stays empty and writing is off, so Write refuses before reaching any path. Anything
// but an object gives an empty store.
void Preferences::OpenInMemory(const json& values) {
    Store s;
    s.open = true;
    s.writable = false;
    s.values = values.is_object() ? values : json::object();
    S() = std::move(s);
}

json Preferences::Values() {
    return Opened().values;
}

// Writes nothing: values whose last write failed are lost unless Save succeeded first.
void Preferences::Close() {
    S() = Store{};
}

fs::path Preferences::keptAside() {
    return Opened().keptAside;
}

// For an in-memory store this is the bare file name, as its folder is empty.
fs::path Preferences::filePath() {
    return Opened().folder / kFileName;
}

void Preferences::SetBeforeReplaceHook(BeforeReplaceHook hook) {
    g_beforeReplace = hook;
}

}  // namespace engine
