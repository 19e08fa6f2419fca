/*
 * Reloads or advances scenes by the build index and scene count that Awake notes.
 */
#include "game/Core/SceneManagement.h"

#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"

STORMLANE_COMPONENT(SceneManagement)

void SceneManagement::Awake() {
    Singleton::Awake();
    sceneIndex = engine::SceneLoader::GetActiveScene().buildIndex();
    totalSceneCount = engine::SceneLoader::sceneCountInBuildSettings();
}

void SceneManagement::ReloadScene() {
    engine::SceneLoader::LoadScene(sceneIndex);
}

void SceneManagement::LoadNextScene() {
    if (totalSceneCount <= 0) return;  // no build list: nothing to load
    // The last scene wraps to the first: with 3 scenes, index 2 loads (2 + 1) % 3 = 0.
    engine::SceneLoader::LoadScene((sceneIndex + 1) % totalSceneCount);
}
