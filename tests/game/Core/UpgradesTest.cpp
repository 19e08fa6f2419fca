// Coins and lasting upgrades: buying a step, bought-out upgrades, a damaged stored value
// dropped alone (the level count and the other upgrades kept), and the saves surviving kill -9
// at any moment: no coin, step or level count lost or corrupted.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Core/Upgrades.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using Kind = UpgradeShop::Kind;

namespace {

std::shared_ptr<UpgradeShop> SmallShop() {
    auto shop = std::make_shared<UpgradeShop>();
    shop->upgrades = {{Kind::Health, "HEALTH", 0.1f, {10, 20}},
                      {Kind::Damage, "DAMAGE", 0.05f, {15, 30, 45}}};
    return shop;
}

class UpgradesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldSink = engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        Upgrades::SetShop(SmallShop());
    }
    void TearDown() override {
        Upgrades::SetShop(nullptr);
        engine::Preferences::Close();
        engine::Log::SetSink(_oldSink);
    }
    void WritePrefs(const nlohmann::json& values) {
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << values.dump();
    }

    const testsupport::TempFolder folder{"upgrades-tests"};
    const fs::path dir = folder / "data";

private:
    engine::Log::Sink _oldSink;
};

TEST_F(UpgradesTest, AStepIsBoughtWhenTheCoinsReachItsPriceUntilEveryStepIsBought) {
    engine::Preferences::Open(dir);
    EXPECT_FALSE(Upgrades::Buy(Kind::Health)) << "no coins";
    Upgrades::AddCoins(35);
    EXPECT_TRUE(Upgrades::Buy(Kind::Health));
    EXPECT_EQ(Upgrades::Coins(), 25);
    EXPECT_EQ(Upgrades::Step(Kind::Health), 1);
    EXPECT_FLOAT_EQ(Upgrades::Scale(Kind::Health), 1.1f);
    EXPECT_TRUE(Upgrades::Buy(Kind::Health));
    EXPECT_EQ(Upgrades::Coins(), 5);
    EXPECT_EQ(Upgrades::NextPrice(Kind::Health), -1) << "bought out";
    Upgrades::AddCoins(100);
    EXPECT_FALSE(Upgrades::Buy(Kind::Health));
    EXPECT_EQ(Upgrades::Coins(), 105);
    EXPECT_EQ(Upgrades::NextPrice(Kind::Experience), -1) << "not in this shop";
    EXPECT_FLOAT_EQ(Upgrades::Scale(Kind::Experience), 1.0f);
    // Kept across runs, in the file.
    engine::Preferences::Close();
    engine::Preferences::Open(dir);
    Upgrades::SetShop(SmallShop());
    EXPECT_EQ(Upgrades::Coins(), 105);
    EXPECT_FLOAT_EQ(Upgrades::Scale(Kind::Health), 1.2f);
}

TEST_F(UpgradesTest, ADamagedValueIsDroppedAloneAndTheLevelCountAndOtherUpgradesStay) {
    struct Case {
        const char* what;
        nlohmann::json coins, health;
        int expectCoins, expectHealth;
    };
    const Case cases[] = {
        {"coins a string", "lots", 1, 0, 1}, {"coins negative", -5, 1, 0, 1},
        {"coins a fraction", 2.5, 1, 0, 1},  {"a step beyond the shop's", 40, 7, 40, 0},
        {"a step negative", 40, -1, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        WritePrefs({{"LevelID", 4},
                    {"Coins", c.coins},
                    {"UpgradeHealth", c.health},
                    {"UpgradeDamage", 2}});
        engine::Preferences::Open(dir);
        Upgrades::SetShop(SmallShop());
        EXPECT_EQ(Upgrades::Coins(), c.expectCoins);
        EXPECT_EQ(Upgrades::Step(Kind::Health), c.expectHealth);
        EXPECT_EQ(Upgrades::Step(Kind::Damage), 2);
        EXPECT_EQ(SaveLoadManager::GetLevel(), 4);
        EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged")) << "the file is kept aside";
        engine::Preferences::Close();
        // Only the bad key is gone from the file.
        std::ifstream in(dir / "prefs.json");
        const nlohmann::json kept = nlohmann::json::parse(in);
        EXPECT_EQ(kept["LevelID"], 4);
        EXPECT_EQ(kept["UpgradeDamage"], 2);
        EXPECT_EQ(kept.contains("Coins"), c.expectCoins != 0);
        EXPECT_EQ(kept.contains("UpgradeHealth"), c.expectHealth != 0);
    }
}

// The worth of what is stored: coins, plus what the bought steps cost, plus the level count
// weighed high. Earning, buying and finishing levels never lower it, so after a crash it must
// be at least what the child last reported as saved (nothing lost) and at most one operation
// more (a buy whose step was stored and whose coins were not yet taken).
long long Worth() {
    const UpgradeShop* shop = Upgrades::shop();
    long long worth = Upgrades::Coins() + 1000LL * SaveLoadManager::GetLevel();
    for (const UpgradeShop::Upgrade& u : shop->upgrades)
        for (int s = 0; s < Upgrades::Step(u.kind); ++s) worth += u.prices[size_t(s)];
    return worth;
}

[[noreturn]] void SaveForever(const fs::path& dir, int reportFd) {
    engine::Preferences::Open(dir);
    Upgrades::SetShop(SmallShop());
    for (unsigned i = 0;; ++i) {
        if (i % 5 == 4) {
            Upgrades::Buy(i % 2 ? Kind::Health : Kind::Damage);
        } else if (i % 7 == 6) {
            SaveLoadManager::IncreaseLevel();
        } else {
            Upgrades::AddCoins(3);
        }
        const long long worth = Worth();
        if (write(reportFd, &worth, sizeof worth) != sizeof worth) _exit(1);
    }
}

TEST_F(UpgradesTest, KillNineDuringCoinAndUpgradeSavesLosesAndCorruptsNothing) {
    std::mt19937 rng(29);
    long long lastSaved = 0;
    for (int round = 0; round < 100; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(dir, fds[1]);
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<unsigned>(500, 15000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed, not ended";
        long long worth = 0;
        while (read(fds[0], &worth, sizeof worth) == sizeof worth) lastSaved = worth;
        close(fds[0]);

        engine::Preferences::Open(dir);
        Upgrades::SetShop(SmallShop());
        EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt")) << "kill " << round;
        EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged")) << "kill " << round;
        const long long found = Worth();
        EXPECT_GE(found, lastSaved) << "kill " << round << ": something saved was lost";
        EXPECT_LE(found, lastSaved + 1000) << "kill " << round << ": more than one step ahead";
        lastSaved = found;
        engine::Preferences::Close();
        if (HasFailure()) break;
    }
}

}  // namespace
