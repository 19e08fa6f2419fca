// The horde at scale: horde-N and horde-ring-N (bench/README.md describes the scenes), with
// the engine's bodies alone: the behaviours below drive plain Rigidbody, collider and trigger
// components on the game's layers, paired by the game's layer matrix
// (assets/settings/physics.json). One line per run:
//   horde N=1000 variant=engine frames=3000 mean_ms=... median_ms=... allocs_per_frame=...
//     shots=... kills=... strikes=... awake=...
//
//   horde                 every scene at N = 250, 500, 1000, 2000
//   horde --quick         one short pass of both scenes (the test command runs it)
//   horde --ring --n 1000 one scene, one N (--frames F and --warmup W change the counts)
//
// The mobs are crowd bodies (Rigidbody "crowd"), as the game's mob templates have them, moved
// by MovePosition as the game's MobMovement moves them. For comparison:
//   horde --dynamic       mobs as plain dynamic bodies driven by their velocity (Bullet keeps
//                         them apart)
//   horde --kinematic     mobs as kinematic bodies moved by MovePosition: they then pass
//                         through one another (nothing separates them)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// -- the scene's numbers --------------------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec3 kHeroStart{0.0f, 0.0f, -190.0f};  // the object's origin is at its feet
// The target starts 3 ahead of the hero and moves along +z at 2 a second; the hero chases it.
constexpr float kTargetLead = 3.0f, kTargetSpeed = 2.0f;
constexpr float kHeroTurn = 3.0f, kHeroTopSpeed = 10.0f;
// A mob walks until it is within kMobReach of the hero, then strikes once every kStrikeEvery
// seconds.
constexpr float kMobSpeed = 2.0f, kMobReach = 1.5f, kStrikeEvery = 1.0f;
constexpr int kMobHealth = 30;
constexpr float kDetectRadius = 6.0f;
// The pool is larger than the launchers can use: six launchers firing 3 shots about every 1.4 s,
// each flying 3 s at most, keep roughly 40 shots in the air.
constexpr int kLaunchers = 6, kShotsPerVolley = 3, kPoolSize = 300;
constexpr float kRange = 8.0f, kCooldown = 1.0f, kVolleyGap = 0.2f;
// Speed times life lets a shot fly 30 units, well past the launcher's range of 8.
constexpr float kShotSpeed = 10.0f, kShotLife = 3.0f, kShotRadius = 0.25f;
constexpr int kShotDamage = 10;
constexpr glm::vec3 kParked{0.0f, -1000.0f, 0.0f};  // where free shots wait

struct Counters {
    long long shots = 0, kills = 0, strikes = 0;
};
// Shared by all the behaviours; Run clears it before building and again after the warm-up.
Counters g_count;

// Stops the program on an unknown name, since bodies on a wrong layer would be paired differently
// and the timings would mean nothing.
int Layer(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer < 0) {
        std::fprintf(stderr, "horde: no layer \"%s\" in assets/settings/layers.json\n", name);
        std::exit(2);
    }
    return layer;
}

// Drops the height, so that distances and directions are measured along the ground.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

class Mob;
class Shot;

// How the mobs are moved and kept apart; VariantName gives the name printed for each kind.
enum class BodyKind { Crowd, Dynamic, Kinematic };
const char* VariantName(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic:
            return "engine-dynamic";
        case BodyKind::Kinematic:
            return "engine-kinematic";
        case BodyKind::Crowd:
            break;
    }
    return "engine";
}

// The run's shared state: the hero, the shot pool, the respawn rule.
struct Horde {
    // True for the ring scene: mobs are placed around the hero and are awake from the start. False
    // for rows that sleep until the hero comes near.
    bool ring = false;
    BodyKind body = BodyKind::Crowd;
    Transform* hero = nullptr;
    // Holds exactly the shots that are not flying: FireNext takes one out before launching it and
    // Park puts it back.
    std::vector<Shot*> freeShots;
    std::vector<Mob*> mobs;
    std::vector<Mob*> dying;  // killed in this step, placed again at the next frame
    // The fixed seed starts each run with the same number sequence, so runs of one scene place
    // their mobs from the same numbers.
    std::mt19937 random{12345};
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    // Picks a ground point 8 to 40 from the given place. The radius itself is uniform, so points
    // lie denser towards the centre.
    glm::vec3 RingPoint(const glm::vec3& around) {
        const float angle = Uniform(0.0f, 6.2831853f), radius = Uniform(8.0f, 40.0f);
        return Flat(around) + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    }
};
// Lets the behaviours reach the run's state; set only while Run is working, so no behaviour may be
// updated outside it.
Horde* g_horde = nullptr;

