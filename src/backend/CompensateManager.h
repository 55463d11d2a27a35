#pragma once

#include "engine/core/Lifetime.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Saves.h"
#include "game/profile/QCInboxRewardsData.h"
#include "utils/singletons/Singleton.h"

#include <string>
#include <vector>

namespace quorvel {

/// Reads the player's compensation inbox after each login and queues its popup. A claim is paid at once and marked
/// as pending in the same save, and the inbox is emptied once that save is written; the mark stays until the server
/// confirms that the inbox was emptied, so that a claim cut short by a crash or a lost answer is neither paid twice nor
/// lost.
class CompensateManager : public Singleton<CompensateManager> {
public:
    static constexpr auto InboxKey = "InboxRewardsData";
    /// The inbox text that was claimed and whose emptying the server has not confirmed yet.
    static constexpr auto PendingKey = "CompensatePending";
    /// The server's stamps in the inbox's record: the version of the record, and the version that its last emptying
    /// wrote. An emptying of the claimed record went through once the inbox's "Emptied" is above the claim's "Version".
    static constexpr auto VersionStamp = "Version";
    static constexpr auto EmptiedStamp = "Emptied";

    static std::vector<std::string> CompensateDataKey() { return {InboxKey}; }

    /// The start-up's entry, after the title data and the version check: reads the inbox, queues the popup when it
    /// holds a reward, then runs `callback`, also when the read fails or the inbox does not read.
    void GetDataCompensate(Action callback);

    /// From the popup: pays `reward` into the profile, marks the inbox as it was read pending and asks the server to
    /// empty it. After a claim that the server did not empty, `reward` is only what was granted since.
    void Claim(const QCInboxRewardsData& reward);

    /// A claim whose emptying the server has not confirmed.
    static bool HasPendingClaim();

protected:
    /// Joins the start-up's reading of the configuration, after its version check.
    void OnRegistered() override;

private:
    void HandleInbox(const std::string* text);
    /// Marks the inbox as it was read as paid, and empties it once that is written.
    void MarkPending();
    void EmptyInbox();
    Routine EmptyInboxWhenWritten(Saves::Ticket saved);

    /// The inbox's text as it was read; the server empties only what was read.
    std::string shownText;
};

} // namespace quorvel
