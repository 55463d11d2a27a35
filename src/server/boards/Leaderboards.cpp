/*
 * Answers a request for a page of a board. The handler checks the arguments, has Boards read the
 * page and the caller's standing, gathers the players' names and decorations with ReadProfiles,
 * and turns each entry into a JSON row. Ranks count from 0 throughout, as Board gives them.
 * Residents' profiles come from memory and the clock, real players' from their stored records,
 * read in the call's transaction.
 */
#include "server/boards/Leaderboards.h"

#include "server/Context.h"
#include "server/api/Checks.h"
#include "server/boards/Boards.h"
#include "server/db/Residents.h"
#include "server/functions/Functions.h"
#include "wire/Errors.h"
#include "wire/NameFilter.h"

#include <memory>

namespace quorvel::server::boards {
namespace {

// The most ranked rows in one reply; the first page adds the caller's own row, so it can hold 16.
constexpr std::size_t PageRows = 15;

Profile ProfileOfRecord(std::string_view text)
{
    // Starts from the defaults: a record that does not parse, or a field of the wrong type, leaves
    // them in place instead of failing the whole page.
    Profile profile;
    const Result<Json> record = Json::Parse(text);
    if (!record)
        return profile;
    const Json& info = (*record)["UserInfoData"];
    if (const std::string* name = info["Name"].AsText())
        profile.Name = *name;
    profile.AvatarId = info["CurrentAvatar"].AsInteger().value_or(profile.AvatarId);
    profile.TileId = info["CurrentTile"].AsInteger().value_or(profile.TileId);
    profile.BGId = info["CurrentBG"].AsInteger().value_or(profile.BGId);
    profile.Level = info["Level"].AsInteger().value_or(profile.Level);
    return profile;
}

} // namespace

Result<std::unordered_map<std::string, Profile>> ReadProfiles(db::Transaction& transaction, const Boards& boards,
                                                              const wire::NameOffensive& names,
                                                              const std::vector<std::string>& players, std::int64_t now)
{
    std::unordered_map<std::string, Profile> profiles;
    std::vector<std::string> real;
    for (const std::string& player : players) {
        if (const world::Resident* resident = boards.ResidentOf(player)) {
            const db::ResidentRow& row = resident->Row();
            profiles[player] = Profile{.Name = row.name,
                                       .AvatarId = row.avatar,
                                       .TileId = row.tile,
                                       .BGId = row.background,
                                       .Level = resident->Level(now)};
        } else {
            // Entered with the defaults first, so that each id asked for has a profile even
            // without a record; the handler's at() relies on that.
            profiles[player] = Profile{};
            real.push_back(player);
        }
    }
    const auto records = db::ReadUserDataOf(transaction, real, ProfileKey);
    if (!records)
        return Error{records.Message()};
    for (const auto& [player, text] : *records)
        profiles[player] = ProfileOfRecord(text);
    // Goes over the whole map, so residents' names and the default name pass the filter too.
    for (auto& [player, profile] : profiles)
        profile.Name = wire::ShownName(names.ProcessOffensiveMessage(profile.Name));
    return profiles;
}

Json Row(const Profile& profile, std::int64_t rank, std::int64_t brilliance)
{
    // "Brilliance" carries the board's value, whatever statistic the board ranks.
    return Json(Json::Object{{"Name", profile.Name},
                             {"Rank", rank},
                             {"AvatarId", profile.AvatarId},
                             {"TileId", profile.TileId},
                             {"BGId", profile.BGId},
                             {"Level", profile.Level},
                             {"Brilliance", brilliance}});
}

void AddLeaderboardFunctions(Context& context)
{
    // The handler shares ownership of the filter held now, while the boards are looked up through
    // the context on each call.
    std::shared_ptr<const wire::NameOffensive> names = context.names;
    context.functions->Add(
        "getLeaderboardV3",
        [names](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
            const Outcome<std::string> name = TextArgument(arguments, "Leaderboardname");
            if (!name)
                return name.Fault();
            if (auto refused = CheckKey("Leaderboardname", *name))
                return *refused;
            const Outcome<std::int64_t> from = IntArgument(arguments, "PositionFrom");
            if (!from)
                return from.Fault();
            // A negative number would turn into a huge rank when cast to std::size_t below.
            if (*from < 0)
                return Refuse(wire::Errors::BadRequest, "PositionFrom counts from 0");
            Boards& boards = *call.context.boards;
            const Boards::Slice slice =
                boards.Read(*name, call.player, static_cast<std::size_t>(*from), PageRows, call.now, &transaction);

            std::vector<std::string> players;
            for (const Entry& entry : slice.page)
                players.push_back(entry.player);
            // The caller's profile is needed even when the caller is not on the page. If the id is
            // listed twice, the map still keeps one profile for it.
            if (*from == 0)
                players.push_back(call.player);
            const auto profiles = ReadProfiles(transaction, boards, *names, players, call.now);
            if (!profiles)
                return DatabaseFault();

            Json::Array rows;
            // On a board of 40, whose last rank is 39, a caller without a value is sent rank 40
            // and value 0. A caller among the first 15 appears twice: here and in its place below.
            if (*from == 0) {
                // The caller's own row first; one not yet on the board ranks after everyone, with nothing.
                rows.push_back(Row(profiles->at(call.player), std::int64_t(slice.rank.value_or(slice.size)),
                                   slice.rank ? slice.value : 0));
            }
            // With PositionFrom 15, the entry at index 2 is sent as rank 17.
            for (std::size_t index = 0; index < slice.page.size(); ++index) {
                const Entry& entry = slice.page[index];
                rows.push_back(Row(profiles->at(entry.player), std::int64_t(slice.from + index), entry.value));
            }
            return Json(std::move(rows)).Dump();
        });
}

} // namespace quorvel::server::boards
