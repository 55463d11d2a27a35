#include "backend/cloud/GameWrapper.h"
#include "events/weekly/WEManager.h"
#include "support/driver/GameTest.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/timeline/ScheduleCache.h"

namespace quorvel {
namespace {

using CustomUtils::TimelineConfigV2::ScheduleCachePath;

using WEScheduleCacheTest = GameTest;

std::optional<std::string> Cached()
{
    std::optional<std::string> text;
    if (!CustomUtils::LoadConfigUtils::CheckCacheConfig(ScheduleCachePath, text))
        return std::nullopt;
    return text;
}

// The weekly event loads the shared schedule first, so a text from the server that does not read as a schedule must
// not replace the copy that the tournament and the word race fall back on.
TEST_F(WEScheduleCacheTest, AScheduleThatDoesNotReadLeavesTheSharedCacheAsItWas)
{
    device.Wait(5);
    const std::optional<std::string> good = Cached();
    ASSERT_TRUE(good) << "the start-up cached the server's schedule";
    GameWrapper& wrapper = *GameWrapper::Instance();
    for (const char* bad : {"{not json", R"({"Schedules": "soon"})", "[]"}) {
        SCOPED_TRACE(bad);
        wrapper.ResultTitleDataFromCloud["all_feature_timeline"] = bad;
        WEManager::Instance()->LoadConfigCloud();
        EXPECT_EQ(Cached(), good);
        EXPECT_TRUE(WEManager::Instance()->TimelineConfig.IsEventTypesReady()) << "the cached schedule is used";
    }
}

} // namespace
} // namespace quorvel
