// Shared pieces of the data tests: a throwaway assets folder written by each test, and small
// component and data asset types registered under names no engine or game type uses.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataAssetRegistry.h"
#include "tests/support/TempFolder.h"

namespace datatest {

// A fresh assets folder ("<tmp>/stormlane-data-tests-XXXXXX/assets") with the real layer
// settings; Assets points at it while the object lives, and it goes with the object.
class TempAssets {
public:
    TempAssets() {
        std::filesystem::create_directories(root / "settings");
        std::filesystem::copy_file(
            std::filesystem::path(STORMLANE_SOURCE_DIR) / "assets/settings/layers.json",
            root / "settings/layers.json");
        engine::Assets::SetRoot(root);
    }
    ~TempAssets() { engine::Assets::SetRoot(engine::Assets::DefaultRoot()); }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }

    const testsupport::TempFolder folder{"data-tests"};  // first: root lies inside it
    const std::filesystem::path root = folder / "assets";
};

enum class Theme { Asia, Desert, Forest };

}  // namespace datatest

STORMLANE_ENUM(datatest::Theme, Asia, Desert, Forest)

namespace datatest {

struct Step {
    int count = 1;
    float delay = 0.5f;
    void Fields(engine::FieldVisitor& v) {
        v.Field("count", count);
        v.Field("delay", delay);
    }
};

class Level : public engine::DataAsset {
public:
    Theme theme = Theme::Asia;
    std::vector<Step> steps;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("theme", theme);
        v.Field("steps", steps);
    }
};

// A plain component with a few values.
class Body : public engine::Component {
public:
    float mass = 1.0f;
    glm::bvec3 freezeRotation{false, false, false};
    void Fields(engine::FieldVisitor& v) override {
        v.Field("mass", mass);
        v.Field("freezeRotation", freezeRotation);
    }
};

class Label : public engine::Behaviour {
public:
    std::string text = "label";
    engine::Color color = engine::colors::white;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("text", text);
        v.Field("color", color);
    }
};

// A behaviour with one field of every kind; Awake notes what it saw, to show that copies wake
// complete.
class Mob : public engine::Behaviour {
public:
    float speed = 1.5f;
    int health = 60;
    Theme theme = Theme::Desert;
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<Body> body;
    engine::Ref<Label> label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> eye;
    engine::Ref<engine::Behaviour> anyBehaviour;
    std::vector<engine::Ref<engine::GameObject>> parts;
    engine::Prefab drop;
    engine::AssetRef<Level> level;
    engine::AssetPath sprite;
    std::vector<Step> steps;

    int notData = 7;  // not listed as data: a copy starts from this default
    bool awakeSawBody = false;
    std::string awakeSawLabelText;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("health", health);
        v.Field("theme", theme);
        v.Field("offset", offset);
        v.Field("turn", turn);
        v.Field("body", body);
        v.Field("label", label);
        v.Field("target", target);
        v.Field("eye", eye);
        v.Field("anyBehaviour", anyBehaviour);
        v.Field("parts", parts);
        v.Field("drop", drop);
        v.Field("level", level);
        v.Field("sprite", sprite);
        v.Field("steps", steps);
    }
    void Awake() override {
        awakeSawBody =
            body.Get() != nullptr && body->gameObject()->transform()->root() == transform()->root();
        awakeSawLabelText = label ? label->text : "";
    }
};

}  // namespace datatest