// -- the hero -------------------------------------------------------------------------------

class Hero : public Behaviour {
public:
    Rigidbody* rb = nullptr;
    glm::vec3 target{0.0f};
    float heading = 0.0f;  // radians about +y, 0 along +z

    void Awake() override {
        rb = GetComponent<Rigidbody>();
        target = transform()->position() + glm::vec3(0, 0, kTargetLead);
    }
    // Moves the target on, turns towards it at a limited rate and drives along the heading, not
    // straight at the target.
    void Update() override {
        const float dt = Time::deltaTime();
        target.z += kTargetSpeed * dt;
        const glm::vec3 to = Flat(target - transform()->position());
        const float distance = glm::length(to);
        // Too close to the target its direction means nothing, so the heading stays as it was.
        if (distance > 1e-4f) {
            float turn = std::atan2(to.x, to.z) - heading;
            // Wraps the difference into -pi to pi, so the hero turns the short way: 6.0 becomes
            // about -0.28.
            turn = std::remainder(turn, 6.2831853f);
            // At most 3 radians a second, 0.05 in a 1/60 s frame.
            heading += std::clamp(turn, -kHeroTurn * dt, kHeroTurn * dt);
        }
        const glm::vec3 facing(std::sin(heading), 0.0f, std::cos(heading));
        // Speed grows with the gap: 3 behind gives 6 a second, and from 5 on it is held at 10. At
        // a gap of 1 the hero matches the target's speed of 2.
        rb->SetVelocity(facing * std::min(kHeroTopSpeed, 2.0f * distance));
    }
};

// -- mobs -----------------------------------------------------------------------------------

class Mob : public Behaviour {
public:
    Rigidbody* rb = nullptr;
    int health = kMobHealth;
    bool awake = false;
    float strikeTimer = 0.0f;

    void Awake() override { rb = GetComponent<Rigidbody>(); }
    void Update() override {
        // A killed mob stands still until Reaper places it again.
        if (!awake || health <= 0) return;
        const glm::vec3 to = Flat(g_horde->hero->position() - transform()->position());
        const float distance = glm::length(to);
        if (distance > kMobReach) {
            // Dividing the speed by the distance normalises the direction in one step; the
            // distance is above kMobReach here, so it cannot be zero.
            const glm::vec3 velocity = to * (kMobSpeed / distance);
            if (g_horde->body == BodyKind::Dynamic)
                rb->SetVelocity(velocity);
            else
                rb->MovePosition(rb->position() + velocity * Time::deltaTime());
            // Cleared while walking, so the first strike falls in the very frame the mob comes
            // within reach.
            strikeTimer = 0.0f;
            return;
        }
        // A dynamic body keeps its last velocity, so it has to be stopped; the other kinds move by
        // MovePosition, which is simply not called here.
        if (g_horde->body == BodyKind::Dynamic) rb->SetVelocity(glm::vec3(0.0f));
        strikeTimer -= Time::deltaTime();
        if (strikeTimer <= 0.0f) {
            ++g_count.strikes;
            strikeTimer = kStrikeEvery;
        }
    }
    // A hit; false when the mob was already dead (the shot is used up all the same).
    bool TakeHit(int damage) {
        // Several shots can hit in one step. This test lets a death count once and puts the mob in
        // the dying list once.
        if (health <= 0) return false;
        // With 30 health and 10 damage a hit, the third hit kills.
        health -= damage;
        if (health <= 0) {
            ++g_count.kills;
            // Only queued, because hits arrive inside a trigger callback; Reaper moves the body in
            // a later Update.
            g_horde->dying.push_back(this);
        }
        return true;
    }
    // Reuses the mob instead of destroying it, so the number of mobs stays constant and pointers
    // to them stay valid for the whole run.
    void Respawn() {
        const glm::vec3 hero = g_horde->hero->position();
        // Rows come back 30 to 50 ahead of the hero, beyond the detection radius of 6; ring mobs
        // come back at a new ring point.
        const glm::vec3 at = g_horde->ring ? g_horde->RingPoint(hero)
                                           : glm::vec3(g_horde->Uniform(-3.5f, 3.5f), 0.0f,
                                                       hero.z + g_horde->Uniform(30.0f, 50.0f));
        rb->SetPosition(at);
        rb->SetVelocity(glm::vec3(0.0f));
        health = kMobHealth;
        // Ring mobs chase at once; row mobs sleep until their Detector meets the hero again.
        awake = g_horde->ring;
        strikeTimer = 0.0f;
    }
};

