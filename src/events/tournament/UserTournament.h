#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "events/tournament/TournamentRecords.h"
#include "ui/kit/Piece.h"
#include "ui/widgets/lists/ReuseScroller.h"

#include <string>

namespace quorvel {

/// A name of more than 12 characters shows as its first 8 and "...".
std::string ShortTournamentName(const std::string& name);

/// One leaderboard row, or the player's own card.
class UserTournament : public Component {
public:
    /// A row on sand; the player's card is on honey.
    static kit::Piece Piece(kit::Out<UserTournament> into, bool isPlayerCard = false);

    void SetupData(const UserTournamentData& row);

    Ref<TextLabel> TxtRank;
    Ref<Image> ImgAvatar;
    Ref<TextLabel> TxtItemNum;
    Ref<SceneObject> ImgReward;
    Ref<TextLabel> TxtReward;
    Ref<TextLabel> TxtName;
    Ref<Image> ImgTrophy;
    /// The title badge of the rank, at the avatar's corner.
    Ref<Image> ImgPlayerTitle;
    Ref<Image> ImgItem;
};

/// A cell of the leaderboard's list.
class TournamentScrollerItem : public ReuseScroller::BaseCell<UserTournamentData> {
public:
    static TournamentScrollerItem& Build(SceneObject& object);
    void UpdateContent(const UserTournamentData& row) override { SetData(row); }
    void SetData(const UserTournamentData& row);

    Ref<UserTournament> Card;
};

/// The leaderboard's rows, recycled as they scroll.
class TournamentScroller : public ReuseScroller::BaseController<UserTournamentData> {
public:
    TournamentScroller();
    /// Shows the manager's rows from the first.
    void Init();
};

} // namespace quorvel
