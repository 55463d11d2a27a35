/*
 * Keeps groups in SQL: the group rows, their members, applications and named objects, and a daily
 * count of groups made by a player. The functions work in the caller's transaction and leave its
 * commit to the caller. Writes to members, applications and objects do not touch the group's
 * version, so a caller that changes them calls LockGroup first, then reads what its decision
 * depends on, then writes. Reads pass a failed query on as an Error, and single-row lookups give
 * an empty optional when nothing matches. ReadTeamTerms and ReadPlayerBrilliance give the two
 * sides of the comparison made when a player wants to join.
 */
#include "server/db/Groups.h"

#include "engine/data/Json.h"

namespace quorvel::server::db {
namespace {

// ReadGroup reads these by position, so the order here and there has to change together.
// MembershipsOf spells out the same six columns with a table prefix and must follow as well.
constexpr std::string_view GroupColumns = "id, name, creator, created, version, world";

// Takes six columns in a row starting at `from`. The world flag is stored as an integer, and any
// value but 0 reads as true.
GroupRow ReadGroup(const Row& row, std::size_t from = 0)
{
    return {.id = row.Text(from),
            .name = row.Text(from + 1),
            .creator = row.Text(from + 2),
            .created = row.Int(from + 3),
            .version = row.Int(from + 4),
            .world = row.Int(from + 5) != 0};
}

// `where` becomes part of the SQL text, as a column name cannot be bound to a mark. It has to be a
// name written in the code, as "id" and "name" are in the two callers; only the value is bound.
Result<std::optional<GroupRow>> OneGroup(Transaction& transaction, std::string_view where, std::string_view value)
{
    const Result<std::optional<Row>> row = transaction.RunOne(
        "SELECT " + std::string(GroupColumns) + " FROM player_groups WHERE " + std::string(where) + " = ?",
        {std::string(value)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<GroupRow>{};
    // The first star opens the Result, the second the optional; both were checked above.
    return std::optional<GroupRow>{ReadGroup(**row)};
}

// Gives the first column of the one row, or 0 when there is no row. A COUNT(*) without grouping
// yields a row even for nothing; the 0 for a missing row matters to ReadPlayerBrilliance, which
// selects a stored value instead.
Result<std::int64_t> Count(Transaction& transaction, std::string_view sql, std::initializer_list<Value> parameters)
{
    const Result<std::optional<Row>> row = transaction.RunOne(sql, parameters);
    if (!row)
        return Error{row.Message()};
    return *row ? (*row)->Int(0) : 0;
}

} // namespace

// The conflict clause names no key, so a clash on any unique key skips the insert instead of
// failing it. RETURNING yields a row only for a group really added, which makes an empty result
// the sign of a refusal.
Result<bool> InsertGroup(Transaction& transaction, const GroupRow& group)
{
    const Result<Rows> rows = transaction.Run(
        "INSERT INTO player_groups (id, name, creator, created, version, world) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING id",
        {group.id, group.name, group.creator, group.created, group.version, std::int64_t{group.world ? 1 : 0}});
    if (!rows)
        return Error{rows.Message()};
    return !rows->empty();
}

// The number given includes the group being made now, so a limit is to be compared with it as it
// stands. If the player's row for day 20000 says 2, the next call on that day gives 3; the first
// call on day 20001 deletes that row and gives 1. Counting and reading in one statement keeps two
// transactions from getting the same number.
Result<std::int64_t> CountGroupMade(Transaction& transaction, std::string_view player, std::int64_t day)
{
    if (const Status forgot =
            transaction.Send("DELETE FROM groups_made WHERE player = ? AND day < ?", {std::string(player), day});
        !forgot)
        return Error{forgot.Message()};
    const auto row = transaction.RunOne("INSERT INTO groups_made (player, day, made) VALUES (?, ?, 1) "
                                        "ON CONFLICT (player, day) DO UPDATE SET made = groups_made.made + 1 "
                                        "RETURNING made",
                                        {std::string(player), day});
    if (!row)
        return Error{row.Message()};
    // The insert or update gives back a row either way, so none at all is reported as an error and
    // not passed off as a count of 0, which would look like a player within any limit.
    if (!*row)
        return Error{"The count of groups made gave no row"};
    return (*row)->Int(0);
}

Result<std::optional<GroupRow>> FindGroup(Transaction& transaction, std::string_view groupId)
{
    return OneGroup(transaction, "id", groupId);
}

Result<std::optional<GroupRow>> FindGroupByName(Transaction& transaction, std::string_view name)
{
    return OneGroup(transaction, "name", name);
}

// The update does two things at once: it raises the version and holds the row. A stored version of
// 4 gives 5. It has to come before reads such as CountGroupMembers or CountInRole, or the count
// may be outdated by the time the member is written. When no group matches, no row is held either.
Result<std::optional<std::int64_t>> LockGroup(Transaction& transaction, std::string_view groupId)
{
    const Result<std::optional<Row>> row = transaction.RunOne(
        "UPDATE player_groups SET version = version + 1 WHERE id = ? RETURNING version", {std::string(groupId)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<std::int64_t>{};
    return std::optional<std::int64_t>{(*row)->Int(0)};
}

// Does not raise the version; that is left to LockGroup.
Status RenameGroup(Transaction& transaction, std::string_view groupId, std::string_view name)
{
    return transaction.Send("UPDATE player_groups SET name = ? WHERE id = ?",
                            {std::string(name), std::string(groupId)});
}

Status DeleteGroup(Transaction& transaction, std::string_view groupId)
{
    // The group's own row goes last, and a failure on the way returns before it is reached. A new
    // table with rows keyed by group_id has to be added to this list, or its rows would outlive
    // the group.
    for (const std::string_view table : {"group_members", "group_applications", "group_objects"}) {
        if (Status done =
                transaction.Send("DELETE FROM " + std::string(table) + " WHERE group_id = ?", {std::string(groupId)});
            !done)
            return done;
    }
    return transaction.Send("DELETE FROM player_groups WHERE id = ?", {std::string(groupId)});
}

Result<std::vector<std::pair<char, std::int64_t>>> CountGroupsByFirstCharacter(Transaction& transaction)
{
    const Result<Rows> rows =
        transaction.Run("SELECT SUBSTR(id, 1, 1), COUNT(*) FROM player_groups GROUP BY SUBSTR(id, 1, 1)");
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<char, std::int64_t>> counts;
    for (const Row& row : *rows) {
        const std::string first = row.Text(0);
        // An empty id would give an empty string, on which front() is undefined.
        if (!first.empty())
            counts.emplace_back(first.front(), row.Int(1));
    }
    return counts;
}

Result<std::vector<GroupRow>> WorldGroups(Transaction& transaction)
{
    // The "C" collation compares bytes, so the order is the same whatever the locale of the
    // database: "B" comes before "a".
    const Result<Rows> rows = transaction.Run("SELECT " + std::string(GroupColumns) +
                                              " FROM player_groups WHERE world = 1 ORDER BY id COLLATE \"C\"");
    if (!rows)
        return Error{rows.Message()};
    std::vector<GroupRow> groups;
    for (const Row& row : *rows)
        groups.push_back(ReadGroup(row));
    return groups;
}

// Asks MemberRole and drops the role: having a row is what counts, whatever its role says.
Result<bool> IsGroupMember(Transaction& transaction, std::string_view groupId, std::string_view player)
{
    Result<std::optional<std::string>> role = MemberRole(transaction, groupId, player);
    if (!role)
        return Error{role.Message()};
    return role->has_value();
}

Result<std::optional<std::string>> MemberRole(Transaction& transaction, std::string_view groupId,
                                              std::string_view player)
{
    const Result<std::optional<Row>> row =
        transaction.RunOne("SELECT role FROM group_members WHERE group_id = ? AND player = ?",
                           {std::string(groupId), std::string(player)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<std::string>{};
    return std::optional<std::string>{(*row)->Text(0)};
}

Result<std::vector<GroupMemberRow>> GroupMembersOf(Transaction& transaction, std::string_view groupId)
{
    // Members who joined at the same moment are ordered by the bytes of their ids, so that the
    // list is the same at each read.
    const Result<Rows> rows = transaction.Run(
        "SELECT player, role, joined FROM group_members WHERE group_id = ? ORDER BY joined, player COLLATE \"C\"",
        {std::string(groupId)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<GroupMemberRow> members;
    members.reserve(rows->size());
    for (const Row& row : *rows)
        members.push_back({.player = row.Text(0), .role = row.Text(1), .joined = row.Int(2)});
    return members;
}

// A group that does not exist gives 0 just like one without members; LockGroup or FindGroup tells
// them apart.
Result<std::int64_t> CountGroupMembers(Transaction& transaction, std::string_view groupId)
{
    return Count(transaction, "SELECT COUNT(*) FROM group_members WHERE group_id = ?", {std::string(groupId)});
}

Result<std::int64_t> CountInRole(Transaction& transaction, std::string_view groupId, std::string_view role)
{
    return Count(transaction, "SELECT COUNT(*) FROM group_members WHERE group_id = ? AND role = ?",
                 {std::string(groupId), std::string(role)});
}

// For an existing member only the role is replaced and the `joined` passed in is ignored, so a
// change of role does not move them in the order of GroupMembersOf.
Status PutMember(Transaction& transaction, std::string_view groupId, const GroupMemberRow& member)
{
    return transaction.Send("INSERT INTO group_members (group_id, player, role, joined) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT (group_id, player) DO UPDATE SET role = excluded.role",
                            {std::string(groupId), member.player, member.role, member.joined});
}

Result<bool> RemoveMember(Transaction& transaction, std::string_view groupId, std::string_view player)
{
    // The deleted row comes back through RETURNING, so the same statement removes the member and
    // tells whether there was one.
    const Result<Rows> rows =
        transaction.Run("DELETE FROM group_members WHERE group_id = ? AND player = ? RETURNING player",
                        {std::string(groupId), std::string(player)});
    if (!rows)
        return Error{rows.Message()};
    return !rows->empty();
}

Result<std::vector<std::pair<GroupRow, std::string>>> MembershipsOf(Transaction& transaction, std::string_view player)
{
    // The role follows the six group columns and is read at index 6 below; a column added to the
    // group moves it. The inner join leaves out a membership whose group has no row.
    const Result<Rows> rows = transaction.Run(
        "SELECT g.id, g.name, g.creator, g.created, g.version, g.world, m.role FROM group_members m "
        "JOIN player_groups g ON g.id = m.group_id WHERE m.player = ? ORDER BY m.joined, g.id COLLATE \"C\"",
        {std::string(player)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<GroupRow, std::string>> groups;
    for (const Row& row : *rows)
        groups.emplace_back(ReadGroup(row), row.Text(6));
    return groups;
}

// A renewal overwrites the expiry with the new one, even if that is earlier.
Status PutApplication(Transaction& transaction, const GroupApplicationRow& application)
{
    return transaction.Send("INSERT INTO group_applications (group_id, player, expires) VALUES (?, ?, ?) "
                            "ON CONFLICT (group_id, player) DO UPDATE SET expires = excluded.expires",
                            {application.groupId, application.player, application.expires});
}

// The comparison is strict: an application that expires at 100 is found at 99 and no longer at
// 100. The expired row is not deleted here; it stays until it is renewed or removed.
Result<std::optional<GroupApplicationRow>> FindApplication(Transaction& transaction, std::string_view groupId,
                                                           std::string_view player, std::int64_t now)
{
    const Result<std::optional<Row>> row =
        transaction.RunOne("SELECT expires FROM group_applications WHERE group_id = ? AND player = ? AND expires > ?",
                           {std::string(groupId), std::string(player), now});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<GroupApplicationRow>{};
    return std::optional<GroupApplicationRow>{
        GroupApplicationRow{.groupId = std::string(groupId), .player = std::string(player), .expires = (*row)->Int(0)}};
}

Result<std::vector<GroupApplicationRow>> ApplicationsTo(Transaction& transaction, std::string_view groupId,
                                                        std::int64_t now)
{
    // Sorted by the time of expiry, then by the bytes of the player's id.
    const Result<Rows> rows =
        transaction.Run("SELECT player, expires FROM group_applications "
                        "WHERE group_id = ? AND expires > ? ORDER BY expires, player COLLATE \"C\"",
                        {std::string(groupId), now});
    if (!rows)
        return Error{rows.Message()};
    std::vector<GroupApplicationRow> applications;
    for (const Row& row : *rows)
        applications.push_back({.groupId = std::string(groupId), .player = row.Text(0), .expires = row.Int(1)});
    return applications;
}

// Does not look at the expiry, so removing an expired application that is still stored gives true
// as well.
Result<bool> RemoveApplication(Transaction& transaction, std::string_view groupId, std::string_view player)
{
    const Result<Rows> rows =
        transaction.Run("DELETE FROM group_applications WHERE group_id = ? AND player = ? RETURNING player",
                        {std::string(groupId), std::string(player)});
    if (!rows)
        return Error{rows.Message()};
    return !rows->empty();
}

// Replaces the whole value; nothing is merged with what was stored under the name.
Status PutGroupObject(Transaction& transaction, std::string_view groupId, std::string_view name, std::string_view value)
{
    return transaction.Send("INSERT INTO group_objects (group_id, name, value) VALUES (?, ?, ?) "
                            "ON CONFLICT (group_id, name) DO UPDATE SET value = excluded.value",
                            {std::string(groupId), std::string(name), std::string(value)});
}

Result<std::vector<std::pair<std::string, std::string>>> GroupObjects(Transaction& transaction,
                                                                      std::string_view groupId)
{
    const Result<Rows> rows = transaction.Run(
        "SELECT name, value FROM group_objects WHERE group_id = ? ORDER BY name COLLATE \"C\"", {std::string(groupId)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<std::string, std::string>> objects;
    for (const Row& row : *rows)
        objects.emplace_back(row.Text(0), row.Text(1));
    return objects;
}

// Only a failed query is an Error. A missing object, text that does not parse, JSON that is not an
// object and a profile without an integer "TypeJoin" all give an empty optional, so the caller has
// to decide what a team without terms means.
Result<std::optional<TeamTerms>> ReadTeamTerms(Transaction& transaction, std::string_view groupId)
{
    const Result<std::optional<Row>> row = transaction.RunOne(
        "SELECT value FROM group_objects WHERE group_id = ? AND name = 'GroupInformation'", {std::string(groupId)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<TeamTerms>{};
    const Result<Json> profile = Json::Parse((*row)->Text(0));
    if (!profile || !profile->AsObject())
        return std::optional<TeamTerms>{};
    const std::optional<std::int64_t> type = (*profile)["TypeJoin"].AsInteger();
    const std::optional<std::int64_t> required = (*profile)["BrillianceRequired"].AsInteger();
    // A missing type gets no default, because 0 would mean that anyone may join at once. A missing
    // requirement does get one, since 0 asks nothing of the player.
    if (!type)
        return std::optional<TeamTerms>{};
    // A profile of {"TypeJoin": 2} gives type 2 and requirement 0, and Open() is true because
    // clearing the bit of weight 2 leaves 0. Type 3 leaves 1, so it is not open.
    return std::optional<TeamTerms>{TeamTerms{.groupType = *type, .requiredBrilliance = required.value_or(0)}};
}

// Uses Count for a stored value and not a number of rows; its 0 for a missing row stands for a
// player who has no such statistic yet.
Result<std::int64_t> ReadPlayerBrilliance(Transaction& transaction, std::string_view player)
{
    return Count(transaction, "SELECT value FROM statistics WHERE player = ? AND name = 'WorldWide' AND period = ''",
                 {std::string(player)});
}

} // namespace quorvel::server::db
