// Templates read from data and copies made of them and of live objects: every kind of field,
// defaults for what the data leaves out, references inside the copy remapped and references
// to outside objects kept, nested templates with overrides, placement, and waking complete.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "DataTestSupport.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateData.h"

using namespace engine;
using datatest::Body;
using datatest::Label;
using datatest::Mob;
using datatest::Theme;

namespace {

// Compares each axis within 0.0001, because values that pass through rotations and parent
// transforms pick up rounding.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// One template that uses the different ways to write a reference. A path starts at the object that
// holds the component, "#" picks a component type on the object reached, and "template:" and
// "level:" are short forms of asset paths. Each entry in "steps" leaves out one field, so both
// defaults get tested.
constexpr const char* kOrc = R"({
  "name": "Orc", "layer": "Enemy", "tag": "Respawn",
  "position": [1, 0, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    { "type": "TBody", "mass": 3, "freezeRotation": [true, false, true] },
    { "type": "TMob", "speed": 2.5, "theme": "Forest", "offset": [1, 2, 3], "turn": [0, 180, 0],
      "body": ".#TBody", "label": "Head/Label", "target": "Head", "eye": "Head",
      "anyBehaviour": "Head/Label", "parts": [".", "Head", "Head/Label"],
      "drop": "template:Coin", "level": "level:01", "sprite": "sprites/orc",
      "steps": [ { "count": 3 }, { "delay": 2 } ] } ],
  "children": [
    { "name": "Head", "position": [0, 1.8, 0], "children": [
      { "name": "Label", "components": [
        { "type": "TLabel", "text": "60", "color": "#FF000080", "enabled": false },
        { "type": "TMob", "body": "/#TBody", "target": "../..", "label": "." } ] } ] } ]
})";

// Coin gives no name, so that the name taken from its file can be checked.
void WriteOrcFiles(const datatest::TempAssets& assets) {
    assets.Write("templates/Orc.json", kOrc);
    assets.Write("templates/Coin.json", R"({ "components": [ { "type": "TBody" } ] })");
    assets.Write("levels/01.json",
                 R"({ "theme": "Forest", "steps": [ { "count": 2, "delay": 1.5 } ] })");
}

// Follows a path down from the given object, such as "Head/Label", and returns null when nothing
// is there.
GameObject* Child(GameObject* go, const std::string& path) {
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

TEST(TemplateTest, EveryKindOfFieldIsReadAndAbsentFieldsKeepTheirDefaults) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    Runtime rt;
    Prefab orc = Assets::LoadTemplate("templates/Orc");
    GameObject* root = Instantiate(orc);
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(root->name, "Orc");
    EXPECT_EQ(root->layer(), 6);
    EXPECT_EQ(root->tag(), "Respawn");
    // Without a position argument, the copy stands where the template's own data puts it.
    EXPECT_TRUE(Near(root->transform()->position(), {1, 0, 2}));
    EXPECT_TRUE(Near(root->transform()->eulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(root->transform()->localScale(), {2, 2, 2}));

    auto* body = root->GetComponent<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 3.0f);
    EXPECT_EQ(body->freezeRotation, glm::bvec3(true, false, true));

    GameObject* head = Child(root, "Head");
    GameObject* labelObject = Child(root, "Head/Label");
    ASSERT_TRUE(head && labelObject);
    auto* label = labelObject->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "60");
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(label->color, glm::vec4(1, 0, 0, 128 / 255.0f), 1e-6f)));
    EXPECT_FALSE(label->enabled());

    auto* mob = root->GetComponent<Mob>();
    ASSERT_NE(mob, nullptr);
    EXPECT_EQ(mob->speed, 2.5f);
    EXPECT_EQ(mob->health, 60) << "absent from the data: the declared default";
    EXPECT_EQ(mob->theme, Theme::Forest);
    EXPECT_TRUE(Near(mob->offset, {1, 2, 3}));
    // The data gives degrees but the field holds a quaternion, so it is turned back into angles to
    // compare.
    EXPECT_TRUE(Near(Transform::ToEuler(mob->turn), {0, 180, 0}));
    EXPECT_EQ(mob->body.Get(), body);
    EXPECT_EQ(mob->label.Get(), label);
    EXPECT_EQ(mob->target.Get(), head);
    EXPECT_EQ(mob->eye.Get(), head->transform());
    // Head/Label carries a TLabel and then a TMob. For a field that takes any behaviour, the
    // expected match is the TLabel, the first one listed.
    EXPECT_EQ(mob->anyBehaviour.Get(), label);
    ASSERT_EQ(mob->parts.size(), 3u);
    EXPECT_EQ(mob->parts[0].Get(), root);
    EXPECT_EQ(mob->parts[1].Get(), head);
    EXPECT_EQ(mob->parts[2].Get(), labelObject);
    // The short form "template:Coin" is stored as the full path, without the file extension.
    EXPECT_EQ(mob->drop.path, "templates/Coin");
    // These are ASSERTs because the next line follows the pointer.
    ASSERT_TRUE(mob->drop);
    EXPECT_EQ(mob->drop.data->root().name, "Coin") << "a template's name defaults to its file's";
    ASSERT_TRUE(mob->level);
    EXPECT_EQ(mob->level->theme, Theme::Forest);
    EXPECT_EQ(mob->level->assetPath, "levels/01");
    EXPECT_EQ(mob->sprite.path, "sprites/orc");
    ASSERT_EQ(mob->steps.size(), 2u);
    EXPECT_EQ(mob->steps[0].count, 3);
    EXPECT_EQ(mob->steps[0].delay, 0.5f) << "record fields left out keep their defaults";
    EXPECT_EQ(mob->steps[1].count, 1);
    EXPECT_EQ(mob->steps[1].delay, 2.0f);

    // "/" is the template's root, ".." climbs, "." is the object itself.
    auto* inner = labelObject->GetComponent<Mob>();
    ASSERT_NE(inner, nullptr);
    // "/#TBody" names no object after the slash, so it means the TBody on the root itself.
    EXPECT_EQ(inner->body.Get(), body);
    // From Label, "../.." goes up to Head and then to the root.
    EXPECT_EQ(inner->target.Get(), root);
    EXPECT_EQ(inner->label.Get(), label);

    // The copy woke complete: Awake saw its references and their data.
    EXPECT_TRUE(mob->awakeCalled());
    EXPECT_TRUE(mob->awakeSawBody);
    EXPECT_EQ(mob->awakeSawLabelText, "60");
}

