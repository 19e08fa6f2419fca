#include "engine/data/TemplateLoader.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

// The most components one object may hold (assets/README.md): components look each other up
// on their object as they wake, so an object's load grows with the square of its list.
constexpr std::size_t kMostComponents = 256;

// One list serves both the key checks and the error text, so a new property needs an entry here as
// well as code in ApplyProperties; without the entry it is refused as unknown.
constexpr std::string_view kNodeKeys[] = {"name",       "template", "layer",    "tag",
                                          "active",     "position", "rotation", "scale",
                                          "components", "children", "overrides"};

// Joins the accepted keys for error messages. Without the template keys it leaves out "template"
// and "overrides", which an entry inside "overrides" may not set.
std::string KeyList(bool withTemplateKeys) {
    std::string s;
    for (std::string_view k : kNodeKeys) {
        if (!withTemplateKeys && (k == "template" || k == "overrides")) continue;
        s += (s.empty() ? "" : ", ") + std::string(k);
    }
    return s;
}

// A node while the file is parsed: nested templates are copied in and then overridden, so the
// tree is easiest to edit in this form; it is flattened at the end.
struct BuildNode {
    // While the node is in tree form, the parent and children indexes inside props mean nothing;
    // the nesting of the vector below holds the hierarchy, and Flatten writes the indexes.
    TemplateData::Node props;
    std::vector<BuildNode> children;
};

// Rebuilds the subtree at index as a tree of copies. The indexes are cleared because they count in
// data's own array and would be wrong in the hierarchy the copy joins.
BuildNode Unflatten(const TemplateData& data, int index) {
    BuildNode n;
    n.props = data.nodes[std::size_t(index)];
    n.props.children.clear();
    n.props.parent = -1;
    for (int c : data.nodes[std::size_t(index)].children) n.children.push_back(Unflatten(data, c));
    return n;
}

// Appends the subtree in depth-first order: a root with children A (holding A1) and B becomes
// nodes 0 root, 1 A, 2 A1, 3 B, with parents -1, 0, 1, 0. Nodes are addressed by index throughout
// because each push_back may move the array. The properties are moved out, so n must not be used
// afterwards.
void Flatten(BuildNode& n, int parent, TemplateData& out) {
    const int index = int(out.nodes.size());
    out.nodes.push_back(std::move(n.props));
    out.nodes.back().parent = parent;
    out.nodes.back().children.clear();
    if (parent >= 0) out.nodes[std::size_t(parent)].children.push_back(index);
    for (BuildNode& c : n.children) Flatten(c, index, out);
}

