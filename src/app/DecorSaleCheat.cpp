#if QUORVEL_CHEAT

#include "app/DecorSaleCheat.h"

#include "progression/decoration/DecorationManager.h"
#include "tools/ports/DecorSaleCheatPort.h"

#include <memory>

namespace quorvel {

namespace {

/// The debug panel's view of the sale: the decoration manager's timeline, whenever the manager is there.
class SaleTimeline : public DecorSaleCheatPort {
public:
    std::string ScheduleText() const override
    {
        const Ref<DecorationManager> manager = DecorationManager::Instance();
        return manager ? manager->TimelineConfig.SchedulesString() : std::string();
    }

    std::optional<InForce> EventInForce(DateTime date) const override
    {
        const Ref<DecorationManager> manager = DecorationManager::Instance();
        if (!manager)
            return std::nullopt;
        const auto entry = manager->TimelineConfig.GetEventInTime(date);
        if (!entry)
            return std::nullopt;
        return InForce{entry->EventId, entry->GetDuration()};
    }

    /// An event id that the sale's types lack changes nothing: an entry without a type would never run.
    void ReplaceSchedule(const std::string& eventId, DateTime start, int hours) override
    {
        const Ref<DecorationManager> manager = DecorationManager::Instance();
        if (!manager)
            return;
        DecorTimelineConfig& timeline = manager->TimelineConfig;
        std::shared_ptr<DecorEventType> type = timeline.EventTypes[eventId];
        if (!type)
            return;
        auto entry = std::make_shared<DecorEventConfig>();
        entry->EventId = eventId;
        entry->StartDate = start;
        entry->ApplyDataToSerialize();
        entry->SetEventType(std::move(type));
        // The type's own start time and length give way to the panel's: from the day's start, for its hours.
        entry->StartDate = start;
        entry->EndDate = start.AddHours(hours);
        timeline.Schedules = {entry};
    }

    void PickCurrentSale() override
    {
        if (const Ref<DecorationManager> manager = DecorationManager::Instance()) {
            manager->RefreshSchedule();
            manager->CheckAfterRefreshSchedule();
        }
    }
};

} // namespace

void BindDecorSaleCheatToSale()
{
    BindDecorSaleCheat(std::make_shared<SaleTimeline>());
}

} // namespace quorvel

#endif