// References to objects must differ from copy to copy, while references to assets must be the same
// in all of them.
TEST(TemplateTest, EachCopyReferencesItsOwnObjectsAndSharesItsAssets) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    Runtime rt;
    Prefab orc = Assets::LoadTemplate("template:Orc");
    GameObject* a = Instantiate(orc);
    GameObject* b = Instantiate(orc);
    auto* mobA = a->GetComponent<Mob>();
    auto* mobB = b->GetComponent<Mob>();
    // The body reference was written as ".#TBody", so in each copy it has to lead to that copy's
    // own root.
    EXPECT_EQ(mobB->body.Get(), b->GetComponent<Body>());
    EXPECT_EQ(mobB->label.Get(), Child(b, "Head/Label")->GetComponent<Label>());
    EXPECT_NE(mobA->body.Get(), mobB->body.Get());
    EXPECT_EQ(mobA->level.get(), mobB->level.get()) << "a data asset is loaded once and shared";
    EXPECT_EQ(mobA->drop.data, mobB->drop.data);
    // The long path finds the same data as the short form used above, so both spellings share one
    // cache entry.
    EXPECT_EQ(Assets::LoadTemplate("templates/Orc").data, orc.data) << "templates are cached";
}

TEST(TemplateTest, NestedTemplatesTakeOverridesWithoutChangingTheTemplate) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    // Boss changes its template in three ways: a component type the template already has is merged
    // field by field, a type it lacks is added, and "overrides" reaches deeper objects by their
    // path inside the nested template. The second child changes nothing and serves as the control.
    assets.Write("templates/Camp.json", R"({
      "children": [
        { "template": "templates/Orc", "name": "Boss", "position": [5, 0, 0],
          "components": [ { "type": "TMob", "health": 500 }, { "type": "TLabel", "text": "boss" } ],
          "overrides": { "Head/Label": { "active": false,
                                         "components": [ { "type": "TLabel", "text": "BOSS" } ] } } },
        { "template": "template:Orc" },
        { "name": "Banner", "components": [
          { "type": "TMob", "target": "/Boss/Head", "label": "../Boss/Head/Label" } ] } ] })");
    Runtime rt;
    GameObject* camp = Instantiate(Assets::LoadTemplate("templates/Camp"));
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->name, "Camp");
    ASSERT_EQ(camp->transform()->childCount(), 3);

    GameObject* boss = Child(camp, "Boss");
    ASSERT_NE(boss, nullptr);
    // A position in a child entry is relative to its parent, and it replaces the Orc's own (1, 0,
    // 2).
    EXPECT_TRUE(Near(boss->transform()->localPosition(), {5, 0, 0}));
    EXPECT_EQ(boss->layer(), 6) << "what the instance does not set comes from the template";
    auto* bossMob = boss->GetComponent<Mob>();
    EXPECT_EQ(bossMob->health, 500);
    // Only health was given for Boss, so the speed still comes from the Orc template.
    EXPECT_EQ(bossMob->speed, 2.5f);
    EXPECT_EQ(bossMob->body.Get(), boss->GetComponent<Body>())
        << "references inside the nested template lead into this instance";
    ASSERT_NE(boss->GetComponent<Label>(), nullptr) << "a type the template lacks is added";
    EXPECT_EQ(boss->GetComponent<Label>()->text, "boss");
    GameObject* bossLabel = Child(boss, "Head/Label");
    EXPECT_FALSE(bossLabel->activeSelf());
    EXPECT_EQ(bossLabel->GetComponent<Label>()->text, "BOSS");
    EXPECT_FALSE(bossLabel->GetComponent<Label>()->enabled()) << "kept from the template";
    EXPECT_FALSE(bossLabel->GetComponent<Mob>()->awakeCalled()) << "made inactive, not woken";

    // Taken by index, the second of the three entries. It sets no name and so keeps the nested
    // template's.
    GameObject* plain = camp->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(plain->name, "Orc");
    // Still the default 60, so the 500 set for Boss did not leak into its neighbour.
    EXPECT_EQ(plain->GetComponent<Mob>()->health, 60);
    EXPECT_EQ(Child(plain, "Head/Label")->GetComponent<Label>()->text, "60");

    auto* banner = Child(camp, "Banner")->GetComponent<Mob>();
    // In Camp's data the leading "/" is Camp's root. Banner reaches Boss once from that root and
    // once through "..", and both must end inside the same instance.
    EXPECT_EQ(banner->target.Get(), Child(boss, "Head"));
    EXPECT_EQ(banner->label.Get(), bossLabel->GetComponent<Label>());

    // Loaded after Camp was built, so an override written into the shared Orc data would show up
    // here.
    GameObject* orc = Instantiate(Assets::LoadTemplate("templates/Orc"));
    EXPECT_EQ(orc->GetComponent<Mob>()->health, 60);
    EXPECT_TRUE(Child(orc, "Head/Label")->activeSelf());
}

