#include "engine/data/Assets.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/data/DataAssetRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TemplateData.h"
#include "engine/data/TemplateLoader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Both maps are keyed by normalised path, so "template:Orc" and "templates/Orc.json" share one
// entry. The generation starts at 1, so a copy that begins at 0 differs from it at first.
struct State {
    fs::path root = Assets::DefaultRoot();
    unsigned generation = 1;
    std::map<std::string, std::shared_ptr<const TemplateData>> templates;
    std::map<std::string, std::shared_ptr<DataAsset>> dataAssets;
    std::vector<std::string> loading;  // loads in progress, outermost first
};

// Built on the first call, so code running in static initialisers can use it whatever their order.
State& S() {
    static State state;
    return state;
}

// Removes a path from the loads in progress when the load ends, also by an exception.
struct LoadingGuard {
    // Guards must end in reverse order of creation, since the destructor drops the last entry
    // without checking the path. Keeping them as scoped locals ensures this.
    explicit LoadingGuard(const std::string& path) { S().loading.push_back(path); }
    ~LoadingGuard() { S().loading.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// Lowercase ASCII letters only, so the drive letter in "C:/x" is not taken for a kind.
bool IsKindWord(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(c >= 'a' && c <= 'z')) return false;
    return true;
}

}  // namespace

// -- the folder ----------------------------------------------------------------------------------

fs::path Assets::DefaultRoot() {
    const char* env = std::getenv("STORMLANE_ASSETS");
    // A variable that is set but empty counts as unset.
    return env && *env ? fs::path(env) : fs::path("assets");
}

const fs::path& Assets::Root() {
    return S().root;
}

void Assets::SetRoot(const fs::path& root) {
    S().root = root;
    // Cache keys do not include the root, so entries kept from the old folder would be returned
    // for the same paths in the new one.
    ClearCache();
}

void Assets::ClearCache() {
    State& s = S();
    s.templates.clear();
    s.dataAssets.clear();
    ++s.generation;
}

unsigned Assets::generation() {
    return S().generation;
}

// -- paths ---------------------------------------------------------------------------------------

bool Assets::StaysInside(std::string_view p, const std::string& folder, std::string& problem) {
    const std::string quoted = "\"" + std::string(p) + "\"";
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) {
        problem =
            "the path " + quoted + " leaves the " + folder + " folder (paths are relative to it)";
        return false;
    }
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view seg(p.data() + start, end - start);
        if (seg == "..") {
            problem =
                "the path " + quoted + " leaves the " + folder + " folder (\"..\" is not allowed)";
            return false;
        }
        if (seg.empty() || seg == ".") {
            problem =
                "expected a path such as \"a/b\" inside the " + folder + " folder, not " + quoted;
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool Assets::NormalizePath(std::string_view text, std::string& path, std::string& problem) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    std::string p(text);
    // "kind:name" stands for "kinds/name".
    if (std::size_t colon = p.find(':'); colon != std::string::npos) {
        std::string_view kind(p.data(), colon);
        if (!IsKindWord(kind)) {
            problem = "expected an asset path such as \"templates/Orc\" or \"template:Orc\", not " +
                      quoted;
            return false;
        }
        p = std::string(kind) + "s/" + p.substr(colon + 1);
    }
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
    if (p.empty()) {
        problem = "expected an asset path, not an empty string";
        return false;
    }
    if (!StaysInside(p, "assets", problem)) return false;
    path = p;
    return true;
}

fs::path Assets::FileOf(const std::string& assetPath) {
    // The extension is appended, not replaced, so a name with a dot survives: "levels/1.2" gives
    // "levels/1.2.json".
    return Root() / (assetPath + ".json");
}

std::string Assets::DisplayName(const std::string& relativeFile) {
    fs::path root = Root().lexically_normal();
    std::string name = root.filename().string();
    // A root ending in a slash has an empty filename; for "/srv/data/" the parent path is
    // "/srv/data", which gives "data".
    if (name.empty()) name = root.parent_path().filename().string();
    if (name.empty() || name == ".") name = root.string();
    return name + "/" + relativeFile;
}