// The part after the last slash, or the whole path when it has none: "templates/Orc" gives "Orc",
// the name of a template's root when the data sets none.
std::string LastSegment(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds the tree for one file. It keeps only the file's display name, for messages and for the
// layers it creates; text from nested files is parsed by their own load.
class Parser {
public:
    explicit Parser(std::string file) : _file(std::move(file)) {}

    // A node of this file at `depth` below the file's root (scene objects start at 1: the
    // scene's top is above them).
    BuildNode ParseNode(const json& j, const std::string& ptr, int depth,
                        const std::string& defaultName) {
        if (!j.is_object()) Fail(ptr, "expected an object (a game object)");
        // Keys are checked before anything is applied, so a misspelled property is an error at its
        // own pointer instead of being silently ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : kNodeKeys) known = known || k == it.key();
            if (!known)
                Fail(DataError::Pointer(ptr, it.key()),
                     "unknown field (an object has " + KeyList(true) + ")");
        }
        BuildNode node;
        // The order decides who wins: the template's own values, then the properties written
        // beside "template", then the overrides. Children written beside "template" are already
        // attached when the overrides run, so an override path can reach them too.
        auto t = j.find("template");
        if (t != j.end()) {
            node = Instance(*t, DataError::Pointer(ptr, "template"));
            ApplyProperties(node, j, ptr, depth, true);
            if (auto o = j.find("overrides"); o != j.end())
                ApplyOverrides(node, *o, DataError::Pointer(ptr, "overrides"), depth);
        } else {
            if (j.contains("overrides"))
                Fail(DataError::Pointer(ptr, "overrides"),
                     "overrides belong to an object made from a \"template\"");
            // Set before the properties so that a "name" in the data replaces it. An object made
            // from a template does not get this default: it keeps the name of the template's root
            // unless it sets one.
            node.props.name = defaultName;
            ApplyProperties(node, j, ptr, depth, false);
        }
        return node;
    }

private:
    [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const {
        throw DataError(_file, pointer, problem);
    }

    // A copy of the nested template's hierarchy.
    BuildNode Instance(const json& value, const std::string& ptr) {
        if (!value.is_string()) Fail(ptr, "expected a template path (such as \"templates/Orc\")");
        std::string path, problem;
        if (!Assets::NormalizePath(value.get<std::string>(), path, problem)) Fail(ptr, problem);
        // Asked before LoadTemplate, so a template that leads back to itself is reported with the
        // chain of files instead of starting another nested load.
        if (std::string chain = Assets::LoadingChain(path); !chain.empty())
            Fail(ptr, "template \"" + path + "\" includes itself (" + chain + ")");
        if (!Assets::Exists(path))
            Fail(ptr, "no template \"" + path + "\" (" + Assets::DisplayName(path + ".json") +
                          " not found)");
        // The nested template arrives flattened, with its own overrides already in its layers.
        // Unflatten copies it from node 0, its single top, so edits made to this instance do not
        // reach the loaded template. The copied layers keep their file, pointer and rootUp; rootUp
        // counts steps up from the object, so it stays right however deep the copy is placed.
        Prefab nested = Assets::LoadTemplate(path);
        return Unflatten(*nested.data, 0);
    }

    // The properties an object sets; with `merge`, components whose type the object already
    // has are overridden field by field instead of added.
    void ApplyProperties(BuildNode& node, const json& j, const std::string& ptr, int depth,
                         bool merge) {
        // Only keys present in the JSON are touched, so an instance keeps its template's value for
        // everything else. Position, rotation and scale replace the old value whole rather than
        // adding to it.
        TemplateData::Node& n = node.props;
        if (auto v = j.find("name"); v != j.end()) {
            if (!v->is_string() || v->get_ref<const std::string&>().empty())
                Fail(DataError::Pointer(ptr, "name"), "expected a name (a non-empty string)");
            n.name = v->get<std::string>();
        }
        if (auto v = j.find("layer"); v != j.end())
            n.layer = Layer(*v, DataError::Pointer(ptr, "layer"));
        if (auto v = j.find("tag"); v != j.end()) {
            const std::string p = DataError::Pointer(ptr, "tag");
            if (!v->is_string()) Fail(p, "expected a tag name");
            if (!Tags::IsDefined(v->get_ref<const std::string&>()))
                Fail(p, "expected a tag from " + Assets::DisplayName("settings/layers.json") +
                            " (" + TagList() + "), not \"" + v->get<std::string>() + "\"");
            n.tag = v->get<std::string>();
        }
        if (auto v = j.find("active"); v != j.end()) {
            if (!v->is_boolean()) Fail(DataError::Pointer(ptr, "active"), "expected true or false");
            n.active = v->get<bool>();
        }
        if (auto v = j.find("position"); v != j.end())
            JsonFieldReader::ReadNumbers(*v, &n.position.x, 3, _file,
                                         DataError::Pointer(ptr, "position"));
        if (auto v = j.find("rotation"); v != j.end()) {
            glm::vec3 euler;
            JsonFieldReader::ReadNumbers(*v, &euler.x, 3, _file,
                                         DataError::Pointer(ptr, "rotation"));
            n.rotation = Transform::FromEuler(euler);
        }
        if (auto v = j.find("scale"); v != j.end())
            JsonFieldReader::ReadNumbers(*v, &n.scale.x, 3, _file,
                                         DataError::Pointer(ptr, "scale"));
        if (auto v = j.find("components"); v != j.end())
            Components(n, *v, DataError::Pointer(ptr, "components"), depth, merge);
        // Children are appended after those already there, so an instance's or override's
        // "children" extend the template's list and cannot replace or remove an object in it.
        if (auto v = j.find("children"); v != j.end()) {
            const std::string cp = DataError::Pointer(ptr, "children");
            if (!v->is_array()) Fail(cp, "expected an array of objects");
            for (std::size_t i = 0; i < v->size(); ++i)
                node.children.push_back(
                    ParseNode((*v)[i], DataError::Pointer(cp, i), depth + 1, "GameObject"));
        }
    }

    int Layer(const json& v, const std::string& p) {
        // This also holds for unsigned numbers, which is how the parser stores integers without a
        // minus sign. A number with a fraction part, even 6.0, is not an integer here and falls
        // through to the name check, which refuses it.
        if (v.is_number_integer()) {
            // Compared before narrowing: 4294967302 must not pass as layer 6.
            const bool inRange =
                v.is_number_unsigned()
                    ? v.get<std::uint64_t>() < std::uint64_t(Layers::kCount)
                    : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < Layers::kCount;
            if (!inRange) Fail(p, "expected a layer from 0 to 31");
            return int(v.get<std::int64_t>());
        }
        if (!v.is_string()) Fail(p, "expected a layer name");
        int layer = Layers::NameToLayer(v.get_ref<const std::string&>());
        if (layer < 0)
            Fail(p, "expected a layer from " + Assets::DisplayName("settings/layers.json") + " (" +
                        Layers::NamesText() + "), not \"" + v.get<std::string>() + "\"");
        return layer;
    }

    static std::string TagList() {
        std::string s;
        for (const std::string& t : Tags::All()) s += (s.empty() ? "" : ", ") + t;
        return s;
    }

    // Without merge each entry adds a component, so two entries of one type give two components.
    // With merge an entry becomes another layer on the first component of its type, or a new
    // component when there is none; two entries of a new type in one merged list therefore end up
    // as two layers of one component.
    void Components(TemplateData::Node& n, const json& list, const std::string& ptr, int depth,
                    bool merge) {
        if (!list.is_array()) Fail(ptr, "expected an array of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            const std::string cp = DataError::Pointer(ptr, i);
            if (!c.is_object()) Fail(cp, "expected a component (an object with a \"type\")");
            auto t = c.find("type");
            if (t == c.end()) Fail(cp, "missing field \"type\" (the component type)");
            const std::string tp = DataError::Pointer(cp, "type");
            if (!t->is_string()) Fail(tp, "expected a component type name");
            const std::string& type = t->get_ref<const std::string&>();
            if (type == "Transform")
                Fail(tp,
                     "the Transform is not listed: set the object's position, rotation and scale");
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry) Fail(tp, "unknown component type \"" + type + "\"");
            // The whole entry is kept as written and its field values are read later, in
            // ReadLayer. The depth becomes rootUp: climbing that many parents from this object
            // reaches the root of the file the entry was written in.
            TemplateData::FieldLayer layer{c, _file, cp, depth};
            TemplateData::ComponentData* target = nullptr;
            if (merge)
                for (auto& existing : n.components)
                    if (existing.type == type) {
                        target = &existing;
                        break;
                    }
            if (!target) {
                n.components.push_back(TemplateData::ComponentData{type, entry, {}, {}, {}});
                target = &n.components.back();
            }
            // Layers are read in this order, so the one appended last has the final say on any
            // field it sets.
            target->layers.push_back(std::move(layer));
        }
        // Counts the components after merging, including those from the template, so entries that
        // only override do not use up the limit.
        if (n.components.size() > kMostComponents)
            Fail(ptr, std::to_string(n.components.size()) + " components on one object: at most " +
                          std::to_string(kMostComponents));
    }

    // "overrides": { "Detector": { ...properties }, "Detector/Range": { ... } }: objects inside
    // the nested template, by path from its root.
    void ApplyOverrides(BuildNode& instance, const json& overrides, const std::string& ptr,
                        int depth) {
        if (!overrides.is_object())
            Fail(ptr, "expected an object: { \"Child/Path\": { properties to set } }");
        // The JSON object iterates in sorted key order, so "Detector" is applied before
        // "Detector/Range". Each path is looked up in the tree as the earlier overrides left it,
        // including any names they set.
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string op = DataError::Pointer(ptr, it.key());
            BuildNode* target = &instance;
            int below = 0;
            std::size_t start = 0;
            const std::string& path = it.key();
            // For "Detector/Range" the first turn takes "Detector" and sets start to 9, the second
            // takes "Range" and sets it to 15, past the size of 14, leaving below at 2. With <=
            // rather than <, an empty key or a trailing slash still gets a turn and looks for a
            // child with an empty name. The first child of a matching name is taken.
            while (start <= path.size()) {
                std::size_t end = path.find('/', start);
                if (end == std::string::npos) end = path.size();
                std::string name = path.substr(start, end - start);
                BuildNode* next = nullptr;
                for (BuildNode& c : target->children)
                    if (c.props.name == name) {
                        next = &c;
                        break;
                    }
                if (!next)
                    Fail(op, "no object \"" + path + "\" in the template (\"" + target->props.name +
                                 "\" has no child \"" + name + "\")");
                target = next;
                ++below;
                start = end + 1;
            }
            const json& value = it.value();
            if (!value.is_object()) Fail(op, "expected an object of properties to set");
            // Override entries do not pass through ParseNode, so their keys are checked here,
            // against the shorter list.
            for (auto k = value.begin(); k != value.end(); ++k)
                if (k.key() == "template" || k.key() == "overrides" ||
                    std::find(std::begin(kNodeKeys), std::end(kNodeKeys), k.key()) ==
                        std::end(kNodeKeys))
                    Fail(DataError::Pointer(op, k.key()),
                         "unknown field (an override sets " + KeyList(false) + ")");
            // The depth is counted from the root of the overriding file: for an instance at depth
            // 1, an override of "Detector/Range" gets 1 + 2 = 3. A "/" in a reference written
            // there thus means this file's root, not the nested template's.
            ApplyProperties(*target, value, op, depth + below, true);
        }
    }

    std::string _file;
};

