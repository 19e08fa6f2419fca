// BoxCollider: a box of `size` (full edge lengths, local axes) around `center`.
//
//   { "type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 40] }
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // -- data
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size);

    void Fields(FieldVisitor& v) override;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1.0f};  // edge lengths along the local x, y and z axes
};

}  // namespace engine