bool Assets::Exists(const std::string& assetPath) {
    // With the error code a file system error reads as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(FileOf(assetPath), ec);
}

std::string Assets::LoadingChain(const std::string& assetPath) {
    const auto& loading = S().loading;
    for (std::size_t i = 0; i < loading.size(); ++i) {
        if (loading[i] != assetPath) continue;
        std::string chain;
        // Starts at the repeated path, leaving out the loads that led to it: with L, A, B in
        // progress, asking for A gives "A -> B -> A".
        for (std::size_t k = i; k < loading.size(); ++k) chain += loading[k] + " -> ";
        return chain + assetPath;
    }
    return {};
}

// -- loading -------------------------------------------------------------------------------------

nlohmann::json Assets::ReadJson(const std::string& relativeFile) {
    return ReadJsonFile(Root() / relativeFile, DisplayName(relativeFile));
}

Prefab Assets::LoadTemplate(const std::string& assetPath) {
    std::string path, problem;
    if (!NormalizePath(assetPath, path, problem)) throw DataError("template", "", problem);
    State& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) return Prefab{it->second, path};
    const std::string display = DisplayName(path + ".json");
    if (std::string chain = LoadingChain(path); !chain.empty())
        throw DataError(display, "", "the template refers back to itself (" + chain + ")");
    std::shared_ptr<const TemplateData> data;
    {
        // The path stays on the stack while the file is parsed, so a nested load of the same path
        // finds it there.
        LoadingGuard guard(path);
        nlohmann::json j = ReadJsonFile(FileOf(path), display);
        data = TemplateLoader::LoadTemplate(j, path, display);
    }
    // Reached only when nothing above threw, so a failed load leaves no entry and the next call
    // reads the file again.
    s.templates[path] = data;
    return Prefab{data, path};
}

std::shared_ptr<DataAsset> Assets::LoadDataAsset(const std::string& assetPath,
                                                 const AssetField& field) {
    std::string path, problem;
    if (!NormalizePath(assetPath, path, problem)) throw DataError("data asset", "", problem);
    State& s = S();
    if (auto it = s.dataAssets.find(path); it != s.dataAssets.end()) return it->second;
    const std::string display = DisplayName(path + ".json");
    if (std::string chain = LoadingChain(path); !chain.empty())
        throw DataError(display, "", "the asset refers back to itself (" + chain + ")");
    std::shared_ptr<DataAsset> asset;
    {
        LoadingGuard guard(path);
        nlohmann::json j = ReadJsonFile(FileOf(path), display);
        if (!j.is_object()) throw DataError(display, "", "expected an object");
        // Used in the unknown-key check; replaced when the file names its own type.
        std::string typeName = field.assetType;
        if (auto t = j.find("type"); t != j.end()) {
            if (!t->is_string())
                throw DataError(display, "/type", "expected a data asset type name");
            const DataAssetRegistry::Entry* entry = DataAssetRegistry::Find(t->get<std::string>());
            if (!entry)
                throw DataError(display, "/type",
                                "unknown data asset type \"" + t->get<std::string>() + "\"");
            asset = entry->make();
            typeName = entry->name;
            // The file's type must be usable where the reference asks for field.assetType.
            std::shared_ptr<DataAsset> keep = field.get(field.ref);
            field.set(field.ref, asset);
            bool fits = field.get(field.ref) != nullptr;
            // The field itself is the test: null read back after storing means the type does not
            // fit. The earlier value goes back before the throw, so the caller's field is
            // unchanged either way.
            field.set(field.ref, keep);
            if (!fits)
                throw DataError(
                    display, "/type",
                    std::string("expected a ") + field.assetType + ", not a " + entry->name);
        } else {
            asset = field.make();
        }
        JsonFieldReader reader(j, display, "");
        asset->Fields(reader);
        // "type" is read above, not through the reader, so it has to be listed as allowed.
        reader.CheckUnknownKeys(typeName, {"type"});
        asset->assetPath = path;
    }
    s.dataAssets[path] = asset;
    return asset;
}

}  // namespace engine
