/*
 * Opens the dictionary with chosen words and checks paging, tabs, input locking and what happens
 * when the database is slow, silent or lacks a word. A fake database is put in place by the
 * fixture before any word is looked up. Tests change its content or silence it and read back which
 * paths were requested.
 */
#include "app/screens/ScreenTest.h"
#include "engine/widgets/Toggle.h"
#include "game/play/GameCore.h"
#include "support/FakeDatabase.h"
#include "ui/screens/meanings/DictionaryScreen.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

class Meanings : public ScreenTest {
protected:
    Meanings()
    {
        // The keys are in lower case, while the tests ask for words in capitals.
        database->Nodes = {{"dict/cat", R"(["1.a small hunter"])"},
                           {"dict/act", R"(["1.a deed"])"},
                           {"dict/tack", R"(["1.a short nail"])"}};
        // Shared with the fixture, so a test can still change the nodes or the silence afterwards.
        Platform().database = database;
    }

    void Open(std::vector<std::string> words, bool isOnBoard = false, bool isBonusWord = false)
    {
        DictionaryMgr::Instance()->OpenDictionaryUI(std::move(words), isOnBoard, isBonusWord);
        device.Wait(1);
    }

    void DragToNextPage()
    {
        // A stroke from right to left, as when turning a page forward. The wait lets the page come
        // to rest.
        player.Stroke(std::array{Vec2{4, 0}, Vec2{-4, 0}}, 20);
        device.Wait(2);
    }

    std::shared_ptr<FakeDatabase> database = std::make_shared<FakeDatabase>();
};

TEST_F(Meanings, ArrowsAndDragsTurnThePagesOfALevel)
{
    Open({"CAT", "ACT", "TACK"});
    player.Expect("1. a small hunter");
    EXPECT_FALSE(CanTap("PreviousWord"));
    // Tabs belong to words from the board. Here isOnBoard is false, so arrows are offered instead.
    EXPECT_FALSE(CanTap("WordTab"));

    player.Tap("NextWord");
    player.Expect("a deed");
    DragToNextPage();
    player.Expect("a short nail");
    // As the title, in the game's capitals, and as the first line of its page.
    EXPECT_THAT(Sight().Labels(), testing::Contains("TACK"));
    EXPECT_THAT(Sight().Labels(), testing::Contains(testing::StartsWith("\ntack\n")));
    EXPECT_FALSE(CanTap("NextWord"));

    player.Tap("PreviousWord");
    player.Expect("a deed");
    player.Tap("Close");
    Open({"TACK"});
    player.Expect("a short nail");
    EXPECT_FALSE(CanTap("PreviousWord") || CanTap("NextWord"));
}

TEST_F(Meanings, OneTabIsAlwaysOnAndFollowsADrag)
{
    Open({"CAT", "ACT"}, true);
    // The tabs stand in the order of the words, so index 0 is CAT and index 1 is ACT.
    const auto tabs = UIWrapper::GetUI(UIType::UIDictionary, false)->Object().GetAllInChildren<Toggle>();
    const auto tabsOn = [&] { return std::array{tabs.at(0)->IsOn(), tabs.at(1)->IsOn()}; };
    EXPECT_FALSE(CanTap("NextWord"));

    player.Tap("CAT");
    EXPECT_THAT(tabsOn(), ElementsAre(true, false));
    DragToNextPage();
    player.Expect("a deed");
    EXPECT_THAT(tabsOn(), ElementsAre(false, true));
    player.Tap("CAT");
    player.Expect("a small hunter");
    EXPECT_THAT(tabsOn(), ElementsAre(true, false));
}

TEST_F(Meanings, LocksTheBoardUntilItIsClosedAndReportsWhoAsked)
{
    std::vector<std::string> events;
    GameE().OnLockInput.Add(owner, [&] { events.emplace_back("lock"); });
    GameE().OnReleaseInput.Add(owner, [&] { events.emplace_back("release"); });
    GameE().OnViewDictionaryFrom.Add(owner, [&](const auto& source) { events.emplace_back(source); });

    Open({"CAT"}, true, true);
    player.Press(Key::Escape);
    // The source is reported only at closing, after the board has been released.
    EXPECT_THAT(events, ElementsAre("lock", "release", "BONUS_WORD"));
}

TEST_F(Meanings, MarkupFromTheDatabaseShowsAsText)
{
    database->Nodes["dict/cat"] = R"(["1.<size=900%>huge"])";
    Open({"CAT"});
    // The tag has to be readable as typed. If it were taken as markup, it would vanish and enlarge
    // the word.
    player.Expect("<size=900%>huge");
}

TEST_F(Meanings, ASilentDatabaseEndsInAMessageAfterFiveSeconds)
{
    database->IsSilent = true;
    Open({"CAT"});
    // Open has already waited one second, so the checks fall at 4.8 s and 5.6 s, on either side of
    // the five seconds.
    device.Wait(3.8f);
    EXPECT_FALSE(Sight().Shows("Please connect"));
    device.Wait(0.8f);
    EXPECT_TRUE(Sight().Shows("Please connect"));
}

TEST_F(Meanings, KnownWordsDoNotWaitForAnAbandonedFetch)
{
    Open({"CAT"});
    player.Tap("Close");
    database->IsSilent = true;
    // This fetch gets no reply and is abandoned by closing.
    Open({"ACT"});
    player.Tap("Close");

    Open({"CAT"});
    device.Wait(6);
    EXPECT_FALSE(Sight().Shows("Please connect"));
    // CAT is read once although it was opened twice, so the second time it came from what was
    // already known.
    EXPECT_THAT(database->Reads, ElementsAre("dict/cat", "dict/act"));
}

TEST_F(Meanings, AFailedLastReplyStillCompletesTheLookup)
{
    // LOST has no node in the database and comes last, so the lookup is complete only if its
    // failure counts as a reply.
    Open({"CAT", "LOST"});
    player.Expect("a small hunter");
    player.Tap("NextWord");
    player.Expect("Definition of this word will be updated.");
}

TEST_F(Meanings, AnUnnumberedMeaningGoesLastAndSparesTheBatch)
{
    database->Nodes["dict/cat"] = R"(["no number", "10.tenth", "2.second"])";
    Open({"CAT", "ACT"});
    const auto manager = DictionaryMgr::Instance();
    // Sorted by number and not as text, which would put 10 before 2. The meaning without a number
    // follows them.
    EXPECT_THAT(manager->GetEntry("CAT").Meanings, ElementsAre("2. second", "10. tenth", "no number"));
    EXPECT_THAT(manager->GetEntry("ACT").Meanings, ElementsAre("1. a deed"));
}

TEST_F(Meanings, TheLevelsOwnWordsAreLeftAsTheyAre)
{
    player.Tap("Play");
    device.Wait(2);
    DictionaryMgr::Instance()->OpenDictionaryGameOver();
    device.Wait(1);
    EXPECT_THAT(database->Reads, testing::UnorderedElementsAre("dict/who", "dict/how"));
    // The lookup uses lower-case paths, but that conversion must not reach the level's own list,
    // which the board still uses.
    EXPECT_THAT(GameCore::Instance()->CurrentLevel().Words, testing::UnorderedElementsAre("WHO", "HOW"));
}

} // namespace
} // namespace quorvel
