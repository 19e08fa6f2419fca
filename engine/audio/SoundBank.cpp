/*
 * Turns the bank's JSON into sound and music definitions, checking the data as it goes, so a bank
 * that loads has its ranges and required files settled. Load parses the whole document, rejects
 * unknown sections, then wraps each entry in a short-lived EntryReader that checks the entry's
 * keys first and its fields one by one. The first problem throws DataError, so a caller gets a
 * complete bank or none. Lookups afterwards walk the loaded lists.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads the fields of one bank entry, each checked with its JSON path.
class EntryReader {
public:
    // `keys` lists the keys this kind of entry may hold.
    EntryReader(const std::string& file, const json& entry, std::string path,
                std::initializer_list<std::string_view> keys)
        : _file(file), _entry(entry), _path(std::move(path)) {
        // Must come first: an empty array has no keys to reject and would otherwise pass as an
        // entry with every field missing.
        if (!_entry.is_object()) Fail(_path, "expected an object");
        for (const auto& [key, value] : _entry.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                Fail(DataError::Pointer(_path, key), "unknown key");
    }

    std::string Name(const char* key) const {
        const json* v = Find(key);
        if (!v || !v->is_string() || v->get<std::string>().empty())
            Fail(DataError::Pointer(_path, key), "expected a file name (a string)");
        return Inside(DataError::Pointer(_path, key), v->get<std::string>());
    }
    std::vector<std::string> Names(const char* key) const {
        const json* v = Find(key);
        const std::string at = DataError::Pointer(_path, key);
        // An empty list fails too, which keeps the rule that a sound has at least one variant.
        if (!v || !v->is_array() || v->empty()) Fail(at, "expected a list of file names");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty())
                Fail(DataError::Pointer(at, i), "expected a file name (a string)");
            names.push_back(Inside(DataError::Pointer(at, i), (*v)[i].get<std::string>()));
        }
        return names;
    }
    float Volume(float fallback) const {
        const json* v = Find("volume");
        if (!v) return fallback;
        // Whole numbers 0 and 1 pass as well as fractions; both ends are allowed.
        if (!v->is_number() || v->get<double>() < 0.0 || v->get<double>() > 1.0)
            Fail(DataError::Pointer(_path, "volume"), "expected a number from 0 to 1");
        return v->get<float>();
    }
    int Voices(int fallback) const {
        const json* v = Find("voices");
        if (!v) return fallback;
        // 4.0 is refused because it is not stored as an integer. The range is tested as long long
        // before narrowing: 4294967300 fails here, where an int could have wrapped to 4.
        if (!v->is_number_integer() || v->get<long long>() < 1 || v->get<long long>() > 64)
            Fail(DataError::Pointer(_path, "voices"), "expected a whole number from 1 to 64");
        return v->get<int>();
    }
    AudioGroup Group() const {
        const json* v = Find("group");
        if (!v) return AudioGroup::Effects;
        if (v->is_string() && v->get<std::string>() == "effects") return AudioGroup::Effects;
        if (v->is_string() && v->get<std::string>() == "music") return AudioGroup::Music;
        // A misspelt or non-string group is an error; only a missing one falls back to effects.
        Fail(DataError::Pointer(_path, "group"), "expected \"effects\" or \"music\"");
        return AudioGroup::Effects;
    }

private:
    // A sound's file is named relative to the sound folder and never leaves it.
    std::string Inside(const std::string& at, const std::string& name) const {
        std::string problem;
        if (!Assets::StaysInside(name, "sound", problem)) Fail(at, problem);
        return name;
    }
    // Null means the key is absent. A key written as JSON null gives a non-null pointer, so it
    // fails the type checks instead of taking the default.
    const json* Find(const char* key) const {
        auto it = _entry.find(key);
        return it == _entry.end() ? nullptr : &*it;
    }
    // Since this never returns, callers may dereference the found value right after their check.
    [[noreturn]] void Fail(const std::string& at, const std::string& what) const {
        throw DataError(_file, at, what);
    }

    // Both references must outlive the reader; the path is a copy because callers build it as a
    // temporary.
    const std::string& _file;
    const json& _entry;
    std::string _path;
};

}  // namespace

std::filesystem::path SoundBank::DefaultPath() {
    return Assets::Root() / "sounds" / "sounds.json";
}

SoundBank SoundBank::Load(const std::filesystem::path& file, const std::string& displayName) {
    const json root = ReadJsonFile(file, displayName);
    if (!root.is_object()) throw DataError(displayName, "", "expected an object");
    for (const auto& [key, value] : root.items())
        if (key != "sounds" && key != "music")
            throw DataError(displayName, DataError::Pointer("", key),
                            "unknown key (expected \"sounds\" and \"music\")");
    SoundBank bank;
    auto section = [&](const char* key) -> const json& {
        // Static, because the returned reference is used after the lambda ends; a missing section
        // thus reads as no entries.
        static const json empty = json::object();
        auto it = root.find(key);
        if (it == root.end()) return empty;
        if (!it->is_object())
            throw DataError(displayName, DataError::Pointer("", key), "expected an object");
        return *it;
    };
    // Entries come in key order, not file order, as nlohmann's json sorts object keys.
    for (const auto& [name, entry] : section("sounds").items()) {
        EntryReader r(displayName, entry, DataError::Pointer("/sounds", name),
                      {"files", "group", "voices", "volume"});
        // Braced initialisation runs left to right, so with several bad fields the files are
        // reported first.
        bank.sounds.push_back({name, r.Names("files"), r.Group(), r.Voices(4), r.Volume(1.0f)});
    }
    for (const auto& [name, entry] : section("music").items()) {
        EntryReader r(displayName, entry, DataError::Pointer("/music", name), {"file", "volume"});
        bank.music.push_back({name, r.Name("file"), r.Volume(1.0f)});
    }
    return bank;
}

// The result points into the vector: adding or removing sounds can invalidate it. Null when the
// name is unknown.
const SoundDefinition* SoundBank::FindSound(const std::string& name) const {
    for (const SoundDefinition& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

const MusicDefinition* SoundBank::FindMusic(const std::string& name) const {
    for (const MusicDefinition& m : music)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace engine
