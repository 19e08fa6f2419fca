// Every shipped data file, damaged at every JSON path in five ways: a number no double holds
// (1e400), a value of the wrong type, null, (for object members) the key deleted, and (for
// numbers) -1, which the fields with a range (counts, sizes, durations, damage, the sound
// bank's volumes and voices: kRangedKeys) must refuse at their path. Each case
// must end in an error naming the file and that path (the program reports it and exits with
// status 2; the service settings log it and turn the services off), or be data the format
// accepts: null where a string names something ("none"), a deleted key whose field keeps its
// documented default. A deleted key may instead be an error at the place it breaks (a deleted
// name leaves a reference to it leading nowhere). Files are found by walking assets/, so a new
// shipped file is covered without being listed; a file in a folder no loader knows fails the test.
// A large file's paths are shared out among several test cases (every kPathsPerCase-th path to
// each), so that CTest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFieldWriter.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/data/Layers.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/view/Material.h"
#include "game/Core/Chapter.h"
#include "game/Core/LevelPlatformHolder.h"
#include "game/Core/Upgrades.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kShipped = fs::path(STORMLANE_SOURCE_DIR) / "assets";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped JSON files, as paths under assets/ ("templates/Hero.json").
std::vector<std::string> ShippedFiles() {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(kShipped))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(e.path().lexically_relative(kShipped).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string AssetPathOf(const std::string& file) {
    return file.substr(0, file.size() - 5);  // without ".json"
}

// How the game loads each kind of file. A load either succeeds or throws a DataError; the
// service settings report through the log instead, so their loader turns the logged line into
// the error it stands for.
struct Loader {
    const char* folder;  // a prefix of the file's path under assets/
    std::function<void(const std::string& file)> load;
    // For data assets: the loaded fields and those of a fresh instance, as the writer puts
    // them (every field present), so that a deleted top-level key can be checked against its
    // type's declared default.
    std::function<json(const std::string& file)> fields = {};
    std::function<json()> defaults = {};
};

json Written(engine::DataAsset& asset) {
    json out = json::object();
    engine::JsonFieldWriter writer(out);
    asset.Fields(writer);
    return out;
}

template <class T>
json FieldsOf(const std::string& file) {
    return Written(*engine::Assets::Load<T>(AssetPathOf(file)).asset);
}

template <class T>
json DefaultsOf() {
    T fresh;
    return Written(fresh);
}

const std::vector<Loader>& Loaders() {
    static const std::vector<Loader> loaders = {
        {"scenes/build.json", [](const std::string&) { engine::JsonSceneSource scenes; }},
        {"scenes/",
         [](const std::string& file) {
             engine::JsonSceneSource scenes;
             scenes.Validate(AssetPathOf(file).substr(7));
         }},
        {"templates/", [](const std::string& f) { engine::Assets::LoadTemplate(AssetPathOf(f)); }},
        {"resources/", [](const std::string& f) { engine::Assets::LoadTemplate(AssetPathOf(f)); }},
        {"levels/chapters.json", FieldsOf<ChapterRise>, FieldsOf<ChapterRise>,
         DefaultsOf<ChapterRise>},
        {"levels/shop.json", FieldsOf<UpgradeShop>, FieldsOf<UpgradeShop>, DefaultsOf<UpgradeShop>},
        {"levels/", FieldsOf<LevelPlatformHolder>, FieldsOf<LevelPlatformHolder>,
         DefaultsOf<LevelPlatformHolder>},
        {"materials/", FieldsOf<engine::Material>, FieldsOf<engine::Material>,
         DefaultsOf<engine::Material>},
        {"animators/",
         [](const std::string& f) { engine::AnimatorController::Load(AssetPathOf(f)); }},
        {"settings/layers.json", [](const std::string&) { engine::Layers::NamesText(); }},
        {"settings/physics.json", [](const std::string&) { engine::LayerMatrix::FromSettings(); }},
        {"sounds/",
         [](const std::string& file) {
             engine::SoundBank::Load(engine::Assets::Root() / file,
                                     engine::Assets::DisplayName(file));
         }},
        {"settings/services.json",
         [](const std::string& file) {
             std::string logged;
             auto old = engine::Log::SetSink(
                 [&](engine::Log::Level, std::string_view m) { logged = std::string(m); });
             engine::ServiceSettings settings;
             const bool ok = settings.Load(engine::Assets::Root() / file);
             engine::Log::SetSink(old);
             if (!ok) throw engine::DataError(logged, "", "");
         }},
    };
    return loaders;
}

const Loader* LoaderOf(const std::string& file) {
    for (const Loader& l : Loaders())
        if (file.rfind(l.folder, 0) == 0) return &l;
    return nullptr;
}

// Every value's JSON pointer, parents before children. Free-text notes ("comment" in the
// animators, "about" in the service settings) are skipped by their readers and left out.
void Paths(const json& j, const std::string& at, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "comment" || it.key() == "about") continue;
            const std::string p = engine::DataError::Pointer(at, it.key());
            out.push_back(p);
            Paths(it.value(), p, out);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string p = engine::DataError::Pointer(at, i);
            out.push_back(p);
            Paths(j[i], p, out);
        }
    }
}

