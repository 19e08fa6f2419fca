// Preferences: the program's stored key-value settings, kept across runs, with defaults when a
// key is absent (like GetInt("LevelID", 0)).
//
// The store is one JSON object in <data folder>/prefs.json (see DataDirectory): ints stay
// integers in the file, floats are numbers with a fraction, strings are strings. Every Set and
// Delete writes the whole file at once, atomically: a temporary file in the same folder is
// written, flushed and synced, then renamed over prefs.json and the folder synced, so a crash
// at any moment leaves either the old file or the new one, never a mix. Save() is then only a
// retry of a write that failed.
//
// A prefs.json that cannot be read or parsed is moved aside (prefs.json.corrupt), reported once
// in the log, and the store starts empty (keptAside() says where it went, for the start screen
// to tell the player). A stored value of the wrong kind for its getter (a string where an int is
// read, an int beyond 32 bits, a number beyond any double such as 1e400, which is read as the
// string of its text), or one its reader finds out of range
// (DiscardDamaged), is damaged: the file is copied aside (prefs.json.damaged), only that key
// is dropped, one warning goes to the log and the getter returns its default. So a damaged
// value is never read as a silent default that the next Set would write over for good.
//
// Errors: Open throws PreferencesError when the folder cannot be created or written (the
// program reports it and stops). A write that fails later (disk full) is logged, keeps the
// value in memory, and makes Set/Save return false.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace engine {

class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Preferences {
public:
    // -- values (the store opens in DataDirectory::Get() on first use unless Open was called)
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Each returns true when the value is safely in the file.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // `key` holds a value its reader cannot use: keep a copy of the file, drop the key, warn
    // once naming the key, the value and `expected` ("a count of levels, 0 or more").
    static void DiscardDamaged(const std::string& key, const std::string& expected);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Writes the store if a previous write failed; true when the file holds every value.
    static bool Save();

    // -- the store
    // Opens the store in `folder` (created if needed), reading prefs.json there. Throws
    // PreferencesError when the folder cannot be created or written.
    static void Open(const std::filesystem::path& folder);
    // A store of `values` (a JSON object) that is never written to a file: a replay runs from
    // the values it was recorded with and leaves every saved file alone. Sets keep the new
    // values in memory and return false.
    static void OpenInMemory(const nlohmann::json& values);
    // Every stored value, as the file holds them (a recording keeps what its run started from).
    static nlohmann::json Values();
    // Forgets the open store (the next use opens DataDirectory::Get()).
    static void Close();
    static std::filesystem::path filePath();
    // Where the open store's prefs.json was moved because it could not be read, or empty.
    static std::filesystem::path keptAside();

    // For tests of the atomic write: called after the temporary file is complete and synced,
    // before it replaces prefs.json; returning false stops there, as a crash would.
    using BeforeReplaceHook = engine::BeforeReplaceHook;
    static void SetBeforeReplaceHook(BeforeReplaceHook hook);
};

}  // namespace engine
