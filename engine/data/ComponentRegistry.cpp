/*
 * Keeps one name-ordered table of component factories, filled by Register and read by Find and
 * Names.
 */
#include "engine/data/ComponentRegistry.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace engine {

namespace {
// Built on first use: registrations run from static initialisers in any order.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(const char* name, AddFunction add, MakeFunction make) {
    // A duplicate name leaves the first entry in place; the assert reports it in debug builds.
    auto [it, inserted] = Table().try_emplace(name, Entry{name, add, make});
    assert(inserted && "two component types registered under the same name");
    (void)it;
    (void)inserted;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    // Entries are not erased and map nodes do not move, so the pointer stays valid across later
    // registrations.
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

}  // namespace engine