// Stand-ins for what a template will make, while its layers are read: a detached object per
// node and a detached instance per component. References read from the data point at them, so
// that a recorded tape can say which node and component each reference names (looked up by
// address: a scene's references would otherwise each search every stand-in before them, and
// a scene of 34,000 objects took minutes).
struct StandIns {
    std::vector<std::unique_ptr<GameObject>> objects;
    // Indexed as the data is: components[i][k] stands in for nodes[i].components[k]. ReadLayer and
    // ReadComponents rely on the two staying parallel.
    std::vector<std::vector<std::unique_ptr<Component>>> components;
    std::unordered_map<const Object*, FieldTape::Target> places;

    explicit StandIns(const TemplateData& data) : components(data.nodes.size()) {
        for (std::size_t i = 0; i < data.nodes.size(); ++i) {
            objects.push_back(GameObject::CreateDetached(data.nodes[i].name));
            // The last value says what the address is: the object itself, its transform, or
            // otherwise an index into the node's components.
            places[objects.back().get()] = {nullptr, int(i), FieldTape::Target::kObject};
            places[objects.back()->transform()] = {nullptr, int(i), FieldTape::Target::kTransform};
            for (const auto& c : data.nodes[i].components) {
                assert(c.entry->make && "registered component types can be made detached");
                components[i].push_back(c.entry->make());
                places[components[i].back().get()] = {nullptr, int(i),
                                                      int(components[i].size()) - 1};
            }
        }
    }
};

