// The showcase scenes as they ship: reached from the start screen of "Level1" (its button and
// F2), the six themes swapped in turn over the same layout, every effect shown looping (the
// colliding ones landing on the floor), the characters of the Storage, and the menu back to
// the game. Everything is clicked through the engine's input.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "game/Showcase/BasicAnimator.h"
#include "game/Showcase/EnviromentManager.h"
#include "game/Showcase/ParticleManager.h"
#include "game/Showcase/SceneManager.h"
#include "game/Showcase/Storage.h"
#include "tests/game/Showcase/ShowcaseTestSupport.h"
#include "tests/scenarios/LevelRunFixture.h"

using engine::GameObject;
using showcasetest::TapButton;

namespace {

// The tests drive the scenes through injected clicks and keys, then read the manager object that
// each scene holds under a fixed name. Frames are run after a load or a click and before the
// checks, because labels are measured from the buttons drawn last frame and a swapped theme or
// effect needs a moment to settle. SceneName tells which scene a click led to, and
// ExpectEveryLabelFits is applied to each showcase scene in turn.
const std::string& SceneName(LevelRun& run) {
    return run.rt.scene().name();
}

// Every button drawn last frame keeps its one-line label inside it: the label measured in the
// game's font at its size, against the button's width less the margin the renderer keeps on
// each side.
void ExpectEveryLabelFits(engine::Runtime& rt) {
    // Has to agree with the margin the renderer uses. A button 100 wide leaves 100 - 2 * 4 = 92
    // for its label.
    constexpr float kButtonTextMargin = 4.0f;
    // Static, so the font is loaded on the first call and reused by later ones. A failed load
    // throws, which fails the test instead of measuring without a font.
    static engine::GlyphAtlas font;
    std::string error;
    if (!font.loaded() && !font.LoadDefault(error)) throw std::runtime_error(error);
    for (const auto& item : rt.System<engine::ImmediateGuiSystem>().items()) {
        if (item.kind != engine::ImmediateGuiSystem::Item::Kind::Button) continue;
        const float width =
            engine::TextLayout::MeasureLine(item.text, float(item.style.fontSize), font);
        EXPECT_LE(width, item.rect.width - 2 * kButtonTextMargin)
            << "'" << item.text << "' in " << rt.scene().name() << " at size "
            << item.style.fontSize;
    }
}

TEST(ShowcaseScenes, TheStartScreenOpensTheShowcaseByItsButtonAndByF2) {
    {
        // The inner scope ends the first run before the second is built, so F2 is tried from a
        // fresh start screen too.
        LevelRun run;
        run.Tap(LevelRun::Find("Canvas/StartControl/ShowcaseButton"));
        EXPECT_EQ(SceneName(run), "ShowcaseThemes");
        // The button is a child of StartControl, whose own tap starts a run, so one tap could have
        // set off both.
        EXPECT_FALSE(GameManager::isRunning) << "the tap did not also start the run";
    }
    LevelRun run;
    engine::Input::system().InjectKey(engine::KeyCode::F2, true);
    run.Frames(1);
    EXPECT_EQ(SceneName(run), "ShowcaseThemes");
}

TEST(ShowcaseScenes, EverySixThemesKeepsTheLayoutOfTilesAndProps) {
    LevelRun run;
    run.rt.LoadSceneNow("ShowcaseThemes");
    run.Frames(1);
    EnviromentManager* m = LevelRun::Find("EnviromentManager")->GetComponent<EnviromentManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->grounds.size(), 6u);
    ASSERT_GE(m->mapObjects.size(), 12u);
    struct Placed {
        glm::vec3 position;
        float turn;
    };
    // Bobbing pick-ups carry their height and spin of the moment over; their ground place is
    // what stays.
    auto layout = [&] {
        std::vector<Placed> out;
        for (const auto& o : m->mapObjects) {
            Placed p{o->transform()->position(), o->transform()->eulerAngles().y};
            // A pick-up at (2, 1.3, 5) turned by 40 is recorded as (2, 0, 5) with turn 0, so the
            // moment at which it is sampled does not matter.
            if (o->GetComponent<BasicAnimator>()) p = {{p.position.x, 0.0f, p.position.z}, 0.0f};
            out.push_back(p);
        }
        // Tiles follow the props in the same list and are compared by position only; their turn is
        // recorded as 0.
        for (const auto& o : m->grounds) out.push_back({o->transform()->position(), 0.0f});
        return out;
    };
    // Every theme is compared with this first layout and not with the one before it, so small
    // shifts cannot add up unseen. Entries are matched by index, so a swap must also keep the
    // order of both lists.
    const std::vector<Placed> first = layout();
    std::set<std::string> counted;
    for (const auto& o : m->mapObjects)
        if (o->name.find(" (") != std::string::npos) counted.insert(o->name);
    EXPECT_GE(counted.size(), 3u) << "copies named with counters";

