// Bad data: each kind of mistake gives one message naming the file, the JSON pointer and what
// was expected, and nothing is created or cached by the failed load.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DataTestSupport.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonSceneSource.h"

using namespace engine;

namespace {

// An Orc as a designer might write it, with the piece each case breaks put in by text.
std::string Orc(const std::string& mobFields, const std::string& extra = "") {
    // The spliced text has to keep the JSON well formed. mobFields follows a comma, so it needs at
    // least one field and no trailing comma, while extra sits between two fields and must bring
    // its own comma, as in "tag": "Boss",. The order of the components fixes the pointers in the
    // expected messages: TBody is 0, TLabel is 1 and TMob is 2, so a bad speed is reported at
    // /components/2/speed. The child Label holds a TLabel and no TBody, which the reference cases
    // rely on.
    return R"({ "name": "Orc", "layer": "Enemy",)" + extra + R"(
  "components": [
    { "type": "TBody", "mass": 1 },
    { "type": "TLabel" },
    { "type": "TMob", )" +
           mobFields + R"( } ],
  "children": [ { "name": "Label", "components": [ { "type": "TLabel", "text": "60" } ] } ] })";
}

// One row of the table: the files to write, what to load, and the error that load must end in.
struct BadCase {
    const char* what;
    // All of them are on disk before the load starts, so a template may name one listed after it.
    // An empty list is a case of its own: the file asked for does not exist.
    std::vector<std::pair<std::string, std::string>> files;  // path under assets/, text
    std::string load;     // "templates/X" (a template), "scene:X" or "level:X" (a data asset)
    // Compared as a whole, so rewording an error means editing its rows here. Some messages also
    // list names kept elsewhere: the fields of TMob in the order its Fields() visits them, and the
    // layers and tags of the real assets/settings/layers.json, which TempAssets copies. Adding a
    // field, layer or tag there changes the text expected here. The file named need not be the one
    // loaded: loading Camp reports Orc.json when the nested Orc is at fault.
    std::string message;  // the exact message
};

