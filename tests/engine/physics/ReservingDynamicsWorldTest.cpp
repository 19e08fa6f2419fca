// ReservingDynamicsWorld's own pass over kinematic bodies gives them the velocities Bullet's
// pass would: a moved kinematic body pushes dynamic ones by these.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/ReservingDynamicsWorld.h"

namespace engine {
namespace {

// The using-declaration makes saveKinematicState callable from the test, so the pass can run
// alone, without stepping a simulation.
struct ExposedWorld : ReservingDynamicsWorld {
    using ReservingDynamicsWorld::ReservingDynamicsWorld;
    using ReservingDynamicsWorld::saveKinematicState;
};

// `from` is the pose at the last step, `to` the pose now; the velocities come from the difference
// divided by the step time.
struct Move {
    const char* name;
    btTransform from, to;
};

TEST(ReservingDynamicsWorldTest, KinematicBodiesGetBulletsVelocitiesForTheirMoveOverTheStep) {
    const btQuaternion turned(btVector3(0, 1, 0), 0.7f);
    // The walk is (0.3, 0, 0.4), so over a 0.02 step the linear velocity is (15, 0, 20); turning
    // by 0.7 radians gives 35 per second about y.
    const btVector3 here(1.0f, 0.5f, -2.0f), there(1.3f, 0.5f, -1.6f);
    const Move moves[] = {
        {"at rest", btTransform(turned, here), btTransform(turned, here)},
        {"walking without turning", btTransform(turned, here), btTransform(turned, there)},
        {"turning on the spot", btTransform(btQuaternion::getIdentity(), here),
         btTransform(turned, here)},
        {"walking and turning", btTransform(btQuaternion::getIdentity(), here),
         btTransform(turned, there)},
    };
    constexpr btScalar kStep = 0.02f;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        ExposedWorld world(&dispatcher, &broadphase, &solver, &configuration);
        btSphereShape shape(0.5f);
        auto kinematic = [&](btRigidBody& body) {
            body.setCollisionFlags(body.getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            // Must be set before the body is added: adding a body of mass 0 otherwise puts it to
            // sleep, and Bullet's pass skips sleeping bodies.
            body.setActivationState(DISABLE_DEACTIVATION);
            // With no motion state, the interpolation transform is what saveKinematicState takes
            // as the old pose.
            body.setInterpolationWorldTransform(m.from);
            body.setWorldTransform(m.to);
            // Nonzero on purpose: the "at rest" case passes only if the pass overwrites these with
            // zero.
            body.setLinearVelocity(btVector3(9, 9, 9));  // left over from an earlier step
            body.setAngularVelocity(btVector3(9, 9, 9));
        };
        btRigidBody inWorld(0.0f, nullptr, &shape);
        kinematic(inWorld);
        world.addRigidBody(&inWorld);
        btRigidBody bullets(0.0f, nullptr, &shape);  // Bullet's own rule, outside any world
        kinematic(bullets);

        world.saveKinematicState(kStep);
        bullets.saveKinematicState(kStep);

        const btVector3 linear = inWorld.getLinearVelocity(),
                        angular = inWorld.getAngularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(linear[axis], bullets.getLinearVelocity()[axis], 1e-5f);
            EXPECT_NEAR(angular[axis], bullets.getAngularVelocity()[axis], 1e-4f);
            // Compared exactly, since both getters should return the same stored result, not two
            // computations of it.
            EXPECT_EQ(inWorld.getInterpolationLinearVelocity()[axis], linear[axis]);
            EXPECT_EQ(inWorld.getInterpolationAngularVelocity()[axis], angular[axis]);
        }
        // The step starts from where the body now is.
        EXPECT_TRUE(inWorld.getInterpolationWorldTransform() == m.to);
        // The body is declared after the world and so destroyed first; left in, the world's
        // destructor would reach a dead body.
        world.removeRigidBody(&inWorld);
    }
}

}  // namespace
}  // namespace engine
