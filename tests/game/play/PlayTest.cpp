/*
 * Starts, ends and plays a whole game on behalf of the tests. Every start goes through Launch,
 * which binds the fakes, loads the world and waits for the core; Relaunch and Kill carry the clock
 * over to it. Play loads a level, and the swiping helpers then feed the pointer over its wheel.
 * The helpers step the engine themselves, so a test can look at the result at once.
 */
#include "PlayTest.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Faults.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Install.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/wheel/BoxGenerator.h"

namespace quorvel {

INSTANTIATE_TEST_SUITE_P(, PlayInBothModes, ::testing::Values(GameMode::Classic, GameMode::DailyChallenge),
                         [](const auto& test) { return test.param == GameMode::Classic ? "Classic" : "Daily"; });

void PlayTest::Launch()
{
    // The fakes are bound before the world loads, so the game already finds them while it starts
    // up.
    features.Install();
    Scene::Define("World", InstallGame);
    Scene::Load("World");
    // The instance is tested first because Core() dereferences it.
    ASSERT_TRUE(RunUntil([] { return GameCore::Instance() && Core().Inited(); }));
    Step();
}

void PlayTest::Relaunch()
{
    options.virtualNow = Time::Now();
    Restart();
    Launch();
}

void PlayTest::Kill()
{
    EXPECT_THAT(Faults::Take(), ::testing::IsEmpty());
    options.virtualNow = Time::Now();
    // Dropping the engine before Restart is what sets this apart from Relaunch. The faults are
    // looked at while the old run still exists.
    engine.reset();
    Restart();
    Launch();
}

void PlayTest::Play(int level)
{
    Profile().SetCurrentLevel(level);
    Play(GameMode::Classic);
}

void PlayTest::Play(GameMode mode)
{
    Core().SetMode(mode);
    // Handed to the loading routine instead of being called here, which is why the engine runs for
    // a second afterwards.
    const Action start = [] { Core().StartOrResumeLevel(); };
    Core().StartRoutine(mode == GameMode::Classic ? Core().LoadCurrentLevelData(start)
                                                  : Core().LoadCurrentLevelDataDailyChallenge(start));
    RunFor(1);
}

void PlayTest::PauseAndResume()
{
    SceneObject& popup = Core().Object().AddChild<PauseGameWhenActive>("Popup").Object();
    Step();
    popup.DestroyNow();
    Step();
}

void PlayTest::PassMidnight()
{
    engine->SkipTime(TimeSpan::FromDays(1));
    Step();
}

void PlayTest::Swipe(const std::string& word)
{
    const auto moveTo = [this](Vec2 point) {
        // The pointer moves before it is pressed, so the first press lands on the first letter and
        // not where the last swipe ended.
        InputFeed::MovePointer(Camera::WorldToScreen(point));
        InputFeed::SetPointerPressed(true);
        Step();
    };
    for (const Vec2 letter : Core().Wheel().GetPositionToMakeString(word))
        moveTo(letter);
    InputFeed::SetPointerPressed(false);
    Step();
}

void PlayTest::SwipeAllWords()
{
    std::vector<std::string> words = Words();
    std::ranges::reverse(words);
    for (const std::string& word : words) {
        // Asked just before each swipe, as the words before it may have changed the answer.
        if (!Core().IsWordRevealed(word))
            Swipe(word);
    }
}

void PlayTest::WinLevel()
{
    SwipeAllWords();
    ASSERT_TRUE(RunUntil([] { return Core().Phase() == LevelPhase::Paid; })) << Picture();
}

std::string PlayTest::Picture()
{
    std::string picture;
    // A shown letter wins over a star, so a starred tile gives "*" while it is still hidden.
    for (const auto& tile : Board().AllTiles())
        picture += tile->CharacterIsShown() ? tile->GetText() : tile->IsStarred() ? "*" : ".";
    return picture;
}

int PlayTest::HiddenTiles()
{
    return static_cast<int>(std::ranges::count(Board().AllTiles(), false, &BoxComponent::CharacterIsShown));
}

std::string PlayTest::BonusWord()
{
    std::string letters = GameCore::FindCharacterSet(Words());
    // Permutations run upwards from the current order, so the letters must start sorted or some
    // would be missed. The loop ends when the order wraps round.
    std::ranges::sort(letters);
    do {
        std::string word = letters.substr(0, Board().WordLengthMin());
        if (GameCore::IsBonusWord(word) && Board().FindWordIndex(word) < 0)
            return word;
    } while (std::ranges::next_permutation(letters).found);
    throw std::logic_error("This level has no short bonus word.");
}

} // namespace quorvel
