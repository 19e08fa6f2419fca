/*
 * Fills a ServiceSettings from a JSON file, all or nothing. Load resets the object, parses the
 * file and copies each required string into a local object, which replaces `*this` only once every
 * entry has been found. After a failure every field is therefore empty, which Social::Init takes
 * as not configured.
 */
#include "engine/platform/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"

namespace engine {

std::filesystem::path ServiceSettings::DefaultPath() {
    return Assets::Root() / "settings" / "services.json";
}

bool ServiceSettings::Load(const std::filesystem::path& file) {
    *this = ServiceSettings{};
    const std::string where = file.string();
    nlohmann::json root;
    try {
        root = ReadJsonFile(file, where);
    } catch (const DataError& e) {
        Log::Error(std::string(e.what()) + "; analytics and social stay off");
        return false;
    }
    ServiceSettings read;
    struct Entry {
        const char* section;
        const char* key;
        std::string* value;
    };
    // Each row makes its key required: one missing entry fails the whole load.
    const Entry entries[] = {{"analytics", "gameKey", &read.gameKey},
                             {"analytics", "secretKey", &read.secretKey},
                             {"social", "appId", &read.appId},
                             {"social", "clientToken", &read.clientToken}};
    for (const Entry& e : entries) {
        const std::string path = std::string("/") + e.section + "/" + e.key;
        const nlohmann::json* value = nullptr;
        // Tested from the outside in, because `[]` on a non-const json object inserts a null for
        // an absent key and throws on a string or number.
        if (root.is_object() && root.contains(e.section) && root[e.section].is_object() &&
            root[e.section].contains(e.key))
            value = &root[e.section][e.key];
        if (!value || !value->is_string()) {
            // The value itself is never quoted: it may be a secret.
            Log::Error(where + ": " + path + ": expected a string");
            return false;
        }
        *e.value = value->get<std::string>();
    }
    *this = std::move(read);
    return true;
}

}  // namespace engine
