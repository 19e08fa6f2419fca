// JsonSceneSource: scenes from assets/scenes/. The build list assets/scenes/build.json names the
// scenes in build-index order ({ "scenes": ["Level1", "Empty"] }); a scene file
// assets/scenes/<Name>.json lists its objects (format: assets/README.md).
//
//   runtime.SetSceneSource(std::make_unique<JsonSceneSource>());
//   runtime.LoadSceneNow("Level1");
//
// Each scene file is read and checked once, with every template and data asset it refers to,
// before any of its objects is created; later loads reuse it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/TemplateData.h"

namespace engine {

class JsonSceneSource final : public SceneSource {
public:
    // Reads the build list; throws DataError when it is missing or bad.
    JsonSceneSource();

    int SceneCount() const override { return int(_names.size()); }
    std::string SceneNameAt(int buildIndex) const override;
    // Creates the scene's objects (the runtime holds the construction batch). Throws DataError.
    void Populate(const std::string& name) override;

    // Reads and checks a scene and everything it refers to, creating nothing. Throws DataError.
    const TemplateData& Validate(const std::string& name);
    // Checks every scene of the build list.
    void ValidateAll();

    const std::vector<std::string>& names() const { return _names; }

private:
    std::vector<std::string> _names;
    std::map<std::string, std::shared_ptr<const TemplateData>> _scenes;
};

}  // namespace engine
