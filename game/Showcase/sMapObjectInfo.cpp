/*
 * Records an object's placement together with the resource name cut from its scene name.
 */
#include "game/Showcase/sMapObjectInfo.h"

#include <vector>

namespace {

std::vector<std::string> SplitAtParenthesesAndSpaces(const std::string& n) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : n) {
        if (c == '(' || c == ' ') {
            // Adjacent separators, as in "Tall (2)", add no empty piece.
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

sMapObjectInfo::sMapObjectInfo(const std::string& n, const glm::vec3& p, const glm::vec3& r)
    : pos(p), rot(r) {
    const std::vector<std::string> pieces = SplitAtParenthesesAndSpaces(n);
    // "Tall (2)" gives "Tall" and "2)", so "Tall" is kept; "Old Tree" likewise becomes "Old".
    objName = pieces.size() >= 2 ? pieces.front() : n;
}
