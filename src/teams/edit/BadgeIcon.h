#pragma once

#include "engine/graphics/Image.h"
#include "teams/records/TeamBadgeRefConfig.h"
#include "teams/records/TeamRecords.h"
#include "ui/kit/Piece.h"

#include <optional>

namespace quorvel {

/// The badge art that the team logic holds, or the built-in table, read once a run, until the team logic has it.
const TeamBadgeRefConfig& BadgeArt();

/// A team's badge: a background, a pattern over it and an icon in the badge's colour on top.
class BadgeIcon : public Component {
public:
    /// A badge `size` units square.
    static kit::Piece Template(Ref<BadgeIcon>* into, float size);

    /// Stores the badge and draws it.
    void Setup(const TeamBadge& badge);
    /// The badge drawn last, or a new one.
    TeamBadge GetTeamBadge() const { return teamBadge.value_or(TeamBadge{}); }
    /// For an owner, the player's team's badge; nothing while the player has no team.
    void SetupMyTeamBadge();

    Ref<Image> iconImage;
    Ref<Image> patternImage;
    Ref<Image> backgroundImage;
    /// Always shows the player's own team.
    bool isOwner = false;

private:
    void OnCreated() override;

    std::optional<TeamBadge> teamBadge;
};

} // namespace quorvel
