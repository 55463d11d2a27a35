/*
 * Builds one tournament row in the scene and fills it four times with different players, checking
 * the texts and the trophy after a fill. The row is the same object throughout, so a later fill
 * also has to undo what an earlier one showed.
 */
#include "events/tournament/UserTournament.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

class UserTournamentTest : public EngineTest {};

TEST_F(UserTournamentTest, ARowShowsOtherPlayersNamesAsTextAndTrophiesForTheFirstThree)
{
    Ref<UserTournament> row;
    UserTournament::Piece(&row).Build(Scene::Root());
    row->SetupData({.Id = "x", .Name = "<b>Eve</b>", .Rank = 2, .Brilliance = 40});
    EXPECT_EQ(row->TxtName->Text(), EscapeMarkup("<b>Eve</b>"));
    EXPECT_NE(row->TxtName->Text(), "<b>Eve</b>");
    EXPECT_TRUE(row->ImgTrophy->Object().IsActiveSelf());
    EXPECT_EQ(row->TxtItemNum->Text(), "40");

    // Rank 4 follows rank 2 on the same row, so the trophy has to be switched off again.
    row->SetupData({.Id = "y", .Name = "", .Rank = 4, .Brilliance = 0});
    EXPECT_EQ(row->TxtName->Text(), "Player");
    EXPECT_FALSE(row->ImgTrophy->Object().IsActiveSelf());
    EXPECT_EQ(row->TxtRank->Text(), "4");

    row->SetupData({.Id = "w", .Name = "Ann", .Rank = 1520, .Brilliance = 12840});
    // Plain decimal, with no grouping.
    EXPECT_EQ(row->TxtRank->Text(), "1520");
    EXPECT_EQ(row->TxtItemNum->Text(), "12840");

    row->SetupData({.Id = "z", .Rank = 0, .Brilliance = -1});
    EXPECT_EQ(row->TxtRank->Text(), "N/A");
}

} // namespace
} // namespace quorvel
