// LayerMatrix: which layers' colliders meet. Two tables over the 32 object layers:
//   - contacts: which layers' solid colliders touch (push each other). Symmetric.
//   - triggers: which layers a trigger on a layer sees (reports overlaps with). A trigger and
//     a solid pair up when the trigger's layer sees the solid's layer; two triggers pair up
//     when each one's layer sees the other's.
// Pairs the matrix rules out are never formed: not in the broadphase, not in trigger pairs.
// Queries name their layers themselves (a layer mask) and do not read the matrix.
//
// From assets/settings/physics.json (a missing file, or a missing table, means every layer
// meets every layer):
//
//   { "layerMatrix": {
//       "contacts": { "Enemy": ["Default", "Enemy", "Player"] },
//       "triggers": { "EnemyDetector": ["Player"], "AttackRange": ["Enemy"] } } }
//
// A layer named in "contacts" touches only the layers it lists (and only those that allow it
// back, when they are named too); a layer not named touches every layer that allows it. A
// layer named in "triggers" sees only the layers it lists; one not named sees everything.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

struct LayerMatrix {
    std::array<uint32_t, 32> contacts;  // bit b of contacts[a]: layers a and b touch
    std::array<uint32_t, 32> sees;      // bit b of sees[a]: a trigger on a sees layer b

    // Every layer meets every layer.
    static LayerMatrix Everything();
    // The matrix of assets/settings/physics.json (Everything without the file); bad data
    // throws DataError naming the file and the JSON path.
    static LayerMatrix FromSettings();

    bool Touch(int a, int b) const { return (contacts[std::size_t(a)] >> b & 1u) != 0; }
    bool Sees(int triggerLayer, int other) const {
        return (sees[std::size_t(triggerLayer)] >> other & 1u) != 0;
    }
    // Whether a trigger on layer a and a collider on layer b form a pair.
    bool TriggerPairs(int a, int b, bool bIsTrigger) const {
        return Sees(a, b) && (!bIsTrigger || Sees(b, a));
    }
    void SetTouch(int a, int b, bool touch);
    void SetSees(int triggerLayer, int other, bool sees);

    bool operator==(const LayerMatrix&) const = default;
};

}  // namespace engine
