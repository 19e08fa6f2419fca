/*
 * Turns a resource path into a prefab: the path is normalized, put under resources/ and looked up
 * first, so a malformed or missing one is logged and gives an empty Prefab.
 */
#include "engine/data/Resources.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace engine {

Prefab Resources::Load(const std::string& resourcePath) {
    std::string path, problem;
    if (!Assets::NormalizePath(resourcePath, path, problem)) {
        Log::Error("Resources.Load: " + problem);
        return Prefab{};
    }
    path = "resources/" + path;
    if (!Assets::Exists(path)) {
        Log::Warning("Resources.Load: no resource \"" + resourcePath + "\" (" +
                     Assets::DisplayName(path + ".json") + " not found)");
        return Prefab{};
    }
    return Assets::LoadTemplate(path);
}

}  // namespace engine
