/*
 * Runs a plain-text script against the game, one command to a line. RunScript trims each line,
 * drops blank ones and those that begin with '#', and hands the rest to an Interpreter, which
 * looks up the first word in its table of verbs and calls that entry with the trimmed remainder.
 * Helpers turn the remainder into numbers, keys or sums, and the commands share one Device, one
 * Player and the numbers noted so far. Trouble travels as an exception up to RunScript, which ends
 * the script there and returns an Error with the place, the reason and the screen.
 */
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

#include <cctype>
#include <charconv>
#include <istream>
#include <map>
#include <sstream>

namespace quorvel {

namespace {

using Text = const std::string&;

// A carriage return counts as blank, so a script with CRLF line ends reads the same as one with
// LF. A text of blanks alone gives an empty string.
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
    // The last number has to run into the end of the text, so exactly Count of them must be there:
    // for one int, "12" passes while "12 3", "1.5" and "" are refused. A trailing blank would be
    // refused too, so the text must come in trimmed, as Do gives it.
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
    // The map is ordered by exact spelling and a lookup would miss "escape"; walking it with a
    // comparison that ignores case finds the key.
    for (const auto& [known, key] : Keys) {
        if (strcasecmp(known.c_str(), name.c_str()) == 0)
            return key;
    }
    throw DriverFailure("there is no such key");
}

std::string PreferenceText(Text key)
{
    // A missing key is told apart first, as it would otherwise fail both number probes and be read
    // as a string. The text also lets a script check for absence, with "pref KEY = (none)".
    if (!Preferences::HasKey(key))
        return "(none)";
    // A value of another type reads as missing, which two different fallbacks bring to light.
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1))
        return fmt::to_string(Preferences::GetInt(key));
    if (Preferences::GetFloat(key, 0) == Preferences::GetFloat(key, 1))
        return fmt::to_string(Preferences::GetFloat(key));
    return Preferences::GetString(key);
}

/// The first whole number in the labels: 1500 in "+1500" and in "1,500" (thousands are grouped on screen), 1 in "#1".
std::optional<std::int64_t> FirstNumber(const std::vector<std::string>& labels)
{
    // The cast matters for labels in UTF-8: std::isdigit is undefined for a negative value other
    // than EOF, which a plain char may hold.
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    for (const std::string& label : labels) {
        const auto digit = label.find_first_of("0123456789");
        if (digit == label.npos)
            continue;
        std::int64_t number = 0;
        // "1,234,567" passes over both commas and gives 1234567. "1,50" and "1,5000" both stop at
        // the comma and give 1, because exactly three digits have to follow it.
        for (auto at = digit; at < label.size(); ++at) {
            // A comma followed by three digits groups thousands; any other ends the number.
            const bool grouping = label[at] == ',' && at + 3 < label.size() && isDigit(label[at + 1]) &&
                                  isDigit(label[at + 2]) && isDigit(label[at + 3]) &&
                                  (at + 4 == label.size() || !isDigit(label[at + 4]));
            if (grouping)
                continue;
            if (!isDigit(label[at]))
                break;
            number = number * 10 + (label[at] - '0');
        }
        // The first label with a digit decides, and later labels are not looked at. A sign before
        // the digits is not read, so "-5" gives 5.
        return number;
    }
    return {};
}

// Holds what lasts from one command to the next. The entries of `verbs` capture `this`, so an
// Interpreter must stay where it was built: a copied or moved one would still act on the first.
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
        // With the game down, only these two verbs go through, so days can be skipped between a
        // kill and a relaunch. The verb is looked up before this, so a misspelt one is reported as
        // such even then.
        if (!device.IsRunning() && verb != "relaunch" && verb != "skip-days")
            throw DriverFailure("the game is not running");
        // Only a space ends the verb, so "tap  Play" passes on "Play", but a tab in place of the
        // space makes the whole line an unknown verb.
        found->second(space == line.npos ? "" : Trimmed(line.substr(space)));
    }

    void Finish() { device.Close(); }
    std::string Look() const { return device.IsRunning() ? Sight().Describe() : ""; }

