// LayerTrees: where the physics world looks for trigger pairs and for triggers in queries.
// Every collider in the world has a leaf (its world box) in one of 64 bounding-volume trees
// (Bullet's btDbvt): one tree of solids and one of triggers per layer. Trigger pairs come from
// colliding two trees, which descends only where both have boxes: a trigger layer that sees
// a layer of one collider (the mobs' detection spheres and the hero) costs about the depth
// of its tree, wherever the dense side is, and layers the matrix rules out are never visited.
//
// Each of those is two trees again: colliders on a body, and colliders without one (the
// track's and the level's static boxes). A trigger pair needs a body on one side at least,
// so two trees of colliders without bodies are never walked against each other: a segment
// with thousands of static trigger boxes in one place costs its tree's depth, not their
// pairs (2,000 such boxes made two million rejected pairs a step).
//
// Leaves hold their collider's slot. Boxes are kept a little larger than the shapes
// (kMargin), so a collider that moves a little costs no tree update: a mob walking at 2 to 4
// units a second leaves its box every 3 to 6 steps (with 0.1, a third of all placements
// refitted a leaf at horde-ring-1000 and the frame took 7 % longer).
#pragma once

#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine {

class LayerTrees {
public:
    struct Leaf {
        btDbvtNode* node = nullptr;
        int layer = -1;
        bool trigger = false;
        bool onBody = false;
    };

    LayerTrees();
    LayerTrees(const LayerTrees&) = delete;
    LayerTrees& operator=(const LayerTrees&) = delete;

    // Puts the collider `slot`'s box in the tree of its layer and kind (inserting, moving or
    // refitting the leaf).
    void Place(Leaf& leaf, int slot, int layer, bool trigger, bool onBody, const btVector3& min,
               const btVector3& max);
    void Remove(Leaf& leaf);

    // Layers that hold at least one trigger / one solid.
    uint32_t triggerLayers() const { return _triggerLayers; }
    uint32_t solidLayers() const { return _solidLayers; }

    // f(slotA, slotB) for every pair of a trigger box on `triggerLayer` and a box of the
    // other layer's triggers or solids that overlap, one of the two on a body at least. With
    // the triggers of one layer, each pair comes once.
    template <class F>
    void ForEachPair(int triggerLayer, int otherLayer, bool otherTriggers, F&& f);
    // f(slot) for every box of the layers in `layers` (triggers or solids) that overlaps the
    // box [min, max].
    template <class F>
    void ForEachInBox(uint32_t layers, bool triggers, const btVector3& min, const btVector3& max,
                      F&& f);
    // f(slot) for every box of those layers that the segment from -> to crosses.
    template <class F>
    void ForEachOnRay(uint32_t layers, bool triggers, const btVector3& from, const btVector3& to,
                      F&& f);

private:
    static constexpr float kMargin = 0.25f;
    static constexpr int kPairStackCapacity = 8 * btDbvt::DOUBLE_STACKSIZE;  // 1024 entries
    btDbvt& Tree(int layer, bool trigger, bool onBody) {
        return _trees[layer][trigger ? 1 : 0][onBody ? 1 : 0];
    }
    static int SlotOf(const btDbvtNode* n) { return int(reinterpret_cast<intptr_t>(n->data)); }
    // Hands each leaf a walk reaches to f(slot).
    template <class F>
    struct LeafPolicy : btDbvt::ICollide {
        F& f;
        explicit LeafPolicy(F& fn) : f(fn) {}
        void Process(const btDbvtNode* n) override { f(SlotOf(n)); }
    };
    void Count(int layer, bool trigger, int change);

    btDbvt _trees[32][2][2];  // [layer][trigger][on a body]
    int _counts[32][2] = {};
    uint32_t _triggerLayers = 0, _solidLayers = 0;
    btNodeStack _stack;  // for box and ray walks, kept so that they allocate nothing
};

template <class F>
void LayerTrees::ForEachPair(int triggerLayer, int otherLayer, bool otherTriggers, F&& f) {
    struct Policy : btDbvt::ICollide {
        F& f;
        explicit Policy(F& fn) : f(fn) {}
        void Process(const btDbvtNode* a, const btDbvtNode* b) override { f(SlotOf(a), SlotOf(b)); }
    } policy(f);
    const auto walk = [&](bool aOnBody, bool bOnBody) {
        btDbvt& a = Tree(triggerLayer, true, aOnBody);
        btDbvt& b = Tree(otherLayer, otherTriggers, bOnBody);
        a.collideTTpersistentStack(a.m_root, b.m_root, policy);
    };
    walk(true, true);
    walk(true, false);
    // One layer's triggers: the pairs of a trigger on a body and one without came just now.
    if (!(otherTriggers && otherLayer == triggerLayer)) walk(false, true);
}

template <class F>
void LayerTrees::ForEachInBox(uint32_t layers, bool triggers, const btVector3& min,
                              const btVector3& max, F&& f) {
    LeafPolicy<F> policy(f);
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    layers &= triggers ? _triggerLayers : _solidLayers;
    for (int layer = 0; layers; ++layer, layers >>= 1) {
        if (!(layers & 1u)) continue;
        for (btDbvt& tree : _trees[layer][triggers ? 1 : 0])
            tree.collideTVNoStackAlloc(tree.m_root, box, _stack, policy);
    }
}

template <class F>
void LayerTrees::ForEachOnRay(uint32_t layers, bool triggers, const btVector3& from,
                              const btVector3& to, F&& f) {
    LeafPolicy<F> policy(f);
    btVector3 direction = to - from;
    const btScalar length = direction.length();
    if (length <= 0.0f) return;
    direction /= length;
    const btVector3 inverse(direction[0] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[0],
                            direction[1] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[1],
                            direction[2] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[2]);
    unsigned signs[3] = {inverse[0] < 0.0f, inverse[1] < 0.0f, inverse[2] < 0.0f};
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    layers &= triggers ? _triggerLayers : _solidLayers;
    for (int layer = 0; layers; ++layer, layers >>= 1) {
        if (!(layers & 1u)) continue;
        for (btDbvt& tree : _trees[layer][triggers ? 1 : 0])
            tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, zero, zero, _stack,
                                 policy);
    }
}

}  // namespace engine