// Keys whose numbers have a least value: -1 there is an error at the path wherever they appear.
const std::vector<std::string> kRangedKeys = {
    "maxParticles", "duration", "startLifetime", "startSize", "rateOverTime", "count", "radius",
    "height",       "mass",     "damageAmount",  "lifeTime",  "volume",       "voices"};

enum class Damage { HugeNumber, WrongType, Null, DeletedKey, Negative };
const char* NameOf(Damage d) {
    switch (d) {
        case Damage::Negative:
            return "-1";
        case Damage::HugeNumber:
            return "1e400";
        case Damage::WrongType:
            return "a value of the wrong type";
        case Damage::Null:
            return "null";
        case Damage::DeletedKey:
            return "the key deleted";
    }
    return "";
}

// The file's text with the damage done at `pointer`; empty when it does not apply (only object
// members can be deleted).
std::string Damaged(const json& doc, const std::string& pointer, Damage damage) {
    const json::json_pointer at(pointer);
    json copy = doc;
    switch (damage) {
        case Damage::HugeNumber: {
            // No document can hold 1e400: it goes into the text.
            copy[at] = "@HUGE@";
            std::string text = copy.dump(1);
            text.replace(text.find("\"@HUGE@\""), 8, "1e400");
            return text;
        }
        case Damage::WrongType:
            copy[at] = doc[at].is_boolean() ? json(7) : json(true);
            break;
        case Damage::Null:
            copy[at] = nullptr;
            break;
        case Damage::DeletedKey:
            if (!doc[at.parent_pointer()].is_object()) return {};
            copy[at.parent_pointer()].erase(at.back());
            break;
        case Damage::Negative:
            if (!doc[at].is_number()) return {};
            copy[at] = -1;
            break;
    }
    return copy.dump(1);
}

// One test case: a file, and which share of its paths it damages.
struct Share {
    std::string file;
    std::size_t index = 0, of = 1;  // paths index, index + of, index + 2 of, ...
};

// Paths per test case, about: the largest scene takes some seconds per share in a release
// build, many times that under the sanitizers.
constexpr std::size_t kPathsPerCase = 100;

std::vector<Share> Shares() {
    std::vector<Share> shares;
    for (const std::string& file : ShippedFiles()) {
        std::vector<std::string> paths;
        Paths(json::parse(ReadText(kShipped / file)), "", paths);
        const std::size_t of =
            std::max<std::size_t>(1, (paths.size() + kPathsPerCase - 1) / kPathsPerCase);
        for (std::size_t i = 0; i < of; ++i) shares.push_back({file, i, of});
    }
    return shares;
}

// Names a case in a failure: "scenes/Level1.json, share 3 of 12".
void PrintTo(const Share& share, std::ostream* out) {
    *out << share.file << ", share " << share.index + 1 << " of " << share.of;
}

bool IsRanged(const std::string& pointer) {
    const std::string key = json::json_pointer(pointer).back();
    return std::find(kRangedKeys.begin(), kRangedKeys.end(), key) != kRangedKeys.end();
}

class ShippedData : public ::testing::TestWithParam<Share> {
protected:
    void SetUp() override {
        fs::copy(kShipped, root / "assets", fs::copy_options::recursive);
        engine::Assets::SetRoot(root / "assets");
    }
    void TearDown() override { engine::Assets::SetRoot(engine::Assets::DefaultRoot()); }
    const testsupport::TempFolder folder{"shipped"};  // a copy of the assets to damage
    const fs::path root = folder.path();
};

