#include "engine/physics/ReservingSolver.h"

namespace engine {

void ReservingSolver::Reserve(int bodies) {
    // One more for the fixed body every solve adds.
    m_tmpSolverBodyPool.reserve(bodies + 1);
}

}  // namespace engine
