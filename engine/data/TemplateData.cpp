/*
 * Lists the indexes of the nodes that have no parent, in stored order.
 */
#include "engine/data/TemplateData.h"

namespace engine {

std::vector<int> TemplateData::topNodes() const {
    std::vector<int> top;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0) top.push_back(int(i));
    return top;
}

}  // namespace engine
