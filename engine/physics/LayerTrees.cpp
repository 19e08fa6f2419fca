#include "engine/physics/LayerTrees.h"

namespace engine {

LayerTrees::LayerTrees() {
    // Pair searches walk with the trigger tree's own stack, box and ray walks with _stack;
    // Bullet sizes them to DOUBLE_STACKSIZE entries at their first walk and doubles a pair
    // search's stack whenever the walk goes deeper. Made now, rather than in the first step in
    // which a layer's triggers meet anything, with capacity for trees some hundreds deep: a pool
    // of triggers parked at one place makes a chain as deep as the pool (300 parked shots make
    // one 283 deep, whose walk needs 512 entries).
    for (auto& trees : _trees)
        for (btDbvt& tree : trees[1]) tree.m_stkStack.reserve(kPairStackCapacity);
    _stack.reserve(btDbvt::DOUBLE_STACKSIZE);
}

void LayerTrees::Place(Leaf& leaf, int slot, int layer, bool trigger, bool onBody,
                       const btVector3& min, const btVector3& max) {
    btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    if (leaf.node && (leaf.layer != layer || leaf.trigger != trigger || leaf.onBody != onBody))
        Remove(leaf);
    btDbvt& tree = Tree(layer, trigger, onBody);
    if (!leaf.node) {
        box.Expand(btVector3(kMargin, kMargin, kMargin));
        leaf.node = tree.insert(box, reinterpret_cast<void*>(intptr_t(slot)));
        leaf.layer = layer;
        leaf.trigger = trigger;
        leaf.onBody = onBody;
        Count(layer, trigger, +1);
        return;
    }
    tree.update(leaf.node, box, kMargin);  // refits only when the box left it
}

void LayerTrees::Remove(Leaf& leaf) {
    if (!leaf.node) return;
    Tree(leaf.layer, leaf.trigger, leaf.onBody).remove(leaf.node);
    Count(leaf.layer, leaf.trigger, -1);
    leaf = Leaf{};
}

void LayerTrees::Count(int layer, bool trigger, int change) {
    int& n = _counts[layer][trigger ? 1 : 0];
    n += change;
    uint32_t& layers = trigger ? _triggerLayers : _solidLayers;
    if (n > 0)
        layers |= 1u << layer;
    else
        layers &= ~(1u << layer);
}

}  // namespace engine