// A mob's detection sphere: the hero coming in wakes it.
class Detector : public Behaviour {
public:
    Mob* mob = nullptr;
    void OnTriggerEnter(Collider& other) override {
        // Compares transforms, so only the collider on the hero object itself wakes the mob, not
        // the launchers' spheres on its children.
        if (other.transform() == g_horde->hero) mob->awake = true;
    }
};

// -- attacks --------------------------------------------------------------------------------

class Shot : public Behaviour {
public:
    glm::vec3 velocity{0.0f};
    float life = 0.0f;
    bool flying = false;

    void Launch(const glm::vec3& from, const glm::vec3& to) {
        transform()->SetPosition(from);
        const glm::vec3 d = to - from;
        const float length = glm::length(d);
        // When start and aim coincide there is no direction to scale, so the shot flies along +z
        // instead of dividing by zero.
        velocity = length > 1e-4f ? d * (kShotSpeed / length) : glm::vec3(0, 0, kShotSpeed);
        life = kShotLife;
        flying = true;
        ++g_count.shots;
    }
    void Update() override {
        if (!flying) return;
        life -= Time::deltaTime();
        if (life <= 0.0f) return Park();
        transform()->SetPosition(transform()->position() + velocity * Time::deltaTime());
    }
    void OnTriggerEnter(Collider& other) override {
        // A shot that touches two mobs in one step gets a second call after it was parked. Without
        // this test it would hit twice and enter the free list twice.
        if (!flying) return;
        if (Mob* mob = other.GetComponent<Mob>()) {
            mob->TakeHit(kShotDamage);
            Park();
        }
    }
    // Call only for a flying shot, as both callers check; otherwise the same shot would be in the
    // free list twice.
    void Park() {
        flying = false;
        transform()->SetPosition(kParked);
        g_horde->freeShots.push_back(this);
    }
};

// A launcher on the hero: keeps the mobs in its range, fires volleys at the nearest.
class Launcher : public Behaviour {
public:
    std::vector<Mob*> inRange;
    Mob* volley[kShotsPerVolley] = {};
    int volleyLeft = 0, volleyNext = 0;
    float cooldown = 0.0f, gap = 0.0f;

    // Room for more mobs than the largest default run has, so that mobs entering the range do not
    // allocate in measured frames.
    void Awake() override { inRange.reserve(4096); }
    void OnTriggerEnter(Collider& other) override {
        if (Mob* mob = other.GetComponent<Mob>()) inRange.push_back(mob);
    }
    void OnTriggerExit(Collider& other) override {
        if (Mob* mob = other.GetComponent<Mob>()) std::erase(inRange, mob);
    }
    void Update() override {
        const float dt = Time::deltaTime();
        std::erase_if(inRange, [](Mob* m) { return m->health <= 0; });  // removed on death
        // While a volley is under way the cooldown stands still, so it counts from the last shot:
        // two gaps of 0.2 s plus 1 s make a full volley about every 1.4 s.
        if (volleyLeft > 0) {
            gap -= dt;
            if (gap <= 0.0f) FireNext();
            return;
        }
        cooldown -= dt;
        if (cooldown > 0.0f || inRange.empty()) return;
        const glm::vec3 from = transform()->position();
        const auto nearer = [&](Mob* a, Mob* b) {
            return glm::length(a->transform()->position() - from) <
                   glm::length(b->transform()->position() - from);
        };
        const int count = std::min<int>(kShotsPerVolley, int(inRange.size()));
        // Only the first count places need to be in order, which is cheaper than sorting the whole
        // list; the order of the rest has no meaning.
        std::partial_sort(inRange.begin(), inRange.begin() + count, inRange.end(), nearer);
        // Targets are copied because inRange can change before the later shots of the volley are
        // fired.
        for (int i = 0; i < count; ++i) volley[i] = inRange[std::size_t(i)];
        volleyLeft = count;
        volleyNext = 0;
        // The first shot leaves in the frame that picks the targets; the gap applies only between
        // shots.
        FireNext();
        cooldown = kCooldown;
    }
    void FireNext() {
        Mob* target = volley[volleyNext++];
        --volleyLeft;
        gap = kVolleyGap;
        // A dead target or an empty pool uses up this turn of the volley: no other target is
        // chosen.
        if (g_horde->freeShots.empty() || target->health <= 0) return;
        Shot* shot = g_horde->freeShots.back();
        g_horde->freeShots.pop_back();
        // Aims 0.9 above the mob's origin, the middle of its 1.8 high capsule.
        shot->Launch(transform()->position(),
                     target->transform()->position() + glm::vec3(0, 0.9f, 0));
    }
};

