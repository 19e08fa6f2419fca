/*
 * Keeps the table of data asset factories by type name.
 */
#include "engine/data/DataAssetRegistry.h"

#include <cassert>
#include <map>

namespace engine {

namespace {
// Built on first use, so registering from a static initialiser works in any order.
std::map<std::string, DataAssetRegistry::Entry, std::less<>>& Table() {
    static std::map<std::string, DataAssetRegistry::Entry, std::less<>> table;
    return table;
}
}  // namespace

void DataAssetRegistry::Register(const char* name, MakeFunction make) {
    auto [it, inserted] = Table().try_emplace(name, Entry{name, make});
    assert(inserted && "two data asset types registered under the same name");
    (void)it;
    (void)inserted;
}

// The transparent comparator looks the view up without building a string.
const DataAssetRegistry::Entry* DataAssetRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
