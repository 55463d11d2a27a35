#include "support/driver/Autoplay.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/tutorial/UIPanelTutorial.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace quorvel {

namespace {

/// No popup, animation or level takes this long without any progress.
constexpr float StuckSeconds = 60;
constexpr float GlanceSeconds = 0.1f;
/// How long `play` waits outside a level for the screen to be free when nothing on it asks for an answer.
constexpr float HeldSeconds = 5;

/// What leads out of whatever covers a level, in the order that a player would choose them.
constexpr std::array Answers{"Continue", "Collect", "CollectGift", "CollectPrize", "OK", "Close"};

bool IsPlaying(const GameCore& core)
{
    return core.Inited() && core.State() == GameState::Playing && GameCore::IsInAP && !GameCore::IsInGO;
}

} // namespace

std::string NextWord(const GameCore& core)
{
    switch (Port<TutorialPort>().CurrentTutorialStep()) {
    case TutorialStep::STEP1_CAT: return "WHO";
    case TutorialStep::STEP1_ACT: return "HOW";
    case TutorialStep::STEP10_DAILY2: return core.WordRevealsTutorialDaily;
    default: break;
    }
    const auto found = core.GetRevealedWords();
    for (const std::string& word : core.CurrentLevel().Words) {
        if (std::ranges::count(found, word) == 0)
            return word;
    }
    return {};
}

