// AutoplayBot: plays the game through the real pointer path, for long headless runs. Called
// once per frame before the frame runs, it injects primary-pointer events: while the run is
// ready, taps on the start screen's shop while the coins buy a step (see TapShop), then a tap
// on the start control; during the run a held drag whose moves put the steering target in the
// best lane (away from living mobs close ahead or just behind, out of the circles of meteors
// still to land and out of a boss's charge, else toward the nearest health pick-up ahead, else
// the middle); a tap on the best upgrade card when a choice is open (see CardPreference); a
// tap on the end screen's button once the level has ended, so the next level (or the same one
// again) loads and play goes on.
//
//   AutoplayBot bot;        // injects into engine::Input::system()
//   bot.BeforeFrame();      // before each rt.RunFrame(...), as the app's --autoplay does
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/InputEvent.h"

class AutoplayBot {
public:
    using Inject = std::function<void(const engine::InputEvent&)>;

    // Events go to `inject`; without one, to the running frame's engine::InputSystem.
    explicit AutoplayBot(Inject inject = {});

    // Looks at the scene and injects this frame's pointer events.
    void BeforeFrame();

    // -- what the bot has done (progress lines, tests)
    int startTaps() const { return _startTaps; }
    int endScreenTaps() const { return _endScreenTaps; }
    int cardTaps() const { return _cardTaps; }
    int shopTaps() const { return _shopTaps; }
    bool pointerDown() const { return _down; }

    // The lane the steering target should take, from where the hero, the mobs and the
    // pick-ups are (public for tests).
    static float ChooseLane(const glm::vec3& hero, float currentTargetX);
    // How deep `at` lies in the strip of the boss's charge while it is shown or under way
    // (0 outside it, or with no charge coming): the bot steps out of the strip.
    static float BossDanger(const glm::vec3& at);

private:
    void Send(engine::PointerAction action, glm::vec2 at);
    // A press now and the release on the next frame.
    void Tap(glm::vec2 at);
    void Steer();
    bool TapEndScreenButton();
    bool TapStartControl();
    // The buying rule, on the start screen before each run: while the coins pay for a step,
    // buy the cheapest next step of any upgrade (the first of equal prices), one tap at a time.
    bool TapShop();
    bool TapBestCard();

    Inject _inject;
    bool _down = false;
    glm::vec2 _at{0.0f};
    bool _releaseNext = false;  // a tap's release is due this frame
    int _cooldown = 0;          // frames to wait after a tap before the next
    int _startTaps = 0;
    int _endScreenTaps = 0;
    int _cardTaps = 0;
    int _shopTaps = 0;
};