// The data is read once, when the template loads; every copy is filled from what all its
// layers add up to, and owns its own values.
TEST(TemplateTest, CopiesTakeTheLastLayersValuesAndOwnThem) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    // An explicit null and a shorter list both count as values, unlike a field that is left out.
    // "Head" is resolved from Runt, the object that holds the component.
    assets.Write("templates/Pack.json", R"({
      "children": [
        { "template": "templates/Orc", "name": "Runt",
          "components": [ { "type": "TMob", "body": null, "parts": ["Head"] } ] } ] })");
    Runtime rt;
    Prefab pack = Assets::LoadTemplate("templates/Pack");
    GameObject* first = Instantiate(pack);
    GameObject* runt = Child(first, "Runt");
    ASSERT_NE(runt, nullptr);
    auto* mob = runt->GetComponent<Mob>();
    EXPECT_EQ(mob->body.Get(), nullptr) << "null written over the nested template's reference";
    ASSERT_EQ(mob->parts.size(), 1u) << "a shorter list replaces the longer one";
    EXPECT_EQ(mob->parts[0].Get(), Child(runt, "Head"));
    // Pack does not mention the label, so the Orc's reference stays and leads into this instance.
    EXPECT_EQ(mob->label.Get(), Child(runt, "Head/Label")->GetComponent<Label>());
    EXPECT_EQ(mob->speed, 2.5f) << "kept from the nested template";

    // Changes a list, a record inside a list and an asset path in the first copy. If copies shared
    // any of these with the template's data, the next copy would show the change.
    mob->parts.clear();
    mob->steps[0].count = 99;
    mob->sprite.path = "sprites/changed";
    auto* again = Child(Instantiate(pack), "Runt")->GetComponent<Mob>();
    ASSERT_EQ(again->parts.size(), 1u) << "a copy's changes stay in that copy";
    EXPECT_EQ(again->parts[0].Get(), Child(again->gameObject(), "Head"));
    EXPECT_EQ(again->steps[0].count, 3);
    EXPECT_EQ(again->sprite.path, "sprites/orc");
}

