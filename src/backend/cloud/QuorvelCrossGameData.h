#pragma once

#include "backend/BackendManager.h"
#include "backend/cloud/CloudRecords.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "game/hubs/GameEvents.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// A feature that keeps its own cloud record. `Build` gives the record's JSON, or none when there is nothing to save;
/// `Apply` takes a downloaded one. The weekly event is handed {"WeeklyEvent": text, "MoleEventData": text}.
struct CloudSavePart {
    std::function<std::optional<Json>()> Build;
    std::function<void(const Json& record)> Apply;
};

/// Call it from the feature's Install or its start; the part leaves with `owner`. Keys: "Quest", "DecorationData",
/// "TournamentData", "WordRaceData", "PiggyBankData", "BattlePassData", "WeeklyEvent". A key whose feature has not
/// registered is neither uploaded nor applied.
void RegisterCloudSavePart(const Lifetime& owner, const std::string& key, CloudSavePart part);

class GameDataManager {
public:
    virtual ~GameDataManager() = default;

    CloudRecords GameData;

    virtual CloudRecords GetDataUser(const std::vector<std::string>& keys) { return GameData; }
    virtual void SetDataUser(const CloudRecords& gameData) { GameData = gameData; }
};

/// Between the cloud-save records and the game's own state: the profile, the preferences and the features' parts.
class QuorvelCrossGameData : public GameDataManager {
public:
    /// The cloud save's flags: the shop and tutorial records are built only while theirs is set.
    std::function<bool()> IsShopDataChanged;
    std::function<bool()> IsTutorialDataChanged;

    /// One record per key, in the keys' order; a key whose condition fails, or that is unknown, is left out.
    CloudRecords GetDataUser(const std::vector<std::string>& keys) override;
    /// Writes each record back where it came from. Nothing is saved to disk here.
    void SetDataUser(const CloudRecords& gameData) override;

    /// The records' JSON texts, as the backend keeps them.
    static UserDataMap ToTexts(const CloudRecords& records);
    /// Reads every text of a download. Without a sound "GameClassic" the download is no data: an error. Any other
    /// key that does not read is left out, so that its feature keeps its own record.
    static Result<CloudRecords> FromTexts(const UserDataMap& texts);
    /// The "GameClassic" record of a download, or none.
    static std::shared_ptr<IData> ReadClassic(const UserDataMap& texts);
};

} // namespace quorvel
