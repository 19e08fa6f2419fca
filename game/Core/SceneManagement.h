// SceneManagement: scene controls by build index (reload this scene, load the next one). It
// notes the active scene's build index and the build's scene count when it is created. The
// game's own flow does not use it: levels advance by reloading the level scene by name.
#pragma once

#include "game/Core/Singleton.h"

class SceneManagement : public Singleton<SceneManagement> {
public:
    int sceneIndex = 0;       // build index of the scene active at creation
    int totalSceneCount = 0;  // scenes in the build, taken at the same moment

    void Awake() override;

    void ReloadScene();
    void LoadNextScene();
};