// Rows that a spliced field cannot express edit the text of Orc with replace(). There find() gives
// the first match, so "type": "TLabel" hits component 1 and not the label of the child, and the
// length passed must be that of the text taken out: 16 for "type": "TLabel", 5 for TBody or Enemy.
// Both calls of Orc in such a row need the same arguments, or the position found belongs to
// another string. Text that is no longer found gives npos, and replace() then throws
// std::out_of_range while the table is being built.
const std::vector<BadCase>& Cases() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for the whole loop over it.
    static const std::vector<BadCase> cases = {
        {"JSON syntax, with line and column",
         {{"templates/Orc.json", "{ \"name\": \"Orc\",\n  \"layer\": }"}},
         "templates/Orc",
         "assets/templates/Orc.json: line 2, column 12: syntax error while parsing value - "
         "unexpected '}'; expected '[', '{', or a literal"},
        {"an empty file",
         {{"templates/Orc.json", "  \n"}},
         "templates/Orc",
         "assets/templates/Orc.json: the file is empty; expected a JSON value"},
        {"wrong type of value",
         {{"templates/Orc.json", Orc(R"("speed": "fast")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/speed: expected a number"},
        {"an integer field with a fraction",
         {{"templates/Orc.json", Orc(R"("health": 12.5)")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/health: expected an integer"},
        {"a vector of the wrong length",
         {{"templates/Orc.json", Orc(R"("offset": [1, 2])")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/offset: expected an array of 3 numbers"},
        {"a list element of the wrong type",
         {{"templates/Orc.json", Orc(R"("steps": [ { "count": 1 }, { "count": "two" } ])")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/steps/1/count: expected an integer"},
        {"a missing component type",
         {{"templates/Orc.json",
           Orc(R"("speed": 1)")
               .replace(Orc(R"("speed": 1)").find(R"("type": "TLabel")"), 16, R"("text": "x")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/1: missing field \"type\" (the component type)"},
        {"an unknown component type",
         {{"templates/Orc.json",
           Orc(R"("speed": 1)").replace(Orc(R"("speed": 1)").find("TBody"), 5, "TBodyy")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/0/type: unknown component type \"TBodyy\""},
        {"more components on one object than the limit",
         {{"templates/Orc.json",
           [] {
               std::string list;
               // 257 is one more than the 256 the message allows, so the case sits right at the
               // edge of the limit. The separator goes before each entry but the first, because a
               // trailing comma would be a syntax error and hide the error meant here. Wrapping it
               // in std::string is what lets + join it to the literal after it.
               for (int i = 0; i < 257; ++i)
                   list += std::string(i ? ", " : "") + R"({ "type": "TLabel" })";
               // The components are valid one by one, so the error points at the list,
               // /components, and not at an element.
               return R"({ "name": "Orc", "components": [ )" + list + " ] }";
           }()}},
         "templates/Orc",
         "assets/templates/Orc.json: /components: 257 components on one object: at most 256"},
        {"an unknown enum name lists the names",
         {{"templates/Orc.json", Orc(R"("theme": "Jungle")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/theme: expected one of Asia, Desert, Forest, "
         "not \"Jungle\""},
        {"a misspelt field name",
         {{"templates/Orc.json", Orc(R"("sped": 2)")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/sped: unknown field of TMob (its fields: "
         "speed, health, theme, offset, turn, body, label, target, eye, anyBehaviour, parts, "
         "drop, level, sprite, steps)"},
        {"a misspelt field inside a record",
         {{"templates/Orc.json", Orc(R"("steps": [ { "cout": 1 } ])")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/steps/0/cout: unknown field (its fields: "
         "count, delay)"},
        {"a reference to a missing child",
         {{"templates/Orc.json", Orc(R"("label": "Lable#TLabel")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/label: reference \"Lable#TLabel\" leads "
         "nowhere: \"Orc\" has no child \"Lable\""},
        {"a reference to a missing component",
         {{"templates/Orc.json", Orc(R"("body": "Label")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/body: reference \"Label\" leads nowhere: "
         "\"Label\" has no TBody"},
        {"a reference to a component of another type",
         {{"templates/Orc.json", Orc(R"("label": ".#TBody")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/label: expected a reference to a TLabel; "
         "\".#TBody\" is a TBody"},
        {"a reference above the template's root",
         {{"templates/Orc.json", Orc(R"("target": "../Other")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/target: reference \"../Other\" leads "
         "nowhere: it goes above the root of its template"},
        {"an unknown layer name lists the layers",
         {{"templates/Orc.json",
           Orc(R"("speed": 1)").replace(Orc(R"("speed": 1)").find("Enemy"), 5, "Enemies")}},
         "templates/Orc",
         "assets/templates/Orc.json: /layer: expected a layer from assets/settings/layers.json "
         "(Default, TransparentFX, Ignore Raycast, Water, UI, Enemy, Player, EnemyDetector, "
         "PlayerAttack, AttackRange, Loot, PickUp, Track, Meteor), not \"Enemies\""},
        {"an unknown tag",
         {{"templates/Orc.json", Orc(R"("speed": 1)", R"( "tag": "Boss",)")}},
         "templates/Orc",
         "assets/templates/Orc.json: /tag: expected a tag from assets/settings/layers.json "
         "(Untagged, Player, MobTrigger, MainCamera, Respawn, Finish, EditorOnly), not \"Boss\""},
        {"an unknown object property",
         {{"templates/Orc.json", Orc(R"("speed": 1)", R"( "postion": [0, 0, 0],)")}},
         "templates/Orc",
         "assets/templates/Orc.json: /postion: unknown field (an object has name, template, "
         "layer, tag, active, position, rotation, scale, components, children, overrides)"},
        {"a missing file", {}, "templates/Orc", "assets/templates/Orc.json: file not found"},
        {"a number no double holds, at its JSON path",
         {{"templates/Orc.json", Orc(R"("speed": 111E+11111)")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/speed: expected a number a double can hold "
         "(number overflow parsing '111E+11111')"},
        {"a number beyond a float",
         {{"templates/Orc.json", Orc(R"("offset": [0, 1e300, 0])")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/offset/1: expected a number from -3.4e38 to "
         "3.4e38"},
        {"an empty entry in a list (null means none for a field, not in a list)",
         {{"templates/Orc.json", Orc(R"("parts": [ "Label", null ])")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/parts/1: expected a reference to a GameObject, "
         "not an empty entry (a list holds no nulls)"},
        {"a mesh that does not exist",
         {{"templates/Rock.json",
           R"({ "components": [ { "type": "MeshFilter", "mesh": "../../etc/passwd" } ] })"}},
         "templates/Rock",
         "assets/templates/Rock.json: /components/0/mesh: expected a mesh (cube, sphere, capsule, "
         "cylinder, cone, plane, quad, or \"\" for none), not \"../../etc/passwd\""},
        {"a missing nested template is reported where it is named",
         {{"templates/Camp.json", R"({ "children": [ { "template": "templates/Gob" } ] })"}},
         "templates/Camp",
         "assets/templates/Camp.json: /children/0/template: no template \"templates/Gob\" "
         "(assets/templates/Gob.json not found)"},
        {"bad data inside a nested template names that file",
         {{"templates/Camp.json", R"({ "children": [ { "template": "templates/Orc" } ] })"},
          {"templates/Orc.json", Orc(R"("speed": true)")}},
         "templates/Camp",
         "assets/templates/Orc.json: /components/2/speed: expected a number"},
        {"a missing template in a field",
         {{"templates/Orc.json", Orc(R"("drop": "template:Coin")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/drop: no template \"templates/Coin\" "
         "(assets/templates/Coin.json not found)"},
        {"a path out of the assets folder",
         {{"templates/Camp.json", R"({ "children": [ { "template": "../secret/Orc" } ] })"}},
         "templates/Camp",
         "assets/templates/Camp.json: /children/0/template: the path \"../secret/Orc\" leaves "
         "the assets folder (\"..\" is not allowed)"},
        {"an absolute path",
         {{"templates/Orc.json", Orc(R"("sprite": "/etc/passwd")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/sprite: the path \"/etc/passwd\" leaves the "
         "assets folder (paths are relative to it)"},
        {"a template that includes itself",
         {{"templates/A.json", R"({ "children": [ { "template": "templates/B" } ] })"},
          {"templates/B.json", R"({ "children": [ { "template": "template:A" } ] })"}},
         "templates/A",
         "assets/templates/B.json: /children/0/template: template \"templates/A\" includes "
         "itself (templates/A -> templates/B -> templates/A)"},
        {"an override of a child the template lacks",
         {{"templates/Orc.json", Orc(R"("speed": 1)")},
          {"templates/Camp.json",
           R"({ "children": [ { "template": "templates/Orc", "overrides": { "Head": { "active": false } } } ] })"}},
         "templates/Camp",
         "assets/templates/Camp.json: /children/0/overrides/Head: no object \"Head\" in the "
         "template (\"Orc\" has no child \"Head\")"},
        {"a data asset with a wrong enum name",
         {{"levels/01.json", R"({ "theme": "Moon" })"}},
         "level:01",
         "assets/levels/01.json: /theme: expected one of Asia, Desert, Forest, not \"Moon\""},
        {"a data asset with an unknown field",
         {{"levels/01.json", R"({ "theme": "Asia", "stepz": [] })"}},
         "level:01",
         "assets/levels/01.json: /stepz: unknown field of TLevel (its fields: theme, steps)"},
        {"a data asset field naming a missing asset",
         {{"templates/Orc.json", Orc(R"("level": "level:07")")}},
         "templates/Orc",
         "assets/templates/Orc.json: /components/2/level: no TLevel asset \"levels/07\" "
         "(assets/levels/07.json not found)"},
        {"a nine-slice image with a negative border",
         {{"templates/Button.json",
           R"({ "components": [ { "type": "Image", "imageType": "Sliced", "spriteBorder": [20, -1, 20, 20] } ] })"}},
         "templates/Button",
         "assets/templates/Button.json: /components/0/spriteBorder: expected borders of 0 or "
         "more sprite pixels"},
        {"a scene without its object list",
         {{"scenes/Bad.json", R"({ "object": [] })"}},
         "scene:Bad",
         "assets/scenes/Bad.json: /object: unknown field (a scene has objects)"},
        {"a scene reference to a missing object",
         {{"scenes/Bad.json",
           R"({ "objects": [ { "name": "Hero", "components": [ { "type": "TMob", "target": "/Camera" } ] } ] })"}},
         "scene:Bad",
         "assets/scenes/Bad.json: /objects/0/components/0/target: reference \"/Camera\" leads "
         "nowhere: the scene has no object \"Camera\""},
    };
    return cases;
}

// Picks the loader by the prefix of the text. Text with neither prefix goes to LoadTemplate, so a
// mistyped prefix in a row shows up as a wrong message from the template loader. The results are
// dropped, since the caller is after the DataError thrown on the way.
void Load(const std::string& what) {
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the prefix.
    if (what.rfind("scene:", 0) == 0) {
        JsonSceneSource scenes;
        // Drops the 6 characters of the prefix: "scene:Bad" becomes "Bad", the name listed in
        // scenes/build.json and that of the file scenes/Bad.json.
        scenes.Validate(what.substr(6));
    } else if (what.rfind("level:", 0) == 0) {
        // Unlike a scene name, the text keeps its prefix here: "level:01" is expected to lead to
        // assets/levels/01.json.
        Assets::Load<datatest::Level>(what);
    } else {
        Assets::LoadTemplate(what);
    }
}

TEST(BadDataTest, EachMistakeGivesItsMessage) {
    for (const BadCase& c : Cases()) {
        // Names the row in any failure reported during this pass, since all rows share the same
        // expectations below.
        SCOPED_TRACE(c.what);
        // A new folder for each row: many rows write templates/Orc.json, and a file left over from
        // one would spoil the next, above all the row that expects no file at all.
        datatest::TempAssets assets;
        // Written for every row, though only the scene rows load a scene; the name must match the
        // one those rows use.
        assets.Write("scenes/build.json", R"({ "scenes": ["Bad"] })");
        for (const auto& [path, text] : c.files) assets.Write(path, text);
        // Declared after the assets, so it is destroyed first, while the assets root still points
        // at the folder of this row.
        Runtime rt;
        try {
            Load(c.load);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const DataError& e) {
            // An exception of another type is not caught here: it ends the test at this row, and
            // the rows after it do not run.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Checked after the load has failed and while the Runtime still lives. In the row with
        // Hero the object is well formed up to its target, so a loader that created objects as it
        // read would be caught here.
        EXPECT_EQ(rt.scene().objectCount(), 0u) << "nothing is created while loading";
    }
}

// Loads the same path twice, first with bad data and then with good, to show that the failure was
// not remembered.
TEST(BadDataTest, AFailedLoadLeavesNothingBehind) {
    datatest::TempAssets assets;
    assets.Write("templates/Orc.json", Orc(R"("speed": "fast")"));
    // One Runtime and one assets folder serve both loads. Renewing either between them could clear
    // a leftover and make the test pass for the wrong reason.
    Runtime rt;
    EXPECT_THROW(Assets::LoadTemplate("templates/Orc"), DataError);
    // Fixed on disk: the next load reads the file again rather than a half-made template.
    assets.Write("templates/Orc.json", Orc(R"("speed": 4)"));
    // A DataError here would mean that the second load still saw the bad text, and would fail the
    // test by escaping it.
    Prefab orc = Assets::LoadTemplate("templates/Orc");
    // Stops the test on an empty prefab, because the next line reads through its data.
    ASSERT_TRUE(orc);
    // Nodes are objects, not components: the root Orc and its child Label make 2, whatever the
    // number of components they carry.
    EXPECT_EQ(orc.data->nodes.size(), 2u);
}

}  // namespace
