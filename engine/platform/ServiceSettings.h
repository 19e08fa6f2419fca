// ServiceSettings: the identifiers of the analytics and social-network services, read from
// assets/settings/services.json so that no key lives in the code.
//
//   { "analytics": { "gameKey": "...", "secretKey": "..." },
//     "social":    { "appId": "...", "clientToken": "..." } }
//
// A missing file or bad data is reported in the log (file, JSON path, what was expected) and
// leaves every value empty: the services then stay uninitialised, which the game handles as
// an SDK that failed to start. The secret values (secretKey, clientToken) must never be
// logged or recorded; only whether they are set.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct ServiceSettings {
    std::string gameKey;      // analytics: the game's public key
    std::string secretKey;    // analytics: secret
    std::string appId;        // social network: the application id
    std::string clientToken;  // social network: secret

    // Reads `file`; returns false (values empty, error logged) on a missing file or bad data.
    bool Load(const std::filesystem::path& file);
    // settings/services.json in the assets folder (Assets::Root).
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
