#include "teams/edit/TeamBadgeRefConfig.h"

#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TeamBadgeRefConfig, TheBuiltInArtIsCompleteAndOnDisk)
{
    const TeamBadgeRefConfig& art = TeamBadgeRefConfig::BuiltIn();
    for (const auto* list : {&art.iconSprites, &art.patternSprites, &art.backgroundSprites}) {
        ASSERT_FALSE(list->empty());
        for (const std::string& name : *list)
            EXPECT_TRUE(Resources::Find(name + ".svg")) << name;
    }
    ASSERT_FALSE(art.colors.empty());
}

TEST(TeamBadgeRefConfig, IdsOutsideAListTakeItsNearestEnd)
{
    const TeamBadgeRefConfig art{.iconSprites = {"a", "b"},
                                 .patternSprites = {"p"},
                                 .backgroundSprites = {"x", "y", "z"},
                                 .colors = {{1, 0, 0, 1}, {0, 0, 1, 1}}};
    EXPECT_EQ(art.GetColor(-4).r, 1);
    EXPECT_EQ(art.GetColor(0).r, 1);
    EXPECT_EQ(art.GetColor(1).b, 1);
    EXPECT_EQ(art.GetColor(99).b, 1);
}

} // namespace
} // namespace quorvel
