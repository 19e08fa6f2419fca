/*
 * Serves scenes by name from JSON files. The constructor reads the build list into _names, whose
 * order gives the build indexes; Validate parses a scene file the first time its name is asked for
 * and keeps the result in _scenes. Populate goes through Validate before it creates objects, so a
 * scene with bad data throws while nothing has been made.
 */
#include "engine/data/JsonSceneSource.h"

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TemplateLoader.h"

namespace engine {

namespace {
constexpr const char* kBuildList = "scenes/build.json";

// The name becomes one path segment under scenes/, so separators and dots are refused: "Level1"
// passes, "Level1.json" does not.
bool IsSceneName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '.') return false;
    return true;
}
}  // namespace

JsonSceneSource::JsonSceneSource() {
    const std::string display = Assets::DisplayName(kBuildList);
    nlohmann::json j = Assets::ReadJson(kBuildList);
    if (!j.is_object()) throw DataError(display, "", "expected an object with \"scenes\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "scenes")
            throw DataError(display, DataError::Pointer("", it.key()),
                            "unknown field (the build list has scenes)");
    auto scenes = j.find("scenes");
    if (scenes == j.end()) throw DataError(display, "", "missing field \"scenes\"");
    if (!scenes->is_array())
        throw DataError(display, "/scenes", "expected an array of scene names");
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& s = (*scenes)[i];
        const std::string p = DataError::Pointer("/scenes", i);
        if (!s.is_string() || !IsSceneName(s.get<std::string>()))
            throw DataError(display, p,
                            "expected a scene name (a file name under scenes/, no \".json\")");
        for (const std::string& earlier : _names)
            if (earlier == s.get<std::string>())
                throw DataError(display, p, "scene \"" + earlier + "\" is listed twice");
        // Reached only for a name not yet in the list, so a name has one build index.
        _names.push_back(s.get<std::string>());
    }
}

std::string JsonSceneSource::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return _names[std::size_t(buildIndex)];
}

const TemplateData& JsonSceneSource::Validate(const std::string& name) {
    if (auto it = _scenes.find(name); it != _scenes.end()) return *it->second;
    if (!IsSceneName(name))
        throw DataError(Assets::DisplayName(kBuildList), "", "no scene named \"" + name + "\"");
    const std::string path = "scenes/" + name;
    const std::string display = Assets::DisplayName(path + ".json");
    nlohmann::json j = ReadJsonFile(Assets::FileOf(path), display);
    std::shared_ptr<const TemplateData> data = TemplateLoader::LoadScene(j, path, display);
    // The entry is filled only once LoadScene has returned, so a failed load caches nothing and is
    // tried again on the next call. The map shares ownership of the data, which keeps the returned
    // reference valid.
    return *(_scenes[name] = std::move(data));
}

void JsonSceneSource::ValidateAll() {
    for (const std::string& name : _names) Validate(name);
}

void JsonSceneSource::Populate(const std::string& name) {
    const TemplateData& data = Validate(name);
    CreateObjects(data, nullptr);
}

}  // namespace engine
