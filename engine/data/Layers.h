// Layers and Tags: the names of the 32 object layers and the list of tags, from
// assets/settings/layers.json:
//
//   { "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", ...32 names],
//     "tags": ["Untagged", "Player", ...] }
//
// An empty name leaves a layer unused. The file is read on first use (and again when the
// assets folder changes); a missing or bad file throws DataError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer (empty for an unused layer or a number outside 0..31).
    static std::string LayerToName(int layer);
    // The mask with the bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Every named layer, "Default, TransparentFX, ..." (for messages).
    static std::string NamesText();
};

class Tags {
public:
    static bool IsDefined(std::string_view tag);
    static const std::vector<std::string>& All();
};

}  // namespace engine
