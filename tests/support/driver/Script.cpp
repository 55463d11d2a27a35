#include "support/driver/Script.h"

#include "engine/canvas/Camera.h"
#include "engine/sdl/Screenshot.h"
#include "engine/storage/Preferences.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Footprint.h"
#include "support/driver/Monkey.h"
#include "support/driver/Progress.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <istream>
#include <map>
#include <sstream>

namespace quorvel {

namespace {

using Text = const std::string&;

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

template <class Number, std::size_t Count = 1>
std::array<Number, Count> Numbers(Text text)
{
    std::istringstream stream(text);
    std::array<Number, Count> numbers{};
    for (Number& number : numbers)
        stream >> number;
    if (stream.fail() || !stream.eof())
        throw DriverFailure(fmt::format("expected {} number(s)", Count));
    return numbers;
}

Key KeyNamed(Text name)
{
    static const std::map<std::string, Key> Keys{
        {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Backspace", Key::Backspace},
        {"Delete", Key::Delete}, {"Left", Key::Left},   {"Right", Key::Right},
        {"Home", Key::Home},     {"End", Key::End},     {"Q", Key::Q},
        {"X", Key::X},           {"A", Key::A},         {"F12", Key::F12}};
    for (const auto& [known, key] : Keys) {
        if (strcasecmp(known.c_str(), name.c_str()) == 0)
            return key;
    }
    throw DriverFailure("there is no such key");
}

std::string PreferenceText(Text key)
{
    if (!Preferences::HasKey(key))
        return "(none)";
    // A value of another type reads as missing, which two different fallbacks bring to light.
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1))
        return fmt::to_string(Preferences::GetInt(key));
    if (Preferences::GetFloat(key, 0) == Preferences::GetFloat(key, 1))
        return fmt::to_string(Preferences::GetFloat(key));
    return Preferences::GetString(key);
}

class Interpreter {
public:
    Interpreter(const AppOptions& options, Device::Writing writing, std::ostream& output)
        : device(options), chance(options.engine.seed.value()), output(output)
    {
        device.SetWriting(writing);
    }

    void Do(Text line)
    {
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const auto found = verbs.find(verb);
        if (found == verbs.end())
            throw DriverFailure("there is no such command");
        if (!device.IsRunning() && verb != "relaunch" && verb != "skip-days")
            throw DriverFailure("the game is not running");
        found->second(space == line.npos ? "" : Trimmed(line.substr(space)));
    }

    void Finish() { device.Close(); }
    std::string Look() const { return device.IsRunning() ? Sight().Describe() : ""; }

private:
    /// In pixels from the top left, as in a screenshot.
    void Drag(Text argument)
    {
        const auto [x1, y1, x2, y2] = Numbers<float, 4>(argument);
        const float top = Screen::Size().y;
        player.Stroke(std::array{Camera::ScreenToWorld({x1, top - y1}), Camera::ScreenToWorld({x2, top - y2})}, 12);
    }

    void DailiesWon(Text days)
    {
        const int won = PlayDailies(player, Numbers<int>(days)[0]);
        output << "dailies won: " << won << '\n';
    }

    void Settled()
    {
        const std::vector<std::string> answered = Settle(player);
        output << "settled: " << (answered.empty() ? "nothing came" : fmt::format("{}", fmt::join(answered, ", ")))
               << '\n';
    }

    void Preference(Text argument)
    {
        const auto equals = argument.find(" =");
        const std::string key = argument.substr(0, equals);
        const std::string value = PreferenceText(key);
        if (equals == argument.npos)
            output << key << " = " << value << '\n';
        else if (value != Trimmed(argument.substr(equals + 2)))
            throw DriverFailure("its value is " + value);
    }

    static void Shot(Text file)
    {
        if (const Status saved = SavePng(TakeScreenshot(), file); !saved)
            throw DriverFailure(saved.Message());
    }

    Device device;
    Player player{device};
    RandomGenerator chance;
    std::ostream& output;

    const std::map<std::string, std::function<void(Text)>> verbs{
        {"wait", [this](Text seconds) { device.Wait(Numbers<float>(seconds)[0]); }},
        {"expect", [this](Text text) { player.Expect(text); }},
        {"expect-no", [this](Text text) { player.ExpectNo(text); }},
        {"tap", [this](Text target) { player.Tap(target); }},
        {"swipe", [this](Text word) { player.Swipe(word); }},
        {"drag", [this](Text points) { Drag(points); }},
        {"key", [this](Text name) { player.Press(KeyNamed(name)); }},
        {"type", [this](Text text) { player.Type(text); }},
        {"play", [this](Text count) { PlayLevels(player, Numbers<int>(count)[0]); }},
        {"solve", [this](Text) { SolveLevel(player); }},
        {"settle", [this](Text) { Settled(); }},
        {"daily", [this](Text days) { DailiesWon(days); }},
        {"reach", [this](Text level) { ReachLevel(player, Numbers<int>(level)[0]); }},
        {"memory", [this](Text) { output << "memory: " << Footprint::Now().Describe() << '\n'; }},
        {"monkey", [this](Text seconds) { RunMonkey(player, chance, Numbers<float>(seconds)[0]); }},
        {"background", [this](Text) { device.SetBackground(true); }},
        {"foreground", [this](Text) { device.SetBackground(false); }},
        {"skip-days", [this](Text days) { device.SkipDays(Numbers<int>(days)[0]); }},
        {"relaunch", [this](Text) { device.Launch(); }},
        {"kill", [this](Text) { device.Kill(); }},
        {"look", [this](Text) { output << Look(); }},
        {"shot", Shot},
        {"pref", [this](Text argument) { Preference(argument); }},
    };
};

} // namespace

Status RunScript(const AppOptions& options, std::istream& script, std::ostream& output, Device::Writing writing)
{
    std::optional<Interpreter> interpreter;
    std::string place = "at launch";
    try {
        interpreter.emplace(options, writing, output);
        int number = 0;
        for (std::string raw; std::getline(script, raw);) {
            const std::string line = Trimmed(raw);
            place = fmt::format("line {}: {}", ++number, line);
            if (!line.empty() && !line.starts_with('#'))
                interpreter->Do(line);
        }
        place = "at closing";
        interpreter->Finish();
        return {};
    } catch (const std::exception& failure) {
        return Error{fmt::format("{}: {}\n{}", place, failure.what(), interpreter ? interpreter->Look() : "")};
    }
}

} // namespace quorvel
