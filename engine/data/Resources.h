// Resources: object templates under assets/resources/, loaded by resource path as scripts do
// ("ThemeAsia/Ground/Asia_1" is assets/resources/ThemeAsia/Ground/Asia_1.json). Cached by Assets.
#pragma once

#include <string>

#include "engine/data/Fields.h"

namespace engine {

class Resources {
public:
    // Resources::Load("ThemeAsia/Ground/Asia_1") loads
    // assets/resources/ThemeAsia/Ground/Asia_1.json. A path with no file gives an empty Prefab
    // (logged); a file with bad data throws DataError.
    static Prefab Load(const std::string& resourcePath);
};

}  // namespace engine
