// TemplateLoader: turns the JSON of a template file or a scene file into TemplateData, checking
// everything on the way: object properties, layer and tag names, component types, every field
// of every component (read into a detached instance of its type, so unknown fields, wrong
// shapes and unknown enum names are caught), references between objects, and the templates
// and data assets the file refers to (loaded, and so checked, too). Nothing is created in the
// scene; the first problem throws a DataError naming its file and JSON pointer.
//
// The formats are described in assets/README.md.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/TemplateData.h"

namespace engine {

class TemplateLoader {
public:
    // `path` is the asset path ("templates/Orc"), `file` how messages name the file.
    static std::shared_ptr<TemplateData> LoadTemplate(const nlohmann::json& json,
                                                      const std::string& path,
                                                      const std::string& file);
    static std::shared_ptr<TemplateData> LoadScene(const nlohmann::json& json,
                                                   const std::string& path,
                                                   const std::string& file);

    // Where a reference written on node `holder` leads: a node index and the component type
    // after '#' (empty when none was written). `rootUp` is the layer's (see FieldLayer).
    // Throws DataError(file, pointer, ...) when it leads nowhere.
    struct ReferenceTarget {
        int node = -1;
        std::string type;
    };
    static ReferenceTarget ResolveReference(const TemplateData& data, int holder, int rootUp,
                                            const std::string& text, const std::string& file,
                                            const std::string& pointer);
};

}  // namespace engine