// Here the source is a live object, so the copy must take its current state and not the values of
// the template it was made from.
TEST(TemplateTest, CopyOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    Runtime rt;
    GameObject* original = Instantiate(Assets::LoadTemplate("templates/Orc"));
    GameObject* outside = GameObject::Create("Outside");
    auto* mob = original->GetComponent<Mob>();
    mob->target = outside;  // outside the copied hierarchy: kept
    // The list now holds three inside references and one outside, which checks that remapping is
    // decided entry by entry.
    mob->parts.push_back(outside);
    mob->speed = 9.0f;  // changed in play: copied
    mob->notData = 99;  // not a data field: the copy has the default
    mob->SetEnabled(false);
    // Reverses the template's "enabled": false, so a copy that went back to the template would be
    // caught.
    Child(original, "Head/Label")->GetComponent<Label>()->SetEnabled(true);
    // Switches off the parent only. Label stays active in itself but sits under an inactive
    // object, so in the copy it must not wake.
    Child(original, "Head")->SetActive(false);

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    auto* copied = copy->GetComponent<Mob>();
    EXPECT_EQ(copied->speed, 9.0f);
    // 7 is the value a fresh Mob starts with.
    EXPECT_EQ(copied->notData, 7);
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(copied->body.Get(), copy->GetComponent<Body>());
    EXPECT_EQ(copied->target.Get(), outside);
    ASSERT_EQ(copied->parts.size(), 4u);
    EXPECT_EQ(copied->parts[0].Get(), copy);
    EXPECT_EQ(copied->parts[1].Get(), Child(copy, "Head"));
    // Entry 3 is the one pushed above: it still points at the same outside object, while entries 0
    // and 1 moved into the copy.
    EXPECT_EQ(copied->parts[3].Get(), outside);
    EXPECT_EQ(copied->eye.Get(), Child(copy, "Head")->transform());
    // A data asset stays shared between the original and the copy.
    EXPECT_EQ(copied->level.get(), mob->level.get());
    EXPECT_EQ(copied->steps.size(), 2u);
    EXPECT_EQ(copied->steps[1].delay, 2.0f);
    // The copied Mob is disabled and woke all the same: Awake depends on the object being active,
    // not on the component being enabled.
    EXPECT_TRUE(copied->awakeSawBody) << "the copy woke with its references in place";

    GameObject* copiedHead = Child(copy, "Head");
    EXPECT_FALSE(copiedHead->activeSelf());
    auto* copiedLabel = Child(copy, "Head/Label")->GetComponent<Label>();
    EXPECT_TRUE(copiedLabel->enabled());
    EXPECT_FALSE(copiedLabel->awakeCalled()) << "under an inactive object";
    // The template's "../.." became a live reference to the original's root, and it must now lead
    // to the copy's root.
    EXPECT_EQ(Child(copy, "Head/Label")->GetComponent<Mob>()->target.Get(), copy);
    EXPECT_EQ(copy->layer(), 6);
    EXPECT_EQ(copy->tag(), "Respawn");

    // A component copy returns the copy's matching component.
    Label* labelCopy = Instantiate(Child(original, "Head/Label")->GetComponent<Label>());
    ASSERT_NE(labelCopy, nullptr);
    // The result has to be a new component, not the one that was passed in.
    EXPECT_NE(labelCopy, Child(original, "Head/Label")->GetComponent<Label>());
    EXPECT_EQ(labelCopy->text, "60");
}

