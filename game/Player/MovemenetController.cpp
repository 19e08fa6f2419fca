/*
 * Turns a drag into steps of the hero's steering target: a press stores a ground point, and each
 * drag step sends the difference to a new one.
 */
#include "game/Player/MovemenetController.h"

#include "engine/physics/Ray.h"
#include "engine/view/Camera.h"
#include "game/Player/PlayerController.h"
#include "game/Toolkit/Extentions/Rays/RayExtentions.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

using Orvel::Extentions::Rays::RayExtentions;
using Orvel::Extentions::Vector::VectorExtentions;

void MovemenetController::OnInit() {
    engine::Camera* cam = engine::Camera::main();
    camPos = cam ? cam->transform() : nullptr;
}

void MovemenetController::OnDown() {
    fp = GroundPoint();
}

void MovemenetController::OnDrag() {
    lp = GroundPoint();
    dif = lp - fp;
    if (PlayerController::I) PlayerController::I->SwipeTargetPosition(dif);
    // The next step measures from here, so the differences add up to the whole drag without
    // counting any part twice.
    fp = lp;
}

glm::vec3 MovemenetController::GroundPoint() const {
    // Without a hero or camera every point is zero, so the difference is zero too.
    if (!PlayerController::I || !camPos) return glm::vec3(0.0f);
    // The ray argument is not read: the helper casts from the main camera through the pointer.
    glm::vec3 p =
        RayExtentions::GetWorldPositionOnPlaneY(engine::Ray(), PlayerController::I->transform());
    return VectorExtentions::WithY(p - camPos->position(), 0.0f);
}
