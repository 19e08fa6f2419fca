#include "game/Bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Layers.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "game/Abilities/AbilityBase.h"
#include "game/Abilities/HealthPickUp.h"
#include "game/Bot/CardPreference.h"
#include "game/Combat/MeteorAttack.h"
#include "game/Core/GameManager.h"
#include "game/Mobs/BossMob.h"
#include "game/Mobs/Mob.h"
#include "game/Player/PlayerController.h"
#include "game/UI/ShopPanel.h"
#include "game/UI/StartControl.h"
#include "game/UI/UIManager.h"

namespace {

constexpr int kTapCooldownFrames = 10;  // lets a reload or a screen change happen first
constexpr float kLaneStep = 0.5f;
// World units a second the bot's finger moves the target at most (a finger's pace, the same at
// every display rate: 0.25 a frame at 60 Hz).
constexpr float kMaxShiftPerSecond = 15.0f;
constexpr float kEdgeMargin = 0.08f;  // part of the screen width kept clear at each side
constexpr float kMobAhead = 12.0f;    // mobs this far ahead along the track count
constexpr float kMobBehind = 3.0f;    // and mobs this close behind (chasing, striking)
constexpr float kMeteorReach = 2.6f;  // keep this far across from a circle's centre

// The centre of a UI element on the screen (screen-space canvases: world units are pixels).
glm::vec2 ScreenCentreOf(engine::RectTransform* rt) {
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    return glm::vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

// The first active, interactable button below `root`.
engine::Button* ButtonUnder(engine::GameObject* root) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    static std::vector<engine::Button*> buttons;  // main thread only; reused every frame
    buttons.clear();
    root->GetComponentsInChildren(buttons);
    for (engine::Button* b : buttons)
        if (b->isActiveAndEnabled() && b->IsInteractable()) return b;
    return nullptr;
}

// Where the pointer at `screen` meets the horizontal plane at height y.
bool GroundPoint(const engine::Camera& cam, glm::vec2 screen, float y, glm::vec3& out) {
    const engine::Ray ray = cam.ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) < 1e-5f) return false;
    const float t = (y - ray.origin.y) / ray.direction.y;
    if (t <= 0.0f) return false;
    out = ray.GetPoint(t);
    return true;
}

// What the lanes are judged by: the mobs (objects on the Enemy layer whose parent is not;
// their parts are not looked at), the meteors and the health pick-ups of the scene.
// Found by a walk over every object only when the scene or its number of objects changes: a
// horde's scene holds thousands of objects, and the bot looks every frame.
struct Seen {
    const engine::Scene* scene = nullptr;
    size_t objectCount = 0;
    std::vector<engine::Ref<engine::GameObject>> mobs;
    std::vector<engine::Ref<MeteorAttack>> meteors;
    std::vector<engine::Ref<HealthPickUp>> pickUps;
};

const Seen& SeenThings() {
    static Seen seen;  // main thread only
    const engine::Scene& scene = engine::Runtime::Current().scene();
    if (seen.scene == &scene && seen.objectCount == scene.objects().size()) return seen;
    seen.scene = &scene;
    seen.objectCount = scene.objects().size();
    seen.mobs.clear();
    seen.meteors.clear();
    seen.pickUps.clear();
    const int enemyLayer = engine::Layers::NameToLayer("Enemy");
    for (const auto& o : scene.objects()) {
        const engine::Transform* parent = o->transform()->parent();
        const bool topOfMob = enemyLayer >= 0 && o->layer() == enemyLayer &&
                              (!parent || parent->gameObject()->layer() != enemyLayer);
        if (topOfMob)
            seen.mobs.emplace_back(o.get());
        else if (auto* meteor = o->GetComponent<MeteorAttack>())
            seen.meteors.emplace_back(meteor);
        else if (auto* h = o->GetComponent<HealthPickUp>())
            seen.pickUps.emplace_back(h);
    }
    return seen;
}

}  // namespace

AutoplayBot::AutoplayBot(Inject inject) : _inject(std::move(inject)) {}

void AutoplayBot::Send(engine::PointerAction action, glm::vec2 at) {
    const engine::InputEvent e = engine::InputEvent::Pointer(action, at);
    if (_inject)
        _inject(e);
    else
        engine::Input::system().Inject(e);
    _at = at;
    if (action == engine::PointerAction::Down) _down = true;
    if (action == engine::PointerAction::Up) _down = false;
}

