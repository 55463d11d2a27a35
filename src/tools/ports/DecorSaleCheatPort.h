#pragma once

#include "engine/core/DateTime.h"

#include <optional>
#include <string>

namespace quorvel {

/// The decoration sale's schedule, as the debug panel edits it. The defaults are a game without the sale: no schedule,
/// and nothing to replace.
struct DecorSaleCheatPort {
    struct InForce {
        std::string eventId;
        /// Hours.
        int duration = 0;
    };

    virtual ~DecorSaleCheatPort() = default;
    /// The timeline's schedule as text.
    virtual std::string ScheduleText() const { return {}; }
    virtual std::optional<InForce> EventInForce(DateTime date) const { return std::nullopt; }
    /// Replaces the whole schedule by one entry of that event, from `start` for `hours`.
    virtual void ReplaceSchedule(const std::string& eventId, DateTime start, int hours) {}
    /// Lets the decoration manager pick its current sale again.
    virtual void PickCurrentSale() {}
};

/// The bound port; app/ binds the sale's, when the game has one.
DecorSaleCheatPort& DecorSaleCheat();
void BindDecorSaleCheat(std::shared_ptr<DecorSaleCheatPort> port);

} // namespace quorvel
