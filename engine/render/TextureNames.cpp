/*
 * Interns paths: a map leads from path to number, a list from number to path, and the two grow
 * together.
 */
#include "engine/render/TextureNames.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
struct Table {
    std::unordered_map<std::string, uint32_t> ids{{"", 0}};
    // A deque keeps the references Path() returns valid while push_back adds more paths.
    std::deque<std::string> paths{""};
};
Table& Names() {
    static Table t;
    return t;
}
}  // namespace

uint32_t TextureNames::Id(const std::string& path) {
    Table& t = Names();
    auto it = t.ids.find(path);
    if (it != t.ids.end()) return it->second;
    uint32_t id = uint32_t(t.paths.size());
    t.paths.push_back(path);
    t.ids.emplace(path, id);
    return id;
}

const std::string& TextureNames::Path(uint32_t id) {
    Table& t = Names();
    return id < t.paths.size() ? t.paths[id] : t.paths[0];
}

}  // namespace engine
