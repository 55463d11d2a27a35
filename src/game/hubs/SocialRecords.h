#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

class Sprite;

/// A friend as the social service lists them.
struct FriendStructParse {
    std::string name;
    std::string id;

    /// Every character outside 7-bit ASCII becomes one "?".
    void ConvertNameToASCII();
};

/// One friend of the social fields of the service hub, which nothing raises yet, and of the friend list.
class AFriend : public Lifetime {
public:
    /// Bits of what changed.
    enum class TagChange : unsigned { Level = 1, Icon = 2, Name = 4, CompetitionScore = 8, All = 15 };

    /// Whether `tags` holds `tag`.
    static bool Has(TagChange tags, TagChange tag) { return (unsigned(tags) & unsigned(tag)) != 0; }

    explicit AFriend(const FriendStructParse& parsed) : ID(parsed.id), name(parsed.name) {}

    const std::string& Name() const { return name; }
    std::int32_t Level() const { return level; }
    std::int32_t CompetitionScore() const { return competitionScore; }
    const std::shared_ptr<const Sprite>& Icon() const { return icon; }

    /// Each tells of the change only when the value differs.
    void SetName(const std::string& value);
    void SetIcon(std::shared_ptr<const Sprite> value);
    void SetLevel(std::int32_t value);
    void SetCompetitionScore(std::int32_t value);
    void NoticeValueChange(TagChange tag) { OnValueChange(*this, tag); }

    std::string ID;
    Event<const AFriend&, TagChange> OnValueChange;

private:
    std::shared_ptr<const Sprite> icon;
    std::int32_t level = 0;
    std::string name;
    std::int32_t competitionScore = 0;
};

struct GetFriendResult {
    std::vector<FriendStructParse> data;
};

struct AGift {
    std::string FromID;
};

struct FacebookRequestResult {
    std::string request;
    std::vector<std::string> to;
};

} // namespace quorvel