void AutoplayBot::Tap(glm::vec2 at) {
    if (_down) Send(engine::PointerAction::Up, _at);
    Send(engine::PointerAction::Down, at);
    _releaseNext = true;
    _cooldown = kTapCooldownFrames;
}

void AutoplayBot::BeforeFrame() {
    if (!engine::Runtime::HasCurrent()) return;
    if (_releaseNext) {
        Send(engine::PointerAction::Up, _at);
        _releaseNext = false;
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    if (TapEndScreenButton()) return;
    if (TapBestCard()) return;
    if (GameManager::canStart && !GameManager::isRunning) {
        if (TapShop()) return;
        TapStartControl();
        return;
    }
    if (GameManager::isRunning) {
        Steer();
        return;
    }
    // Paused or ended without a screen to press: let go and wait.
    if (_down) Send(engine::PointerAction::Up, _at);
}

bool AutoplayBot::TapEndScreenButton() {
    UIManager* ui = UIManager::I;
    if (!ui) return false;
    engine::Button* button = ButtonUnder(ui->levelSuccessScreen());
    if (!button) button = ButtonUnder(ui->levelFailScreen());
    if (!button) return false;
    engine::RectTransform* rt = button->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::Canvas::UpdateLayouts();
    Tap(ScreenCentreOf(rt));
    ++_endScreenTaps;
    return true;
}

bool AutoplayBot::TapBestCard() {
    UIManager* ui = UIManager::I;
    if (!ui || !ui->IsChoiceOpen()) return false;
    AbilityCardUI* best = nullptr;
    int bestScore = 0;
    for (int k = 0; AbilityCardUI* card = ui->OpenCard(k); ++k) {
        const int score = CardPreference::Score(*card->Ability);
        if (!best || score > bestScore) {
            best = card;
            bestScore = score;
        }
    }
    if (!best || !best->CardButton) return false;
    auto* rt = best->CardButton->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::Canvas::UpdateLayouts();
    Tap(ScreenCentreOf(rt));
    ++_cardTaps;
    return true;
}

bool AutoplayBot::TapShop() {
    for (const auto& o : engine::Runtime::Current().scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        ShopPanel* shop = o->GetComponent<ShopPanel>();
        if (!shop) continue;
        const int row = shop->CheapestAffordableRow();
        if (row < 0 || !shop->buttons[size_t(row)]) return false;
        engine::RectTransform* rt =
            shop->buttons[size_t(row)]->GetComponent<engine::RectTransform>();
        if (!rt) return false;
        engine::Canvas::UpdateLayouts();
        Tap(ScreenCentreOf(rt));
        ++_shopTaps;
        return true;
    }
    return false;
}

bool AutoplayBot::TapStartControl() {
    glm::vec2 at(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    for (const auto& o : engine::Runtime::Current().scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (!o->GetComponent<StartControl>()) continue;
        if (auto* rt = o->GetComponent<engine::RectTransform>()) {
            engine::Canvas::UpdateLayouts();
            at = ScreenCentreOf(rt);
        }
        break;
    }
    Tap(at);
    ++_startTaps;
    return true;
}

float AutoplayBot::BossDanger(const glm::vec3& at) {
    const BossMob* boss = BossMob::Current();
    if (!boss || boss->isDead() || boss->pattern != BossMob::Pattern::Charge ||
        boss->phase() == BossMob::Phase::Chasing)
        return 0.0f;
    // Off the strip of a charge being shown or under way, with a margin for the hero's body.
    glm::vec3 rel = at - boss->chargeFrom();
    rel.y = 0.0f;
    const glm::vec3 dir = boss->chargeDirection();
    const float along = glm::dot(rel, dir);
    if (along < -1.0f || along > boss->chargeDistance + 1.0f) return 0.0f;
    const float across = glm::length(rel - along * dir);
    return std::max(0.0f, boss->chargeWidth * 0.5f + 0.5f - across);
}

float AutoplayBot::ChooseLane(const glm::vec3& hero, float currentTargetX) {
    // What lies ahead: living mobs close by, or right behind (they chase and strike), the
    // circles of meteors still to land, and the nearest pick-up not yet taken.
    static std::vector<glm::vec3> mobs;     // main thread only; reused every frame
    static std::vector<glm::vec3> meteors;  // likewise
    constexpr std::size_t kSeen = 256;      // capacity for what one screen ahead holds
    mobs.reserve(kSeen);
    meteors.reserve(kSeen);
    mobs.clear();
    meteors.clear();
    glm::vec3 pickUp(0.0f);
    bool hasPickUp = false;
    float nearestPickUp = std::numeric_limits<float>::max();
    const Seen& seen = SeenThings();
    for (const auto& ref : seen.mobs) {
        const engine::GameObject* o = ref.Get();
        if (!o || !o->activeInHierarchy()) continue;
        const Mob* mob = o->GetComponent<Mob>();
        if (mob && mob->isDead()) continue;
        const glm::vec3 p = o->transform()->position();
        const float dz = p.z - hero.z;
        if (dz > -kMobBehind && dz < kMobAhead) mobs.push_back(p);
    }
    for (const auto& ref : seen.meteors) {
        const MeteorAttack* meteor = ref.Get();
        if (!meteor || !meteor->gameObject()->activeInHierarchy()) continue;
        if (!meteor->circleIndicator || !meteor->circleIndicator->activeSelf() ||
            (meteor->impact && meteor->impact->activeSelf()))
            continue;
        const glm::vec3 p = meteor->transform()->position();
        const float dz = p.z - hero.z;
        if (dz > -kMeteorReach && dz < kMobAhead) meteors.push_back(p);
    }
    for (const auto& ref : seen.pickUps) {
        const HealthPickUp* h = ref.Get();
        if (!h || !h->gameObject()->activeInHierarchy() || h->pickedUp()) continue;
        const glm::vec3 p = h->transform()->position();
        const float dz = p.z - hero.z;
        if (dz > 0.5f && dz < nearestPickUp) {
            nearestPickUp = dz;
            pickUp = p;
            hasPickUp = true;
        }
    }
    float best = currentTargetX;
    float bestScore = -std::numeric_limits<float>::max();
    for (float lane = -4.0f; lane <= 4.0f + 1e-4f; lane += kLaneStep) {
        float score = -0.05f * std::abs(lane) - 0.1f * std::abs(lane - currentTargetX);
        for (const glm::vec3& m : mobs) {
            // Nearest along the track weighs most; a mob beside or behind is about to strike.
            const float closeness =
                1.0f - std::clamp(std::abs(m.z - hero.z) / kMobAhead, 0.0f, 1.0f);
            score -= (1.0f + 3.0f * closeness) * std::max(0.0f, 3.0f - std::abs(lane - m.x));
        }
        // A meteor's blast reaches 1.5 beyond its circle's centre, and the hero's body 0.4 more.
        for (const glm::vec3& m : meteors)
            score -= 20.0f * std::max(0.0f, kMeteorReach - std::abs(lane - m.x));
        score -= 30.0f * BossDanger(glm::vec3(lane, hero.y, hero.z));
        if (hasPickUp && mobs.empty() && meteors.empty())
            score += 2.0f * std::max(0.0f, 3.0f - std::abs(lane - pickUp.x));
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

void AutoplayBot::Steer() {
    PlayerController* hero = PlayerController::I;
    engine::Camera* cam = engine::Camera::main();
    if (!hero || !hero->targetPosition || !cam) return;
    const float w = float(engine::Screen::width());
    const float h = float(engine::Screen::height());
    const glm::vec2 home(w * 0.5f, h * 0.3f);
    if (!_down) {
        Send(engine::PointerAction::Down, home);  // the drag starts here
        return;
    }
    const glm::vec3 heroPos = hero->transform()->position();
    const float targetX = hero->targetPosition->position().x;
    const float lane = ChooseLane(heroPos, targetX);
    // The frame's time is the last frame's (the bot acts before its frame runs).
    const float frame =
        engine::Time::unscaledDeltaTime() > 0.0f ? engine::Time::unscaledDeltaTime() : 1.0f / 60.0f;
    const float most = kMaxShiftPerSecond * frame;
    const float shift = std::clamp(lane - targetX, -most, most);
    if (std::abs(shift) < 1e-3f) return;
    // The pointer's ground point is what the drag hands on: move it by the shift.
    glm::vec3 ground;
    if (!GroundPoint(*cam, _at, heroPos.y, ground)) return;
    const glm::vec3 aim = cam->WorldToScreenPoint(ground + glm::vec3(shift, 0.0f, 0.0f));
    if (aim.x < w * kEdgeMargin || aim.x > w * (1.0f - kEdgeMargin) || aim.z <= 0.0f) {
        // Out of room at the screen's edge: lift the finger and start again in the middle.
        Send(engine::PointerAction::Up, _at);
        return;
    }
    Send(engine::PointerAction::Move, glm::vec2(aim.x, aim.y));
}
