// Assets: the assets folder and everything loaded from it, each file loaded once and cached.
//
// The folder is the program's --assets option (SetRoot), else $STORMLANE_ASSETS, else ./assets.
// Assets are named by paths under it without the ".json": "templates/Orc" is
// assets/templates/Orc.json, "levels/01" is assets/levels/01.json. Data may also write the short
// form "kind:name", which stands for "kinds/name" ("template:Orc", "level:01",
// "resource:ThemeAsia/Ground/Asia_1"). A path that would leave the folder ("..", absolute
// paths) is bad data.
//
// Loading validates the whole file and everything it refers to before returning; bad data
// throws DataError and leaves the cache as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"

namespace engine {

class Assets {
public:
    // -- the folder
    static const std::filesystem::path& Root();
    // Sets the folder and forgets everything loaded from the previous one.
    static void SetRoot(const std::filesystem::path& root);
    // $STORMLANE_ASSETS when set, else ./assets.
    static std::filesystem::path DefaultRoot();
    // Forgets every loaded asset (the next load reads the files again).
    static void ClearCache();
    // Bumped by SetRoot and ClearCache, so caches kept elsewhere (layers) know to reload.
    static unsigned generation();

    // -- paths
    // Turns a reference written in data into an asset path ("template:Orc" -> "templates/Orc",
    // "levels/01" stays). False with `problem` set when it is not a path inside the folder.
    static bool NormalizePath(std::string_view text, std::string& path, std::string& problem);
    // False with `problem` set when the relative path `p` would leave its folder (absolute,
    // "..", a backslash) or has an empty or "." part; `folder` names the folder in the problem.
    static bool StaysInside(std::string_view p, const std::string& folder, std::string& problem);
    // The file of an asset path: Root()/path.json.
    static std::filesystem::path FileOf(const std::string& assetPath);
    // How messages name a file under the folder: "assets/templates/Orc.json".
    static std::string DisplayName(const std::string& relativeFile);
    static bool Exists(const std::string& assetPath);

    // -- loading (each throws DataError)
    // An object template, ready for Instantiate ("templates/Orc").
    static Prefab LoadTemplate(const std::string& assetPath);
    // A data asset of type T ("levels/01"); the same shared object on every call.
    template <class T>
    static AssetRef<T> Load(const std::string& assetPath);
    // The type-erased form used by asset fields: `field` says which type is expected (its
    // make() builds a fresh one unless the file names its own registered "type").
    static std::shared_ptr<DataAsset> LoadDataAsset(const std::string& assetPath,
                                                    const AssetField& field);
    // A settings file or any other JSON file by its file path under the folder
    // ("settings/layers.json"), not cached.
    static nlohmann::json ReadJson(const std::string& relativeFile);

    // Loads in progress, so a file that refers back to itself (directly or through others) is
    // reported instead of looping: the chain "templates/A -> templates/B -> templates/A" when
    // `assetPath` is being loaded, else an empty string.
    static std::string LoadingChain(const std::string& assetPath);
};

template <class T>
AssetRef<T> Assets::Load(const std::string& assetPath) {
    AssetRef<T> ref;
    AssetField field = FieldVisitor::AssetFieldOf(ref);
    field.set(&ref, LoadDataAsset(assetPath, field));
    return ref;
}

}  // namespace engine
