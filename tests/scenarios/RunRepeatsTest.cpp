// A seeded run repeats exactly within one process: the bot's run of the level, played twice
// in one test program with other draws and a few megabytes of heap churn between, gives the
// same state snapshot at every frame. A run that picked up what ran before it (the game's
// generator, leftover class state) or the heap's layout (addresses as keys or sort order)
// would part from the first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Bot/AutoplayBot.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

constexpr int kFrames = 2400;  // past the first cards and the first kills

std::vector<nlohmann::json> BotRunSnapshots() {
    LevelRun run;
    AutoplayBot bot;
    std::vector<nlohmann::json> snapshots;
    for (int frame = 0; frame < kFrames; ++frame) {
        bot.BeforeFrame();
        run.Frames(1);
        snapshots.push_back(engine::StateSnapshot::Take());
    }
    return snapshots;
}

// Draws from the game's generators and leaves the heap in another shape: blocks of many sizes
// made and freed, every seventh kept until the next run is over.
std::vector<std::unique_ptr<char[]>> ChurnBetweenRuns() {
    for (int i = 0; i < 5000; ++i) engine::Random::Range(0, 100);
    for (int i = 0; i < 50; ++i) engine::Random::ShakeGenerator().NextU32();
    std::vector<std::unique_ptr<char[]>> kept;
    std::vector<std::unique_ptr<char[]>> freed;
    for (int i = 0; i < 2000; ++i) {
        const std::size_t size = 64 + std::size_t(i * 1031) % 4096;
        auto block = std::make_unique<char[]>(size);
        block[0] = char(i);
        (i % 7 == 0 ? kept : freed).push_back(std::move(block));
    }
    return kept;
}

TEST(RunRepeats, TheSameBotRunTwiceInOneProcessMatchesAtEveryFrame) {
    const std::vector<nlohmann::json> first = BotRunSnapshots();
    const auto kept = ChurnBetweenRuns();
    const std::vector<nlohmann::json> second = BotRunSnapshots();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i])
            << "frame " << i + 1
            << " differs: " << nlohmann::json::diff(first[i], second[i]).dump();
    EXPECT_GT(first.back().value(nlohmann::json::json_pointer("/mobs/killed"), 0), 0)
        << "the run fought: " << first.back().dump();
}

}  // namespace