namespace {

/// Taps the first of the targets that is there, at once: it may be leaving, and is then tried again at the next glance.
/// Gives the name tapped, null when none was there.
const char* TapFirst(Player& player, const Sight& sight, std::span<const char* const> names)
{
    const auto pressables = sight.Pressables();
    for (const char* name : names) {
        for (const Target& target : pressables) {
            if (target.Object->Name() == name) {
                player.TapAt(target.Point);
                return name;
            }
        }
    }
    return nullptr;
}

bool TapAny(Player& player, const Sight& sight, std::span<const char* const> names)
{
    return TapFirst(player, sight, names) != nullptr;
}

/// Where the shown objects of that name are.
std::vector<Vec2> FindShown(std::string_view name)
{
    std::vector<Vec2> found;
    const std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        if (!object.IsActive())
            return;
        if (object.Name() == name)
            found.push_back(object.Position());
        for (int i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    visit(Scene::Root());
    return found;
}

/// Where first-time pointers' arrows show: a panel then covers all but the button that each points at.
std::vector<Vec2> ShownArrows()
{
    return FindShown("PointerArrow");
}

bool IsPointerShown()
{
    return !ShownArrows().empty();
}

/// Taps the button that a shown pointer's arrow points at, as a player does.
bool TapPointedAt(Player& player, const Sight& sight)
{
    const auto pressables = sight.Pressables();
    for (const Vec2 arrow : ShownArrows()) {
        const auto nearest = std::ranges::min_element(
            pressables, {}, [arrow](const Target& target) { return (target.Point - arrow).Length(); });
        if (nearest != pressables.end() && (nearest->Point - arrow).Length() < 4) {
            player.TapAt(nearest->Point);
            return true;
        }
    }
    return false;
}

/// Where the tips of the lesson panel's shown arrows are. A lesson that points at a button lifts it over the veil,
/// and leaves nothing else to press.
std::vector<Vec2> ShownLessonArrows()
{
    std::vector<Vec2> tips;
    if (!UIWrapper::IsUIOpening(UIType::PanelTutorial))
        return tips;
    const auto panel = UIWrapper::GetUI<UIPanelTutorial>(UIType::PanelTutorial);
    if (!panel)
        return tips;
    for (const Ref<SceneObject>& arrow :
         {panel->LeftArrow, panel->RightArrow, panel->UpArrow, panel->DownArrow, panel->DiagonalArrow}) {
        if (arrow && arrow->IsActive())
            tips.push_back(arrow->Position());
    }
    return tips;
}

/// How far a point lies outside an area; nought inside it.
float Outside(Vec2 point, const Rect& area)
{
    const Vec2 nearest{std::clamp(point.x, area.min.x, area.max.x), std::clamp(point.y, area.min.y, area.max.y)};
    return (point - nearest).Length();
}

/// Taps the button that a lesson's arrow points at, as a player does: the arrow's tip stops just short of its edge.
bool TapWhatTheLessonPointsAt(Player& player, const Sight& sight)
{
    // Between an arrow's tip and the edge of what it points at, in world units.
    constexpr float Reach = 0.5f;
    const auto pressables = sight.Pressables();
    for (const Vec2 tip : ShownLessonArrows()) {
        const auto nearest = std::ranges::min_element(
            pressables, {}, [tip](const Target& target) { return Outside(tip, target.Object->WorldRect()); });
        if (nearest != pressables.end() && Outside(tip, nearest->Object->WorldRect()) < Reach) {
            player.TapAt(nearest->Point);
            return true;
        }
    }
    return false;
}

/// The lucky wheel's first spin, which its lesson holds the player to.
bool TapTheLessonsSpin(Player& player, const Sight& sight)
{
    return !FindShown("SpinHint").empty() && TapAny(player, sight, std::array{"Spin"});
}

/// The pointer beside the pass's button, which holds the popup queue's turn until the player presses that button.
bool TapWhatThePassPointsAt(Player& player, const Sight& sight)
{
    return !FindShown("PassPointer").empty() && TapAny(player, sight, std::array{"BattlePass"});
}

/// The button of a lesson's box, which holds the lesson until it is pressed. A lesson comes before the answers, since
/// it may leave other buttons in sight that it does not let work meanwhile (the pass's Collect).
bool TapTheLessonBox(Player& player, const Sight& sight)
{
    for (const Target& target : sight.Pressables())
        for (Ref<SceneObject> object = target.Object; object; object = object->Parent())
            if (object->Name() == "LessonBox") {
                player.TapAt(target.Point);
                return true;
            }
    return false;
}

/// Presses what a shown lesson's box asks for: its button, or what its pointer shows. Gives what that was; null when
/// no lesson's box shows, or it asks for nothing that can be pressed.
const char* AnswerTheLesson(Player& player, const Sight& sight)
{
    if (FindShown("LessonBox").empty())
        return nullptr;
    if (TapTheLessonBox(player, sight))
        return "the button of a lesson's box";
    if (TapPointedAt(player, sight))
        return "the button that a lesson's pointer shows";
    return nullptr;
}

/// Presses what leads past whatever came up by itself, a popup, a pointer or a lesson, when one of those shows. Gives
/// the name of what it pressed, or what that was ("the button that a pointer shows"); null when it pressed nothing.
const char* AnswerWhatCameByItself(Player& player, const Sight& sight)
{
    // A lesson's box asks first.
    if (const char* answer = AnswerTheLesson(player, sight))
        return answer;
    if (const char* name = TapFirst(player, sight, Answers))
        return name;
    if (TapPointedAt(player, sight))
        return "the button that a pointer shows";
    if (TapTheLessonsSpin(player, sight))
        return "Spin";
    if (TapWhatThePassPointsAt(player, sight))
        return "the button that the pass's pointer shows";
    if (TapWhatTheLessonPointsAt(player, sight))
        return "the button that a lesson points at";
    return nullptr;
}

/// A lesson of a level holds the player to its word: the level is on screen and a tutorial step is current.
bool IsInLesson()
{
    const auto core = GameCore::Instance();
    return core && GameCore::IsInAP && Port<TutorialPort>().CurrentTutorialStep() != TutorialStep::NONE;
}

/// One move toward winning the running level; false when there is none to make.
bool TakeTurn(Player& player, const Sight& sight)
{
    const GameCore& core = *GameCore::Instance();
    const bool maySwipe =
        IsPlaying(core) && !core.isMenuAnimationRunning && GameSettings::InputLocked == InputType::None;
    const std::string word = maySwipe ? NextWord(core) : "";
    const auto path = word.empty() ? std::nullopt : sight.WheelPath(word);
    // A lesson over the level's end (the pass's) holds the player to its box, and a hand that covers the wheel (the
    // first completed quest's, say) points at what leads on.
    if (!path)
        return AnswerTheLesson(player, sight) || TapAny(player, sight, Answers) || TapPointedAt(player, sight);

    // Not while the letters are still moving.
    player.GetDevice().Step();
    if (Sight().WheelPath(word) == path)
        player.Stroke(*path);
    return true;
}

/// What holds the level up, for the failure message.
std::string Standstill()
{
    const auto core = GameCore::Instance();
    if (!core)
        return {};
    return fmt::format(
        " (state {}, pause count {}, input {}, menu animation {}, in play {}, over {}, tutorial step {})",
        static_cast<int>(core->State()), core->PauseGameCounter.Value,
        static_cast<int>(InputType{GameSettings::InputLocked}), core->isMenuAnimationRunning, GameCore::IsInAP,
        GameCore::IsInGO, static_cast<int>(Port<TutorialPort>().CurrentTutorialStep()));
}

/// Calls `move` until `isDone`, and fails when `progress` stands still for too long.
void Pursue(Player& player, const std::function<bool()>& isDone, const std::function<int()>& progress,
            const Action& move)
{
    int reached = progress();
    for (float stuck = 0; !GameCore::Instance() || !isDone(); stuck += GlanceSeconds) {
        if (std::exchange(reached, progress()) != reached)
            stuck = 0;
        if (stuck > StuckSeconds)
            throw DriverFailure("the game does not go on" + Standstill() + "; the player sees:\n" + Sight().Describe());
        if (GameCore::Instance())
            move();
        player.GetDevice().Step();
        player.GetDevice().Wait(GlanceSeconds);
    }
}

} // namespace

void PlayLevels(Player& player, int count)
{
    Lifetime listener;
    int won = 0;
    GameE().GameOver.Add(listener, [&](const LevelStatistic&) { ++won; });

    const auto isDone = [&] { return won >= count && (Sight().Find("Next") || IsPointerShown()); };
    const auto isDailyStart = [] {
        return Port<TutorialPort>().CurrentTutorialStep() == TutorialStep::STEP9_DAILYSTART;
    };
    float heldFor = 0;
    Pursue(
        player, isDone, [&] { return won; },
        [&] {
            const Sight sight;
            const GameCore& core = *GameCore::Instance();
            if (core.Mode() == GameMode::DailyChallenge &&
                Port<TutorialPort>().CurrentTutorialStep() == TutorialStep::NONE &&
                TapAny(player, sight, std::array{"Home"}))
                return;
            // Outside a level, what came by itself is answered as when settling, and the player goes on once it has
            // gone, or once it has shown nothing to answer for a while: a flow that holds the popup queue with nothing
            // on the screen is not waited for for ever.
            if (!GameCore::IsInAP && !IsScreenFree()) {
                if (AnswerWhatCameByItself(player, sight) ||
                    (isDailyStart() && TapAny(player, sight, std::array{"Daily"}))) {
                    heldFor = 0;
                    return;
                }
                if ((heldFor += GlanceSeconds) < HeldSeconds)
                    return;
            } else {
                heldFor = 0;
            }
            if (TakeTurn(player, sight) || won >= count)
                return;
            // With the bullseye waiting for a target, its button leaves that mode.
            if (core.IsUseBulleyes())
                TapAny(player, sight, std::array{"Home", "Bullseye"});
            else if (!TapAny(player, sight, std::array{"Next", "Play"}) && !AnswerWhatCameByItself(player, sight) &&
                     isDailyStart())
                TapAny(player, sight, std::array{"Daily"});
        });
}

int PlayDailies(Player& player, int days)
{
    Lifetime listener;
    int won = 0;
    GameE().DCGameOver.Add(listener, [&](const LevelStatistic&, bool completed) { won += completed ? 1 : 0; });

    // While the game loads, after a relaunch, there is no core yet.
    const auto isPlayingDaily = [] {
        const auto core = GameCore::Instance();
        return core && core->Mode() == GameMode::DailyChallenge && IsPlaying(*core) && !core->IsDoneDailyChallengeToday;
    };
    // The home screen shows no daily puzzle until the game has a gallery for its pictures, nor while a popup or an ad
    // covers it.
    player.WaitUntil(
        [&] {
            if (Sight().Shows("Daily Puzzle") || isPlayingDaily())
                return true;
            TapAny(player, Sight(), Answers);
            return false;
        },
        "the home screen offers no daily puzzle");
    for (int day = 0; day < days; ++day) {
        if (day > 0)
            player.GetDevice().SkipDays(1);
        // From wherever the last day ended: a gallery, the home screen or a popup over either.
        Pursue(
            player, isPlayingDaily, [] { return 0; },
            [&] {
                const Sight sight;
                if (!TapAny(player, sight, Answers))
                    TapAny(player, sight, std::array{"Daily", "Home"});
            });
        const int before = won;
        Pursue(
            player, [&] { return won > before; }, [&] { return won; }, [&] { TakeTurn(player, Sight()); });
    }
    return won;
}

void SolveLevel(Player& player)
{
    Lifetime listener;
    bool won = false;
    GameE().OnGameWin.Add(listener, [&] { won = true; });
    Pursue(
        player, [&] { return won; }, [] { return 0; }, [&] { TakeTurn(player, Sight()); });
}

std::span<const char* const> AnswerNames()
{
    return Answers;
}

bool IsScreenFree()
{
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    // A house ad's banner stays on top of the screens without covering them.
    const int onTop =
        UIWrapper::GetUILayerChildCount(UILayer::AlwaysOnTop) - (UIWrapper::IsUIOpening(UIType::HouseAdBanner) ? 1 : 0);
    return GameCore::Instance() && (!queue || queue->IsRunningFunc(SeqFuncType::NONE)) && !IsPointerShown() &&
           !UIWrapper::IsUIOpeningInLayer(UILayer::Popup) && !UIWrapper::IsUIOpeningInLayer(UILayer::Tutorial) &&
           onTop <= 0;
}

std::vector<Answer> SettleAnswers(Player& player)
{
    // A popup may follow another a moment later, through the queue: free means free for a while.
    constexpr float FreeSeconds = 1;
    const double start = Time::RealElapsed();
    std::vector<Answer> answered;
    const auto tapped = [&](std::string name) {
        answered.push_back(
            {.Name = std::move(name), .Point = player.LastTap(), .Seconds = Time::RealElapsed() - start});
    };
    float free = 0;
    Pursue(
        player, [&] { return free >= FreeSeconds; }, [&] { return static_cast<int>(answered.size()); },
        [&] {
            if (IsScreenFree()) {
                free += GlanceSeconds;
                return;
            }
            free = 0;
            const Sight sight;
            if (const char* name = AnswerWhatCameByItself(player, sight))
                tapped(name);
            else if (IsInLesson() && TakeTurn(player, sight)) {
                // A word may take more than a stroke, while the letters settle: it is one answer, and one that never
                // takes is a standstill.
                constexpr auto Word = "the word that a lesson asks for";
                if (answered.empty() || answered.back().Name != Word)
                    answered.push_back({.Name = Word, .Seconds = Time::RealElapsed() - start});
            }
        });
    return answered;
}

std::vector<std::string> Settle(Player& player)
{
    std::vector<std::string> names;
    for (Answer& answer : SettleAnswers(player))
        names.push_back(std::move(answer.Name));
    return names;
}

void PlayTheFirstDailyPuzzle(Player& player)
{
    player.Tap("Home");
    CollectDailyReward(player);
    player.Expect("Play a new puzzle each");
    player.Tap("Daily");
    player.Expect("Play the word");
    SolveLevel(player);
    player.Expect("Play each day");
    player.Tap("Continue");
}

void CollectDailyReward(Player& player)
{
    // It comes through the popup queue, a moment after the home screen.
    player.GetDevice().Wait(1);
    if (!UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Panel))
        return;
    player.Tap("Collect");
    player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Panel); },
                     "the login reward's calendar stays");
    if (UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Gift)) {
        player.Tap("Collect");
        player.WaitUntil([] { return !UIWrapper::IsUIOpening(UIType::UIDailyRewardV2Gift); },
                         "the login reward's gift stays");
    }
    player.GetDevice().Wait(0.5f);
}

void DeclineOffer(Player& player)
{
    // The offer comes through the popup queue, a moment after the level's start.
    player.GetDevice().Wait(0.5f);
    for (const UIType offer :
         {UIType::PopupOneTimeOffer, UIType::PopupLoopBundle, UIType::HolidayOffer, UIType::PopupSpecialBundle}) {
        // The holiday offer has a card, and a close, for each of the day's products.
        for (int card = 0; card < 2 && UIWrapper::IsUIOpening(offer); ++card) {
            player.Tap("Close");
            player.GetDevice().Wait(1);
        }
    }
}

} // namespace quorvel