// Covers how the arguments of Instantiate decide the place: a parent alone, a world position with
// a parent, and a position with a rotation.
TEST(TemplateTest, PlacementAndWakingUnderAnInactiveParent) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    Runtime rt;
    Prefab orc = Assets::LoadTemplate("templates/Orc");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});

    // With a parent alone, the template's (1, 0, 2) is taken as local. The parent stands at x =
    // 10, so the world position is (11, 0, 2).
    GameObject* local = Instantiate(orc, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_TRUE(Near(local->transform()->position(), {11, 0, 2})) << "local values kept";

    GameObject* atPoint = Instantiate(orc, glm::vec3(0, 0, 5), parent->transform());
    // The point is in world space even though a parent is given; read as local it would land at
    // (10, 0, 5).
    EXPECT_TRUE(Near(atPoint->transform()->position(), {0, 0, 5}));
    EXPECT_TRUE(Near(atPoint->transform()->eulerAngles(), {0, 90, 0})) << "the template's rotation";

    // glm::quat takes w first, so this is the identity rotation, and it replaces the template's 90
    // degrees.
    GameObject* turned = Instantiate(orc, glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(turned->transform()->eulerAngles(), {0, 0, 0}));

    // A live original under a moved parent: the copy lands at the root at its world place.
    GameObject* liveCopy = Instantiate(local);
    EXPECT_EQ(liveCopy->transform()->parent(), nullptr);
    // Keeping the local values instead would have put the copy at (1, 0, 2).
    EXPECT_TRUE(Near(liveCopy->transform()->position(), {11, 0, 2}));

    // Must come before the copy is made, because a copy under an active parent wakes at once.
    parent->SetActive(false);
    GameObject* sleeping = Instantiate(orc, parent->transform());
    auto* mob = sleeping->GetComponent<Mob>();
    EXPECT_FALSE(mob->awakeCalled());
    parent->SetActive(true);
    EXPECT_TRUE(mob->awakeCalled());
    // The references were filled in while the copy slept, so a late Awake finds them too.
    EXPECT_TRUE(mob->awakeSawBody);
}

TEST(TemplateTest, ResourcesLoadByResourcePath) {
    datatest::TempAssets assets;
    assets.Write("resources/ThemeAsia/Ground/Asia_1.json",
                 R"({ "components": [ { "type": "TBody", "mass": 4 } ] })");
    Runtime rt;
    Prefab ground = Resources::Load("ThemeAsia/Ground/Asia_1");
    ASSERT_TRUE(ground);
    // The stored path includes the "resources/" folder that the caller leaves out.
    EXPECT_EQ(ground.path, "resources/ThemeAsia/Ground/Asia_1");
    EXPECT_EQ(Instantiate(ground)->GetComponent<Body>()->mass, 4.0f);

    std::vector<std::string> warnings;
    // The sink writes into a local vector through a reference, so the old one must be back in
    // place before this test returns.
    Log::Sink old = Log::SetSink([&](Log::Level, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_FALSE(Resources::Load("ThemeAsia/Ground/Nope"));
    Log::SetSink(old);
    // Exactly one warning, and an ASSERT because the next line reads the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("assets/resources/ThemeAsia/Ground/Nope.json"), std::string::npos);
}

// Writes a live component to JSON and reads it back into a fresh one, so that a field handled
// differently by the writer and the reader shows up.
TEST(TemplateTest, WriterProducesDataTheReaderAccepts) {
    datatest::TempAssets assets;
    WriteOrcFiles(assets);
    Runtime rt;
    GameObject* root = Instantiate(Assets::LoadTemplate("templates/Orc"));
    auto* mob = root->GetComponent<Mob>();
    nlohmann::json written = JsonFieldWriter::WriteComponent(*mob);
    EXPECT_EQ(written["type"], "TMob");
    EXPECT_EQ(written["theme"], "Forest");
    // The Orc is a live object at the scene's top level, so its path begins with its own name. In
    // template data the same root is a bare "/".
    EXPECT_EQ(written["body"], "/Orc#TBody");
    EXPECT_EQ(written["target"], "/Orc/Head");
    // The data said "template:Coin"; the writer gives the full path, and the level in the same
    // way.
    EXPECT_EQ(written["drop"], "templates/Coin");
    EXPECT_EQ(written["level"], "levels/01");
    EXPECT_EQ(written["steps"][1]["delay"], 2.0);

    // Read back into a fresh object (references left out: they name live objects).
    for (const char* key : {"body", "label", "target", "eye", "anyBehaviour", "parts"})
        written.erase(key);
    // This Mob belongs to no object; it only needs its fields filled.
    Mob fresh;
    JsonFieldReader reader(written, "written", "");
    fresh.Fields(reader);
    // Runs after Fields has asked for its keys. "type" and "enabled" stand beside the Mob's own
    // fields, so they are passed as allowed extras.
    reader.CheckUnknownKeys("TMob", {"type", "enabled"});
    EXPECT_EQ(fresh.speed, mob->speed);
    EXPECT_EQ(fresh.theme, mob->theme);
    EXPECT_TRUE(Near(Transform::ToEuler(fresh.turn), Transform::ToEuler(mob->turn)));
    // The path in the written data leads back to the same loaded asset, so the pointers are equal.
    EXPECT_EQ(fresh.level.get(), mob->level.get());
    EXPECT_EQ(fresh.steps.size(), 2u);
    EXPECT_EQ(fresh.sprite, mob->sprite);
}

}  // namespace