// Records references to stand-ins as places in the template.
class StandInReferences final : public FieldTape::References {
public:
    explicit StandInReferences(const StandIns& standIns) : _standIns(standIns) {}
    FieldTape::Target Record(Object* target) const override {
        const auto place = _standIns.places.find(target);
        assert(place != _standIns.places.end() && "a template's references lead inside it");
        return place != _standIns.places.end() ? place->second : FieldTape::Target{};
    }
    Object* Play(const FieldTape::Target&) const override { return nullptr; }

private:
    const StandIns& _standIns;
};

// Reads one layer of a component's data into `instance`, its references resolved inside the
// hierarchy and checked against their field's type.
void ReadLayer(const TemplateData& data, int node, const TemplateData::FieldLayer& layer,
               const std::string& type, Component& instance, const StandIns& standIns,
               std::optional<bool>& enabled) {
    JsonFieldReader::Handlers handlers;
    handlers.reference = [&](const std::string& text, const ReferenceField& field,
                             const std::string& pointer) {
        // Uses the rootUp of the layer being read, not of the component, since layers of one
        // component may come from files with different roots.
        auto target =
            TemplateLoader::ResolveReference(data, node, layer.rootUp, text, layer.file, pointer);
        const std::size_t at = std::size_t(target.node);
        const auto& tnode = data.nodes[at];
        const std::string targetType = field.targetType;
        auto fail = [&](const std::string& why) { throw DataError(layer.file, pointer, why); };
        if (targetType == "GameObject") {
            if (!target.type.empty())
                fail("expected a reference to an object (a path without \"#" + target.type + "\")");
            field.set(field.ref, standIns.objects[at].get());
            return;
        }
        if (targetType == "Transform") {
            if (!target.type.empty() && target.type != "Transform")
                fail("expected a reference to a Transform, not a " + target.type);
            field.set(field.ref, standIns.objects[at]->transform());
            return;
        }
        // Any other target type is a component. "#Transform" and "#GameObject" are refused first
        // because neither is in the node's component list, which the search below goes through.
        if (!target.type.empty()) {
            if (target.type == "Transform" || target.type == "GameObject")
                fail("expected a reference to a " + targetType + ", not a " + target.type);
            if (!ComponentRegistry::Find(target.type))
                fail("unknown component type \"" + target.type + "\" in reference \"" + text +
                     "\"");
        }
        // The first component there that fits, as GetComponent finds it.
        const auto& candidates = standIns.components[at];
        for (std::size_t m = 0; m < candidates.size(); ++m) {
            if (!target.type.empty() && tnode.components[m].type != target.type) continue;
            field.set(field.ref, candidates[m].get());
            // The field itself judges the fit: it is set, then read back, and null means the
            // candidate is not of its type. Without a "#Type" the search goes on to the next
            // component; with one, the first component of that exact type must fit or the
            // reference fails.
            if (field.get(field.ref) != nullptr) return;
            if (!target.type.empty())
                fail("expected a reference to a " + targetType + "; \"" + text + "\" is a " +
                     target.type);
        }
        fail("reference \"" + text + "\" leads nowhere: \"" + tnode.name + "\" has no " +
             (target.type.empty() ? targetType : target.type));
    };
    JsonFieldReader reader(layer.values, layer.file, layer.pointer, &handlers);
    instance.Fields(reader);
    // Only behaviours can be switched on and off, so "enabled" on any other component is reported
    // as an unknown key.
    if (!dynamic_cast<Behaviour*>(&instance)) {
        reader.CheckUnknownKeys(type, {"type"});
        return;
    }
    reader.CheckUnknownKeys(type, {"type", "enabled"});
    // A layer without "enabled" leaves the value of earlier layers alone, and if no layer sets it
    // the optional stays empty.
    if (auto e = layer.values.find("enabled"); e != layer.values.end()) {
        if (!e->is_boolean())
            throw DataError(layer.file, DataError::Pointer(layer.pointer, "enabled"),
                            "expected true or false");
        enabled = e->get<bool>();
    }
}

