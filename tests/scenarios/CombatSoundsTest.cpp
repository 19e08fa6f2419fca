// The first level with every launcher switched on and the mixer open on SDL's dummy driver
// (no sound device needed), played by the bot: the combat events are heard through the sound
// facility, each once where it happens, and no sound ever sounds with more voices than its
// limit in the bank. A sound is "asked for" when it started or was dropped at its limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "game/Abilities/ExperienceSystem.h"
#include "game/Bot/AutoplayBot.h"
#include "game/Combat/CombatSounds.h"
#include "game/Combat/LauncherUnlocks.h"
#include "game/Combat/PlayerAttack.h"
#include "game/Mobs/Mob.h"
#include "tests/scenarios/LevelRunFixture.h"

namespace {

namespace fs = std::filesystem;

int kills = 0;
int orbsDelivered = 0;
void CountKill(engine::GameObject*) {
    ++kills;
}
void CountGrant() {
    ++orbsDelivered;
}

std::map<std::string, int> AskedFor(const engine::Audio& audio) {
    std::map<std::string, int> asked;
    for (const engine::Audio::PlayCount& c : audio.playCounts())
        asked[std::string(c.name)] = c.plays + c.drops;
    return asked;
}

TEST(CombatSounds, ShotsHitsDeathsAndPickUpsAreHeardWithinTheirVoiceLimits) {
    LevelRun run;
    const engine::SoundBank bank = engine::SoundBank::Load(
        fs::path(STORMLANE_SOURCE_DIR) / "assets/sounds/sounds.json", "sounds.json");
    engine::Audio& audio = engine::Audio::Get();
    ASSERT_TRUE(audio.Open({"dummy", {}}));
    audio.Load(bank, fs::path(STORMLANE_BINARY_DIR) / "sounds");

    std::string problem;
    ASSERT_TRUE(LauncherUnlocks::Parse("all", LauncherUnlocks::atStart, problem));
    kills = orbsDelivered = 0;
    Mob::Death.Add(&CountKill);
    ExperienceSystem::GotXP.Add(&CountGrant);
    AutoplayBot bot;
    int overLimit = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        bot.BeforeFrame();
        run.Frames(1);
        for (const engine::SoundDefinition& s : bank.sounds)
            if (audio.voicesPlaying(s.name) > s.voices) ++overLimit;
    }
    Mob::Death.Remove(&CountKill);
    ExperienceSystem::GotXP.Remove(&CountGrant);
    std::vector<PlayerAttack*> launchers;
    LauncherUnlocks::FindLaunchers(launchers);
    const std::map<std::string, int> asked = AskedFor(audio);
    audio.Close();
    LauncherUnlocks::atStart.clear();

    EXPECT_EQ(overLimit, 0);
    // Every launcher's shot is heard, never more often than it fired (a shot the pool could
    // not serve, or a strike without a target, is silent); the nova on every pulse.
    ASSERT_EQ(launchers.size(), 6u);
    for (const PlayerAttack* l : launchers) {
        const std::string shot(CombatSounds::Shot(l->attackStyle));
        EXPECT_GT(asked.at(shot), 0) << shot;
        EXPECT_LE(asked.at(shot), l->shotsFired()) << shot;
        if (l->attackStyle == AttackStyles::Nova) {
            EXPECT_EQ(asked.at(shot), l->shotsFired());
        }
    }
    for (const char* hit : {"hit_Fireball", "hit_SingleShot", "hit_LightningStrike"})
        EXPECT_GT(asked.at(hit), 0) << hit;
    // One death sound per kill, one pick-up sound per orb reaching the hero.
    EXPECT_GT(kills, 3);
    EXPECT_EQ(asked.at("mob_death"), kills);
    EXPECT_GT(orbsDelivered, 0);
    EXPECT_EQ(asked.at("orb_pickup"), orbsDelivered);
}

// Every style's shot and hit name is a sound of the shipped bank (a misspelt name would only
// log a warning in play and stay silent).
TEST(CombatSounds, EveryStylesShotAndHitIsInTheBank) {
    const engine::SoundBank bank = engine::SoundBank::Load(
        fs::path(STORMLANE_SOURCE_DIR) / "assets/sounds/sounds.json", "sounds.json");
    for (int style = 0; style <= int(AttackStyles::Meteor); ++style) {
        const auto s = AttackStyles(style);
        EXPECT_NE(bank.FindSound(std::string(CombatSounds::Shot(s))), nullptr) << style;
        EXPECT_NE(bank.FindSound(std::string(CombatSounds::Hit(s))), nullptr) << style;
    }
    for (const char* name :
         {"mob_strike", "mob_death", "orb_pickup", "meteor_warning", "meteor_impact", "nova"})
        EXPECT_NE(bank.FindSound(name), nullptr) << name;
}

}  // namespace