// Places the mobs killed during the last steps, once per frame before anyone else runs.
class Reaper : public Behaviour {
public:
    void Update() override {
        for (Mob* mob : g_horde->dying) mob->Respawn();
        // Clearing keeps the capacity reserved in Build, so later kills need no allocation.
        g_horde->dying.clear();
    }
};

// -- building the scene ---------------------------------------------------------------------

Rigidbody* UprightBody(GameObject* go) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);
    // Keeps collisions from tipping the capsule over; the hero's heading is a number of its own
    // and does not turn the body.
    rb->SetFreezeRotation(true);
    return rb;
}

CapsuleCollider* Capsule(GameObject* go, float radius, float height) {
    auto* c = go->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    // Raised by half the height, so the capsule's lowest point is at the object's origin, its
    // feet.
    c->SetCenter({0.0f, height * 0.5f, 0.0f});
    return c;
}

SphereCollider* TriggerSphere(GameObject* go, float radius, const glm::vec3& centre) {
    auto* c = go->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetCenter(centre);
    c->SetIsTrigger(true);
    return c;
}

GameObject* Child(GameObject* parent, const char* name, int layer) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Fills rows of five, 1.75 apart, from x -3.5 to 3.5, the same width Respawn uses. Mob 7 is in row
// 1, column 2: x 0, z -190 + 15 + 2 = -173.
glm::vec3 RowPlace(int i) {
    const int row = i / 5, column = i % 5;
    return {(float(column) - 2.0f) * 1.75f, 0.0f, kHeroStart.z + 15.0f + 2.0f * float(row)};
}

void Build(Horde& horde, int n) {
    GameObject* ground = GameObject::Create("Ground");
    // Half the box's height of 1 below zero, which puts its top at y 0; its length covers z -200
    // to 200.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({200.0f, 1.0f, 400.0f});
    GameObject::Create("Reaper")->AddComponent<Reaper>();

    GameObject* hero = GameObject::Create("Hero");
    hero->SetLayer(Layer("Player"));
    hero->SetTag("Player");
    hero->transform()->SetPosition(kHeroStart);
    UprightBody(hero);
    Capsule(hero, 0.5f, 2.0f);
    hero->AddComponent<Hero>();
    // Set before any frame runs, as the mobs and detectors read it without a null check.
    horde.hero = hero->transform();
    for (int i = 0; i < kLaunchers; ++i) {
        GameObject* range = Child(hero, "Launcher", Layer("AttackRange"));
        TriggerSphere(range, kRange, {0.0f, 1.0f, 0.0f});
        range->AddComponent<Launcher>();
    }

    const int enemy = Layer("Enemy"), detector = Layer("EnemyDetector");
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Mob");
        go->SetLayer(enemy);
        go->transform()->SetPosition(horde.ring ? horde.RingPoint(kHeroStart) : RowPlace(i));
        // As the game's mob templates: crowd bodies on the flat ground with no gravity and no
        // vertical motion, so the Enemy layer need not touch the ground at all.
        Rigidbody* rb = UprightBody(go);
        rb->SetUseGravity(false);
        rb->SetFreezePosition(glm::bvec3(false, true, false));
        // At most one of these two flags is true; with both false the mob is a plain dynamic body.
        rb->SetCrowd(horde.body == BodyKind::Crowd);
        rb->SetIsKinematic(horde.body == BodyKind::Kinematic);
        Capsule(go, 0.4f, 1.8f);
        Mob* mob = go->AddComponent<Mob>();
        mob->awake = horde.ring;
        horde.mobs.push_back(mob);
        GameObject* sense = Child(go, "Detector", detector);
        TriggerSphere(sense, kDetectRadius, {0.0f, 0.9f, 0.0f});
        // The detector sits on a child object, so it is handed its mob directly.
        sense->AddComponent<Detector>()->mob = mob;
    }

    const int attack = Layer("PlayerAttack");
    horde.freeShots.reserve(kPoolSize);
    // A mob is queued at most once before it is placed again, so n entries are enough and kills
    // never make the list grow.
    horde.dying.reserve(std::size_t(n));
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* go = GameObject::Create("Shot");
        go->SetLayer(attack);
        // Far below the scene, out of reach of every trigger in it.
        go->transform()->SetPosition(kParked);
        TriggerSphere(go, kShotRadius, glm::vec3(0.0f));
        horde.freeShots.push_back(go->AddComponent<Shot>());
    }
}