TEST_P(ShippedData, EveryDamagedValueIsAnErrorAtItsPathOrTheDocumentedDefault) {
    const std::string file = GetParam().file;
    const Loader* loader = LoaderOf(file);
    ASSERT_NE(loader, nullptr) << file << ": no loader for this folder; add one to the table";
    const fs::path copy = root / "assets" / file;
    const std::string original = ReadText(copy);
    const json doc = json::parse(original);
    const std::string display = "assets/" + file;

    ASSERT_NO_THROW(loader->load(file)) << "the shipped file loads";
    std::vector<std::string> paths;
    Paths(doc, "", paths);
    int cases = 0, errors = 0, defaultsChecked = 0, rangesChecked = 0;
    for (std::size_t i = GetParam().index; i < paths.size(); i += GetParam().of) {
        const std::string& p = paths[i];
        for (Damage damage : {Damage::HugeNumber, Damage::WrongType, Damage::Null,
                              Damage::DeletedKey, Damage::Negative}) {
            const std::string text = Damaged(doc, p, damage);
            if (text.empty()) continue;
            ++cases;
            std::ofstream(copy, std::ios::binary | std::ios::trunc) << text;
            engine::Assets::ClearCache();
            std::string message;
            try {
                loader->load(file);
            } catch (const engine::DataError& e) {
                message = e.what();
            }
            SCOPED_TRACE(display + ": " + p + " = " + NameOf(damage) + " -> " +
                         (message.empty() ? "loaded" : message));
            if (damage == Damage::Negative && IsRanged(p)) {
                ++rangesChecked;
                EXPECT_FALSE(message.empty()) << "a number below its range loaded";
            }
            if (!message.empty()) {
                ++errors;
                const bool atPath = message.find(display + ": " + p + ":") != std::string::npos ||
                                    message.find(display + ": " + p + "/") != std::string::npos;
                // A deleted key may also leave the rest of the file inconsistent (a deleted
                // name breaks a reference to it): the error names the place that broke, or
                // the whole file for a missing top-level field.
                const bool elsewhere =
                    damage == Damage::DeletedKey && message.rfind(display + ": ", 0) == 0;
                // A number in a vector ("size": [1, -1, 1]) is refused as the whole vector.
                const std::string parent = json::json_pointer(p).parent_pointer().to_string();
                const bool atVector =
                    damage == Damage::Negative &&
                    message.find(display + ": " + parent + ":") != std::string::npos;
                EXPECT_TRUE(atPath || elsewhere || atVector)
                    << "the message names the file and the path";
                continue;
            }
            // Loaded: only data the format accepts.
            const json& value = doc[json::json_pointer(p)];
            const bool accepted = damage == Damage::DeletedKey || damage == Damage::Negative ||
                                  (damage == Damage::Null && value.is_string());
            EXPECT_TRUE(accepted) << "damaged data loaded without a word";
            const json::json_pointer at(p);
            // ("type" is no field: it names the asset's type, which is optional.)
            if (damage == Damage::DeletedKey && loader->fields && at.parent_pointer().empty() &&
                loader->defaults().contains(at)) {
                ++defaultsChecked;
                EXPECT_EQ(loader->fields(file).at(at), loader->defaults().at(at))
                    << "the deleted field takes its type's declared default";
            }
        }
    }
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << original;
    RecordProperty("cases", cases);
    RecordProperty("errors", errors);
    std::cout << display << " (share " << GetParam().index + 1 << " of " << GetParam().of
              << "): " << cases << " damaged inputs, " << errors << " errors, " << (cases - errors)
              << " loaded as documented (" << defaultsChecked << " defaults compared, "
              << rangesChecked << " ranges)\n";
}

INSTANTIATE_TEST_SUITE_P(AllFiles, ShippedData, ::testing::ValuesIn(Shares()),
                         [](const ::testing::TestParamInfo<Share>& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             if (info.param.of > 1)
                                 name += "_" + std::to_string(info.param.index + 1) + "of" +
                                         std::to_string(info.param.of);
                             return name;
                         });

// Every shipped file's ranged keys are damaged somewhere: the range check above is not empty.
TEST(ShippedDataRanges, TheRangedKeysAppearInTheShippedData) {
    std::set<std::string> seen;
    for (const std::string& file : ShippedFiles()) {
        std::vector<std::string> paths;
        const json doc = json::parse(ReadText(kShipped / file));
        Paths(doc, "", paths);
        for (const std::string& p : paths)
            if (IsRanged(p) && doc[json::json_pointer(p)].is_number())
                seen.insert(json::json_pointer(p).back());
    }
    for (const std::string& key : kRangedKeys) EXPECT_TRUE(seen.count(key)) << key;
}

}  // namespace
