// LayerMask: 32-bit sets of object layers for queries (bit n stands for layer n), built from
// the layer names of assets/settings/layers.json (engine/data/Layers.h).
//
//   uint32_t enemies = LayerMask::GetMask("Enemy");          // 1 << 6
//   int player = LayerMask::NameToLayer("Player");           // 8, or -1 for an unknown name
// An unknown name adds no bit to a mask. A layer number of -1 used as a mask (an unknown
// name's number) has all 32 bits set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/Layers.h"

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
    static std::string LayerToName(int layer) { return Layers::LayerToName(layer); }
    template <class... Names>
    static uint32_t GetMask(const Names&... names) {
        return Layers::GetMask({std::string_view(names)...});
    }
    // The mask holding just one layer (0 for a number outside 0..31).
    static constexpr uint32_t Of(int layer) {
        return layer >= 0 && layer < 32 ? (uint32_t(1) << layer) : 0u;
    }
    constexpr bool Contains(int layer) const { return (value & Of(layer)) != 0; }
};

}  // namespace engine