    for (const char* theme : {"FOREST", "DESERT", "BALLROOM", "STADIUM", "URBAN", "ASIA"}) {
        ASSERT_TRUE(TapButton(run.rt, theme)) << theme;
        run.Frames(3);
        // Positions read in the middle of a swap would mean nothing, so the change must be over
        // after the three frames.
        ASSERT_FALSE(m->isChanging);
        // The chosen theme's button changes its label, for example from FOREST to >>FOREST<<.
        EXPECT_NE(showcasetest::FindButton(run.rt, std::string(">>") + theme + "<<"), nullptr);
        ExpectEveryLabelFits(run.rt);
        const std::vector<Placed> now = layout();
        // Stops the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(now.size(), first.size()) << theme;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_NEAR(glm::distance(now[i].position, first[i].position), 0.0f, 1e-3f)
                << theme << " object " << i;
            EXPECT_NEAR(now[i].turn, first[i].turn, 1e-2f) << theme << " object " << i;
        }
    }
}

TEST(ShowcaseScenes, TheMenuWalksThroughEffectsAndCharactersAndBackToTheGame) {
    LevelRun run;
    run.rt.LoadSceneNow("ShowcaseThemes");
    run.Frames(1);
    ASSERT_TRUE(TapButton(run.rt, "EFFECTS"));
    ASSERT_EQ(SceneName(run), "ShowcaseEffects");
    run.Frames(3);
    ExpectEveryLabelFits(run.rt);

    ParticleManager* effects = LevelRun::Find("ParticleManager")->GetComponent<ParticleManager>();
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->particles.size(), 8u) << "one effect per label";
    int colliding = 0;
    for (int i = 0; i < 8; ++i) {
        // Fetched anew on each turn, because NEXT puts another effect in its place.
        GameObject* shown = effects->particle.Get();
        ASSERT_NE(shown, nullptr) << effects->particleNames[size_t(i)];
        std::vector<engine::ParticleSystem*> systems;
        shown->GetComponentsInChildren(systems);
        ASSERT_FALSE(systems.empty()) << effects->particleNames[size_t(i)];
        run.Frames(120);  // two seconds: past every effect's first cycle
        int alive = 0;
        for (engine::ParticleSystem* ps : systems) {
            EXPECT_TRUE(ps->looping);
            // Summed over all systems of the effect, so a single one may be empty at this moment
            // as long as another still has particles.
            alive += ps->particleCount();
            if (!ps->collision.enabled) continue;
            ++colliding;
            EXPECT_EQ(ps->collision.planes.at(0).Get(), effects->plane->transform());
            // The small allowance lets a particle dip slightly below y = 0: -0.03 passes, -0.06
            // fails.
            for (const engine::Particle& p : ps->particles())
                EXPECT_GE(ps->WorldPosition(p).y, -0.05f)
                    << effects->particleNames[size_t(i)] << ": a particle fell through the floor";
        }
        EXPECT_GT(alive, 0) << effects->particleNames[size_t(i)] << " still plays";
        ASSERT_TRUE(TapButton(run.rt, "NEXT"));
        run.Frames(2);
    }
    // Shows that the floor checks above ran for at least one system; with no colliding effect they
    // would all be skipped.
    EXPECT_GT(colliding, 0);
    EXPECT_EQ(effects->actualParticle, 0) << "round to the first";

    ASSERT_TRUE(TapButton(run.rt, "CHARACTERS"));
    ASSERT_EQ(SceneName(run), "ShowcaseCharacters");
    run.Frames(3);
    ExpectEveryLabelFits(run.rt);
    SceneManager* characters = LevelRun::Find("SceneManager")->GetComponent<SceneManager>();
    ASSERT_NE(characters, nullptr);
    ASSERT_NE(Storage::Instance(), nullptr);
    // As many NEXT taps as there are models, so the index must come round to 0 after the last.
    for (int i = 0; i < Storage::Instance()->count(); ++i) {
        ASSERT_TRUE(characters->actualSnake) << "model " << i;
        ASSERT_TRUE(TapButton(run.rt, "NEXT"));
        run.Frames(2);
    }
    EXPECT_EQ(characters->actualMenuSnake, 0);

    ASSERT_TRUE(TapButton(run.rt, "GAME"));
    EXPECT_EQ(SceneName(run), "Level1");

    run.rt.LoadSceneNow("ShowcaseEffects");
    // Only the press is injected, and the one frame that follows is enough for the scene to
    // change.
    engine::Input::system().InjectKey(engine::KeyCode::F2, true);
    run.Frames(1);
    EXPECT_EQ(SceneName(run), "Level1") << "F2 goes back to the game";
}

}  // namespace
