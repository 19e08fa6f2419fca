/*
 * Steps through a list of effect templates and keeps one looping copy in the scene. Start and the
 * PREV/NEXT presses read in OnGUI both go through createParticle, which raises isChange and starts
 * RebuildRoutine. The routine destroys the old copy, builds the one at actualParticle a frame
 * later, and lowers isChange a frame after that.
 */
#include "game/Showcase/ParticleManager.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/view/Screen.h"
#include "game/Showcase/ShowcaseGui.h"

STORMLANE_COMPONENT(ParticleManager)

void ParticleManager::Fields(engine::FieldVisitor& v) {
    GuiBehaviour::Fields(v);
    v.Field("sceneWorld", sceneWorld);
    v.Field("plane", plane);
    v.Field("actualParticle", actualParticle);
    v.Field("particles", particles);
    v.Field("GUI_ON", GUI_ON);
    v.Field("particleNames", particleNames);
    // Every shown effect needs a label, and there must be one to show.
    if (particles.empty() || particles.size() > particleNames.size())
        v.Reject("particles", "expected between 1 and " + std::to_string(particleNames.size()) +
                                  " effect templates (one per label), not " +
                                  std::to_string(particles.size()));
    // The index check covers both ends, so the first effect shown by Start has a template behind
    // it.
    if (actualParticle < 0 || actualParticle >= int(particles.size()))
        v.Reject("actualParticle", "expected the index of one of the " +
                                       std::to_string(particles.size()) + " effects");
}

void ParticleManager::Start() {
    createParticle();
}

void ParticleManager::OnGUI() {
    if (!GUI_ON) return;
    engine::GuiStyle title;
    title.fontSize = 30;
    title.alignment = engine::TextAnchor::MiddleCenter;
    title.wordWrap = false;
    const bool named = actualParticle >= 0 && actualParticle < int(particleNames.size());
    // Across the whole width, so the name stands centred over the effect.
    engine::ImmediateGui::Label(engine::Rect(0.0f, 50, float(engine::Screen::width()), 30),
                                named ? particleNames[size_t(actualParticle)] : "", title);
    // The buttons are drawn even during a rebuild, so they do not flicker; only the reaction to a
    // press waits for isChange to clear.
    const int step = ShowcaseGui::DrawCyclerButtons();
    if (step != 0 && !isChange) {
        // With eight templates, NEXT at index 7 gives 0 and PREV at index 0 gives 7.
        actualParticle = ShowcaseGui::Step(actualParticle, step, int(particles.size()));
        createParticle();
    }
}

void ParticleManager::createParticle() {
    // Raised before the routine starts, so OnGUI ignores presses from this moment on. The check is
    // made in OnGUI, not here: a direct call starts a rebuild regardless.
    isChange = true;
    StartCoroutine(RebuildRoutine());
}

engine::Coroutine ParticleManager::RebuildRoutine() {
    if (particle) engine::Destroy(particle.Get());
    co_await engine::NextFrame();

    // actualParticle is read after the wait, so the value it holds now decides what is built. Out
    // of range, nothing replaces the destroyed copy.
    if (actualParticle >= 0 && actualParticle < int(particles.size())) {
        engine::GameObject* copy = engine::Instantiate(
            particles[size_t(actualParticle)], sceneWorld ? sceneWorld->transform() : nullptr);
        particle = copy;
        if (copy) {
            copy->transform()->SetLocalPosition(glm::vec3(0.0f));
            // The showcase plays every effect over and over, and colliding ones land on the
            // showcase's own floor.
            std::vector<engine::ParticleSystem*> systems;
            copy->GetComponentsInChildren(systems);
            for (engine::ParticleSystem* ps : systems) {
                ps->looping = true;
                if (ps->collision.enabled && plane) ps->collision.SetPlane(0, plane->transform());
            }
        }
    }
    // Reached whether or not a copy was made, so the buttons come back to life in either case.
    co_await engine::NextFrame();
    isChange = false;
}
