#include "engine/physics/RoomySolver.h"

namespace engine {

void RoomySolver::MakeRoom(int bodies) {
    // One more for the fixed body every solve adds.
    m_tmpSolverBodyPool.reserve(bodies + 1);
}

}  // namespace engine
