/*
 * Loads the shipped badge table and checks it against the resources: the three sprite lists may
 * not be empty, each name in them needs an .svg picture, and each colour needs four values.
 */
#include "teams/records/TeamBadgeRefConfig.h"

#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TeamBadgeArt, TheShippedTableIsCompleteAndItsPicturesAreThere)
{
    const TeamBadgeRefConfig art = TeamBadgeRefConfig::Load();
    for (const auto* list : {&art.iconSprites, &art.patternSprites, &art.backgroundSprites}) {
        ASSERT_FALSE(list->empty());
        for (const std::string& name : *list)
            EXPECT_TRUE(Resources::Find(name + ".svg")) << name;
    }
    ASSERT_FALSE(art.colors.empty());
    for (const auto& color : art.colors)
        EXPECT_EQ(color.size(), 4u);
}

} // namespace
} // namespace quorvel