// -- running --------------------------------------------------------------------------------

struct Options {
    bool quick = false;
    BodyKind body = BodyKind::Crowd;
    int onlyN = 0;
    int scene = -1;  // -1: both; 0: horde; 1: horde-ring
    int warmup = 300, frames = 3000;
};

// Builds a fresh scene, warms it up, times each frame and prints one line. The scene and its
// random numbers start anew with each call.
void Run(bool ring, int n, const Options& o) {
    Runtime rt;
    Horde horde;
    horde.ring = ring;
    horde.body = o.body;
    // Set before the first frame, since the behaviours' updates and callbacks go through it.
    g_horde = &horde;
    g_count = {};
    Build(horde, n);
    for (int i = 0; i < o.warmup; ++i) rt.RunFrame(kFrame);
    // Drops what happened in the warm-up, so the printed shots, kills and strikes belong to the
    // measured frames alone.
    g_count = {};
    std::vector<double> ms;
    // Reserved before the allocation count is read, so storing the times does not show up in it.
    ms.reserve(std::size_t(o.frames));
    const long long allocsBefore = bench::Allocations();
    for (int i = 0; i < o.frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.RunFrame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const long long allocs = bench::Allocations() - allocsBefore;
    double mean = 0.0;
    for (double v : ms) mean += v / double(ms.size());
    // Sorted for the median, the value at half the size: index 1500 of 3000.
    std::sort(ms.begin(), ms.end());
    int awake = 0;
    // Counts the mobs awake after the last frame, not an average over the run.
    for (Mob* mob : horde.mobs) awake += mob->awake ? 1 : 0;
    std::printf(
        "%s N=%d variant=%s frames=%d mean_ms=%.3f median_ms=%.3f allocs_per_frame=%.3f "
        "shots=%lld kills=%lld strikes=%lld awake=%d\n",
        ring ? "horde-ring" : "horde", n, VariantName(o.body), o.frames, mean, ms[ms.size() / 2],
        double(allocs) / o.frames, g_count.shots, g_count.kills, g_count.strikes, awake);
    std::fflush(stdout);
    g_horde = nullptr;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--quick") {
            o.quick = true;
        } else if (a == "--kinematic") {
            o.body = BodyKind::Kinematic;
        } else if (a == "--dynamic") {
            o.body = BodyKind::Dynamic;
        } else if (a == "--ring") {
            o.scene = 1;
        } else if (a == "--rows") {
            o.scene = 0;
        } else if (a == "--n" && hasValue) {
            o.onlyN = std::atoi(argv[++i]);
        } else if (a == "--frames" && hasValue) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--warmup" && hasValue) {
            o.warmup = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: horde [--quick] [--rows|--ring] [--dynamic|--kinematic] [--n N] "
                         "[--frames F] [--warmup W]\n");
            std::exit(2);
        }
    }
    // Zero for --n passes and means the default list of sizes; text that is no number also reads
    // as 0.
    if (o.frames < 1 || o.warmup < 0 || o.onlyN < 0) {
        std::fprintf(stderr, "horde: --frames must be at least 1, --n and --warmup not negative\n");
        std::exit(2);
    }
    // Applied after all arguments are read, so --quick overrides --frames and --warmup wherever
    // they stand but keeps a given --n. It runs 300 frames in all, 5 seconds of game time.
    if (o.quick) {
        o.warmup = 30;
        o.frames = 270;
        if (!o.onlyN) o.onlyN = 100;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    // Taken from the source folder, so the program finds its settings from any working directory.
    // Set before Build looks up the layers.
    Assets::SetRoot(std::filesystem::path(STORMLANE_SOURCE_DIR) / "assets");
    std::vector<int> counts = {250, 500, 1000, 2000};
    if (o.onlyN) counts = {o.onlyN};
    // Scene 0 is the rows, 1 the ring; without options this makes eight runs, four sizes of each.
    for (int scene = 0; scene < 2; ++scene) {
        if (o.scene >= 0 && scene != o.scene) continue;
        for (int n : counts) Run(scene == 1, n, o);
    }
    return 0;
}
