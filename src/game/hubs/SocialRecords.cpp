/*
 * Names the social records' fields for the record macro, reduces friends' names to ASCII and tells
 * listeners when a friend's details change. Each AFriend setter stores the value before it raises
 * OnValueChange, so a handler that reads the friend sees the new one.
 */
#include "game/hubs/SocialRecords.h"

#include "engine/data/Record.h"

namespace quorvel {

QUORVEL_RECORD(FriendStructParse, name, id)
QUORVEL_RECORD(GetFriendResult, data)
QUORVEL_RECORD(AGift, FromID)
QUORVEL_RECORD(FacebookRequestResult, request, to)

void FriendStructParse::ConvertNameToASCII()
{
    std::string ascii;
    // "Zoë" is the bytes 5A 6F C3 AB: two are copied, C3 takes AB with it, and "Zo?" results.
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x80) {
            ascii += static_cast<char>(byte);
            ++at;
            continue;
        }
        // One character of UTF-8: a lead byte and its continuation bytes. One beyond the basic plane is two UTF-16
        // units, and so two replacement marks.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        ascii += length == 4 ? "??" : "?";
        at += length;
    }
    name = std::move(ascii);
}

void AFriend::SetName(const std::string& value)
{
    if (value == name)
        return;
    name = value;
    OnValueChange(*this, TagChange::Name);
}

void AFriend::SetIcon(std::shared_ptr<const Sprite> value)
{
    // Compares pointers, so a different Sprite object counts as a change even if it looks the
    // same.
    if (value == icon)
        return;
    icon = std::move(value);
    OnValueChange(*this, TagChange::Icon);
}

void AFriend::SetLevel(std::int32_t value)
{
    if (value == level)
        return;
    level = value;
    OnValueChange(*this, TagChange::Level);
}

void AFriend::SetCompetitionScore(std::int32_t value)
{
    if (value == competitionScore)
        return;
    competitionScore = value;
    OnValueChange(*this, TagChange::CompetitionScore);
}

} // namespace quorvel
