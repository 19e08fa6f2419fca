// Reading JSON text: a number no double holds spoils the whole text for ParseJsonText, and only
// itself for ParseJsonTextKeepingHugeNumbers (read as the string of its text), wherever it is
// and whatever text around it looks like it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"

namespace {

TEST(JsonFileTest, HugeNumbersSpoilOnlyThemselvesWhenKept) {
    const std::string text =
        R"({ "a": "x 1e400", "b": [1e400, 2, 1e400], "c": -1E+999, "d": { "e": 1e400 }, "f": 3 })";
    EXPECT_THROW(engine::ParseJsonText(text, "t.json"), engine::DataError);
    const nlohmann::json j = engine::ParseJsonTextKeepingHugeNumbers(text, "t.json");
    EXPECT_EQ(j["a"], "x 1e400") << "a string that reads like the number is left alone";
    EXPECT_EQ(j["b"], nlohmann::json({"1e400", 2, "1e400"}));
    EXPECT_EQ(j["c"], "-1E+999");
    EXPECT_EQ(j["d"]["e"], "1e400");
    EXPECT_EQ(j["f"], 3);
    // Syntax errors stay errors.
    EXPECT_THROW(engine::ParseJsonTextKeepingHugeNumbers(R"({ "a": 1e400, )", "t.json"),
                 engine::DataError);
}

}  // namespace