// Reads every component's layers, in order, into a stand-in (so bad data fails here, before
// anything is created), and records the result as the component's tape for Instantiate.
void ReadComponents(TemplateData& data) {
    const StandIns standIns(data);
    const StandInReferences references(standIns);
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        auto& node = data.nodes[i];
        for (std::size_t k = 0; k < node.components.size(); ++k) {
            TemplateData::ComponentData& c = node.components[k];
            Component& instance = *standIns.components[i][k];
            // All layers go into the same instance: if the template's layer sets a field to 2 and
            // an override sets it to 5, the instance ends with 5 and keeps the other fields of the
            // first layer.
            for (const TemplateData::FieldLayer& layer : c.layers)
                ReadLayer(data, int(i), layer, c.type, instance, standIns, c.enabled);
            c.fields.Record(instance, references);
        }
    }
}

}  // namespace

// The root is at depth 0 with an empty pointer, so its references treat the object itself as "/".
// The result has exactly one top node.
std::shared_ptr<TemplateData> TemplateLoader::LoadTemplate(const json& j, const std::string& path,
                                                           const std::string& file) {
    Parser parser(file);
    BuildNode root = parser.ParseNode(j, "", 0, LastSegment(path));
    auto data = std::make_shared<TemplateData>();
    data->path = path;
    Flatten(root, -1, *data);
    ReadComponents(*data);
    return data;
}

// Differs from a template in that it has a top node for each listed object. An empty "objects"
// array is accepted and leaves nodes empty, in which case root() must not be called.
std::shared_ptr<TemplateData> TemplateLoader::LoadScene(const json& j, const std::string& path,
                                                        const std::string& file) {
    if (!j.is_object()) throw DataError(file, "", "expected an object with \"objects\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects")
            throw DataError(file, DataError::Pointer("", it.key()),
                            "unknown field (a scene has objects)");
    auto objects = j.find("objects");
    if (objects == j.end()) throw DataError(file, "", "missing field \"objects\"");
    if (!objects->is_array()) throw DataError(file, "/objects", "expected an array of objects");
    Parser parser(file);
    auto data = std::make_shared<TemplateData>();
    data->path = path;
    // Starting at depth 1 puts rootUp one step above each top object, which ResolveReference takes
    // as the top of the scene; that is how "/Other" reaches a sibling object.
    for (std::size_t i = 0; i < objects->size(); ++i) {
        BuildNode node =
            parser.ParseNode((*objects)[i], DataError::Pointer("/objects", i), 1, "GameObject");
        Flatten(node, -1, *data);
    }
    // Waits until all objects are flattened, so that an object can refer to one listed after it.
    ReadComponents(*data);
    return data;
}

