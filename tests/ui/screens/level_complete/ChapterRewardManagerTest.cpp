#include "ui/screens/level_complete/ChapterRewardManager.h"

#include "engine/scene/Scene.h"
#include "game/ports/CloudSavePort.h"
#include "support/EngineTest.h"
#include "ui/screens/level_complete/ChapterRewardsConfig.h"

namespace quorvel {
namespace {

struct TitleData : Lifetime, CloudSavePort {
    std::string GetResultTitleDataFromCloud(const std::string& key) const override
    {
        return key == "chapter_reward" ? text : "";
    }

    std::string text;
};

using ChapterRewardManagerTest = EngineTest;

TEST_F(ChapterRewardManagerTest, LoadsAddToTheTableAndTheCacheServesWithoutALogin)
{
    TitleData cloud;
    Bind<CloudSavePort>(cloud);
    Ref manager = Scene::Root().AddChild<ChapterRewardManager>("First");
    const auto load = [&](std::string text) {
        cloud.text = std::move(text);
        manager->LoadConfigCloud();
    };

    load(R"({"ChapterRewards":[{"ChapterId":2,"Rewards":{"Bees":4}}]})");
    load("{not json");
    // Chapter 3 comes twice and the later entry replaces the earlier one whole, so Bees is 0 and
    // not 1. Chapter 2 is not in this text but stays from the first load, and the broken text
    // between them changes nothing.
    load(R"({"ChapterRewards":[{"ChapterId":3,"Rewards":{"Bees":1}},{"ChapterId":3,"Rewards":{"Coins":70}}]})");
    EXPECT_EQ(manager->GetChapterReward(2).Bees, 4);
    EXPECT_EQ(manager->GetChapterReward(3).Bees, 0);

    manager->Object().DestroyNow();
    manager = Scene::Root().AddChild<ChapterRewardManager>("Second");
    load("");
    // The new manager knows chapter 3 but not chapter 2, so the cache holds the last good load and
    // not the table that had built up.
    EXPECT_EQ(manager->GetChapterReward(2).Bees, 0);
    EXPECT_EQ(manager->GetChapterReward(3).Coins, 70);
}

TEST(ChapterRewardsConfig, IsWrittenInTheOrderOfItsChapters)
{
    ChapterRewardsConfig config;
    // Chapter 9 is read first but written second, and chapter 1, which has no Rewards, is written
    // with every amount at 0.
    ASSERT_TRUE(config.FromJson(R"({"ChapterRewards":[{"ChapterId":9,"Rewards":{"Hints":2}},{"ChapterId":1}]})"));
    EXPECT_EQ(
        config.ToJson(),
        R"({"ChapterRewards":[{"ChapterId":1,"Rewards":{"Coins":0,"Bullseyes":0,"Firecrackers":0,"Hints":0,)"
        R"("Bees":0}},{"ChapterId":9,"Rewards":{"Coins":0,"Bullseyes":0,"Firecrackers":0,"Hints":2,"Bees":0}}]})");
}

TEST(LevelRewardConfig, ReadsAndWritesItsLevelsUnderTheirOwnKeys)
{
    const auto table = FromJson<LevelRewardConfig>(
        R"({"LevelRewardConfigArray":[{"LEVEL":3,"COINS":20,"WATER":1,"SEED":2,"WP":5},{"LEVEL":4}]})");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->LevelRewardConfigArray.size(), 2U);
    EXPECT_EQ(table->LevelRewardConfigArray[1].COINS, 0);
    EXPECT_EQ(ToJson(*table), R"({"LevelRewardConfigArray":[{"LEVEL":3,"COINS":20,"WATER":1,"SEED":2,"WP":5},)"
                              R"({"LEVEL":4,"COINS":0,"WATER":0,"SEED":0,"WP":0}]})");
}

} // namespace
} // namespace quorvel
