#include "support/driver/Monkey.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Time.h"
#include "game/play/GameCore.h"
#include "support/driver/Autoplay.h"

namespace quorvel {

namespace {

Vec2 Anywhere(RandomGenerator& chance)
{
    return Camera::View().At({chance.Range(0.f, 1.f), chance.Range(0.f, 1.f)});
}

void TapSomeButton(Player& player, RandomGenerator& chance)
{
    if (const auto targets = Sight().Pressables(); !targets.empty())
        player.TapAt(targets[chance.Range(0, static_cast<int>(targets.size()))].Point);
}

void SwipeSomeLetters(Player& player, RandomGenerator& chance)
{
    const Sight sight;
    std::string letters = sight.WheelLetters();
    chance.Shuffle(letters);
    if (const auto path = sight.WheelPath(letters.substr(0, chance.Range(1, 8))))
        player.Stroke(*path, 2);
}

/// Now and then a word of the level, so that levels end and what comes after them is hurried through too.
void SwipeSomeAnswer(Player& player)
{
    const auto core = GameCore::Instance();
    const std::string word = core && core->Inited() ? NextWord(*core) : "";
    if (const auto path = word.empty() ? std::nullopt : Sight().WheelPath(word))
        player.Stroke(*path, 2);
}

/// Minimised for a moment, or overnight. Returns the days that passed.
int LeaveAndComeBack(Device& device, RandomGenerator& chance)
{
    const int days = chance.Range(0, 4) == 0 ? 1 : 0;
    device.SetBackground(true);
    if (days > 0)
        device.SkipDays(days);
    else
        device.Wait(chance.Range(1.f, 30.f));
    device.SetBackground(false);
    return days;
}

/// Returns the days that passed, which do not count toward the monkey's time.
int Act(Player& player, RandomGenerator& chance)
{
    const int roll = chance.Range(0, 100);
    if (roll < 35)
        TapSomeButton(player, chance);
    else if (roll < 55)
        player.TapAt(Anywhere(chance));
    else if (roll < 72)
        SwipeSomeLetters(player, chance);
    else if (roll < 82)
        SwipeSomeAnswer(player);
    else if (roll < 94)
        player.Stroke(std::array{Anywhere(chance), Anywhere(chance)}, chance.Range(2, 20));
    else if (roll < 99)
        player.Press(Key::Escape);
    else
        return LeaveAndComeBack(player.GetDevice(), chance);
    return 0;
}

} // namespace

void RunMonkey(Player& player, RandomGenerator& chance, float seconds)
{
    Device& device = player.GetDevice();
    DateTime end = Time::Now().AddSeconds(seconds);
    while (Time::Now() < end) {
        end = end.AddDays(Act(player, chance));
        // Mostly hasty, now and then patient enough to see an animation out.
        if (device.IsRunning())
            device.Wait(chance.Range(0.f, chance.Range(0, 8) == 0 ? 2.5f : 0.3f));
        if (!device.IsRunning())
            device.Launch();
    }
}

} // namespace quorvel