// Walks the path from the holder, or from the root that rootUp leads to when the path starts with
// "/", and returns the node with the type named after "#". It does not check that the node has
// such a component; ReadLayer does that. Where siblings share a name, the first one is taken.
TemplateLoader::ReferenceTarget TemplateLoader::ResolveReference(const TemplateData& data,
                                                                 int holder, int rootUp,
                                                                 const std::string& text,
                                                                 const std::string& file,
                                                                 const std::string& pointer) {
    auto nowhere = [&](const std::string& why) {
        throw DataError(file, pointer, "reference \"" + text + "\" leads nowhere: " + why);
    };
    if (text.empty())
        throw DataError(file, pointer, "expected a reference path; write null for none");
    ReferenceTarget target;
    std::string objectPath = text;
    // "Detector/Range#Sensor" splits into the path "Detector/Range" and the type "Sensor". In
    // "#Sensor" the path is empty, the loop below does not run, and the holder itself is the
    // target.
    if (std::size_t hash = text.find('#'); hash != std::string::npos) {
        objectPath = text.substr(0, hash);
        target.type = text.substr(hash + 1);
        if (target.type.empty())
            throw DataError(file, pointer,
                            "expected a component type after '#' in \"" + text + "\"");
    }
    int cur = holder;
    bool top = false;    // at the top of the scene, above its objects
    int below = rootUp;  // steps below the root "/" stands for
    std::size_t start = 0;
    if (!objectPath.empty() && objectPath[0] == '/') {
        // Running out of parents before rootUp steps means the root is the top of a scene. A scene
        // object with rootUp 1 has no parent, so top is set at once; its child, with rootUp 2,
        // climbs one step and then does the same.
        for (int k = 0; k < rootUp; ++k) {
            if (data.nodes[std::size_t(cur)].parent < 0) {
                top = true;
                break;
            }
            cur = data.nodes[std::size_t(cur)].parent;
        }
        below = 0;
        start = 1;
    }
    // A single trailing slash is ignored, since start then equals the size. A doubled slash inside
    // the path gives an empty segment, which is refused.
    while (start < objectPath.size()) {
        std::size_t end = objectPath.find('/', start);
        if (end == std::string::npos) end = objectPath.size();
        const std::string seg = objectPath.substr(start, end - start);
        start = end + 1;
        if (seg.empty()) nowhere("an empty name in the path");
        if (seg == ".") continue;
        if (seg == "..") {
            // below is the number of ".." steps still allowed; entering a child adds one. It keeps
            // a reference inside the file it was written in even when that template sits deep in a
            // larger hierarchy: from an object with rootUp 2, "../.." reaches the root and a third
            // ".." fails.
            if (top || below == 0) nowhere("it goes above the root of its template");
            --below;
            int parent = data.nodes[std::size_t(cur)].parent;
            if (parent < 0)
                top = true;
            else
                cur = parent;
            continue;
        }
        int found = -1;
        if (top) {
            // The top of a scene has no node of its own, so its children are found by scanning for
            // nodes without a parent.
            for (std::size_t t = 0; t < data.nodes.size() && found < 0; ++t)
                if (data.nodes[t].parent < 0 && data.nodes[t].name == seg) found = int(t);
            if (found < 0) nowhere("the scene has no object \"" + seg + "\"");
        } else {
            for (int c : data.nodes[std::size_t(cur)].children)
                if (data.nodes[std::size_t(c)].name == seg) {
                    found = c;
                    break;
                }
            if (found < 0)
                nowhere("\"" + data.nodes[std::size_t(cur)].name + "\" has no child \"" + seg +
                        "\"");
        }
        cur = found;
        top = false;
        ++below;
    }
    // Reached in a scene by "/" alone or by ".." from a top object. In a template, "/" ends on the
    // root node and is a valid target.
    if (top) nowhere("it names the scene, not an object");
    target.node = cur;
    return target;
}

}  // namespace engine
