#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameTypes.h"
#include "progression/leaderboards/LeaderboardRecords.h"
#include "ui/kit/Piece.h"
#include "ui/widgets/lists/ReuseScroller.h"

#include <functional>

namespace quorvel {

/// One player on a brilliance board: what they wear (background, avatar, letter tile), their name, rank, level and
/// score.
class UserLeaderboard : public Component {
public:
    /// A row on sand; the player's own card is on honey.
    /// `make` adds the card's component, for a card that is more than a row.
    static kit::Piece Piece(kit::Out<UserLeaderboard> into, bool isPlayerCard = false,
                            std::function<UserLeaderboard&(SceneObject&)> make = {});

    /// `isDecor` hides the rank; `isCurrentPlayer` letters the tiles in the player's own equipped colour.
    void SetupData(const UserLeaderboardData& userData, bool isDecor, bool isCurrentPlayer);
    void SetupColorTile(int tileId, bool isCurrentPlayer);
    /// A tap on the card's background, tile or avatar: the popup that buys or puts on that item.
    void onClickDecorItem(DecorGroup group);
    /// Set, it takes those taps instead, as the decoration screen's own card does.
    std::function<void(DecorGroup)> OnClickDecorItem;

    Ref<Image> ImgBackground;
    Ref<Image> ImgAvatar;
    Ref<Image> ImgTile;
    Ref<TextLabel> TxtTile;
    Ref<Image> ImgTile2;
    Ref<TextLabel> TxtTile2;
    Ref<TextLabel> TxtName;
    Ref<TextLabel> TxtRank;
    Ref<TextLabel> TxtLevel;
    Ref<TextLabel> TxtBrilliance;
    Ref<Image> ImgTrophy;
    Ref<Image> ImgPlayerTitle;

    UserLeaderboardData userData;
};

/// A row of the leaderboard's list. It tells when it shows, so that the list can ask for the next page.
class LeaderboardScrollerItem : public ReuseScroller::BaseCell<UserLeaderboardData> {
public:
    static LeaderboardScrollerItem& Build(SceneObject& object);
    void UpdateContent(const UserLeaderboardData& row) override { SetData(row); }
    void SetData(const UserLeaderboardData& row);

    Ref<UserLeaderboard> Card;
    std::function<void(const UserLeaderboardData&)> OnShown;
};

/// The rows of one board, recycled as they scroll; the next page is asked for as its first rank comes near.
class LeaderboardScroller : public ReuseScroller::BaseController<UserLeaderboardData> {
public:
    LeaderboardScroller();
    /// Shows the board's rows as loaded so far, from the first.
    void Init(bool isAllTime, bool isWorldWide);
    /// A further page of the board has come: the list grows where it stands, and glides on to the row above the one
    /// ranked `askedAtRank`, which asked for it.
    void ShowNextPage(bool isAllTime, bool isWorldWide, int askedAtRank);

    /// The rank whose showing asks for the next page; 0 for none.
    int nextIndexLoadLdb = 0;
    /// Asked with the position of the page to load.
    std::function<void(int positionFrom)> OnNeedPage;

private:
    /// The board's rows that the list shows, and the rank that asks for the next page.
    std::vector<UserLeaderboardData> TakeRows(bool isAllTime, bool isWorldWide);

    bool isAllTimeTab = true;
    bool isWorldWideTab = true;
};

} // namespace quorvel