private:
    /// In pixels from the top left, as in a screenshot.
    void Drag(Text argument)
    {
        // The four numbers are parted by blanks. Points printed by PixelText have a comma between
        // X and Y, which has to become a blank here, or Numbers refuses them.
        const auto [x1, y1, x2, y2] = Numbers<float, 4>(argument);
        // The script counts Y down from the top and the camera counts it up from the bottom: on a
        // screen 1920 high, 100 becomes 1820.
        const float top = Screen::Size().y;
        player.Stroke(std::array{Camera::ScreenToWorld({x1, top - y1}), Camera::ScreenToWorld({x2, top - y2})}, 12);
    }

    void DailiesWon(Text days)
    {
        const int won = PlayDailies(player, Numbers<int>(days)[0]);
        output << "dailies won: " << won << '\n';
    }

    /// Prints what was answered, then when and where each tap was, for a test of the real window to give the same.
    void Settled()
    {
        std::vector<std::string> names;
        std::vector<std::string> taps;
        // An answer made without a tap has no Point: it is named in the first line printed and
        // left out of the second.
        for (const Answer& answer : SettleAnswers(player)) {
            names.push_back(answer.Name);
            if (answer.Point)
                taps.push_back(fmt::format("{:.2f} {}", answer.Seconds, PixelText(*answer.Point)));
        }
        output << "settled: " << (names.empty() ? "nothing came" : fmt::format("{}", fmt::join(names, ", "))) << '\n'
               << "tapped:" << (taps.empty() ? "" : fmt::format(" {}", fmt::join(taps, "; "))) << '\n';
    }

    void Preference(Text argument)
    {
        // With no " =" the value is printed, otherwise it is checked. "Coins = 5" splits into the
        // key "Coins" and the wanted text "5". The two are compared as text, so a stored 5 does
        // not match "5.0".
        const auto equals = argument.find(" =");
        const std::string key = argument.substr(0, equals);
        const std::string value = PreferenceText(key);
        if (equals == argument.npos)
            output << key << " = " << value << '\n';
        else if (value != Trimmed(argument.substr(equals + 2)))
            throw DriverFailure("its value is " + value);
    }

    /// "KEY TARGET": remembers the number that the target shows.
    void Note(Text argument)
    {
        const auto space = argument.find(' ');
        if (space == argument.npos)
            throw DriverFailure("a key and a target, such as \"coins Coins\"");
        const std::string key = argument.substr(0, space);
        const std::string target = Trimmed(argument.substr(space));
        // Filled by the condition itself, so the number noted is the very one that ended the wait,
        // not a later reading that may have moved on.
        std::optional<std::int64_t> number;
        player.WaitUntil([&] { return (number = FirstNumber(Sight().LabelsOf(target))).has_value(); },
                         fmt::format("\"{}\" shows no number", target));
        // Noting a key again replaces its number.
        noted[key] = *number;
        output << key << " = " << *number << '\n';
    }

    /// "TARGET = SUM", "TARGET > SUM" or "TARGET < SUM", where the sum adds and takes away numbers and noted keys:
    /// within 30 s of real time, the target shows such a number.
    void ExpectNumber(Text argument)
    {
        // The first of the three signs ends the target, so a target cannot contain one. At
        // position 0 there would be no target at all.
        const auto op = argument.find_first_of("=<>");
        if (op == argument.npos || op == 0)
            throw DriverFailure("a target, =, < or > and a sum, such as \"Coins = coins + 1500\"");
        const std::string target = Trimmed(argument.substr(0, op));
        std::istringstream terms(argument.substr(op + 1));
        std::int64_t sum = 0;
        int sign = 1;
        for (std::string term; terms >> term;) {
            // The terms are split at blanks, so a plus or minus needs a blank on both sides:
            // "coins+1500" is looked up as one term and refused. With coins noted as 300, "coins +
            // 1500 - 20" comes to 1780.
            if (term == "+" || term == "-") {
                sign = term == "+" ? 1 : -1;
                continue;
            }
            std::int64_t value = 0;
            // A noted key is tried before a number, so a key that looks like a number hides it. A
            // number has to use up its whole term: "15x" is refused.
            if (const auto found = noted.find(term); found != noted.end())
                value = found->second;
            else if (const auto [end, error] = std::from_chars(term.data(), term.data() + term.size(), value);
                     error != std::errc{} || end != term.data() + term.size())
                throw DriverFailure(fmt::format("\"{}\" is neither a number nor a noted key", term));
            sum += sign * value;
        }
        const char relation = argument[op];
        // Kept outside the try block so that the failure can tell the last number seen.
        std::optional<std::int64_t> shown;
        try {
            // What the world's own jobs move comes in real time, however fast the game's clock runs.
            WaitReally(
                player,
                [&] {
                    // While the game is not running there is no screen to read, so this counts as
                    // no number and the wait goes on.
                    shown = device.IsRunning() ? FirstNumber(Sight().LabelsOf(target)) : std::nullopt;
                    return shown && (relation == '=' ? *shown == sum : relation == '>' ? *shown > sum : *shown < sum);
                },
                "");
        } catch (const DriverFailure&) {
            // Replaces the wait's own failure, whose message is left empty above, with the last
            // number shown and the sum worked out.
            throw DriverFailure(fmt::format("\"{}\" shows {}, not a number {} {}", target,
                                            shown ? std::to_string(*shown) : "no number", relation, sum));
        }
    }

    static void Shot(Text file)
    {
        if (const Status saved = SavePng(TakeScreenshot(), file); !saved)
            throw DriverFailure(saved.Message());
    }

    // Must stay above `player`, which is built from it: members are initialised in the order of
    // their declaration.
    Device device;
    Player player{device};
    RandomGenerator chance;
    std::ostream& output;
    // Belongs to the script and not to the game, so a number noted before a kill can still be
    // compared after a relaunch.
    std::map<std::string, std::int64_t> noted;

    // A new verb needs only an entry here, as Do finds it by name. Entries that take no argument
    // ignore whatever follows the verb.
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
        {"note", [this](Text argument) { Note(argument); }},
        {"expect-number", [this](Text argument) { ExpectNumber(argument); }},
        {"look", [this](Text) { output << Look(); }},
        {"shot", Shot},
        {"pref", [this](Text argument) { Preference(argument); }},
    };
};

} // namespace

Status RunScript(const AppOptions& options, std::istream& script, std::ostream& output, Device::Writing writing)
{
    // Declared outside the try block so that it is still alive in the handler, which asks it for
    // the screen. It is empty there if the launch itself failed.
    std::optional<Interpreter> interpreter;
    std::string place = "at launch";
    try {
        interpreter.emplace(options, writing, output);
        int number = 0;
        for (std::string raw; std::getline(script, raw);) {
            const std::string line = Trimmed(raw);
            // Set before the line is carried out, so that a failure names it. Blank lines and
            // remarks are counted too, which keeps the number equal to the one in an editor.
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
