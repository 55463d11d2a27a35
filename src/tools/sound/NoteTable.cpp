/*
 * Turns a text table of notes into scores. Each line is split into words: an unindented one opens
 * a table, an indented one adds a row of cells to the latest table. While rows are read, a note's
 * key is a degree of the scale; once the whole text is read, Finish checks each table, shifts the
 * degrees for its rungs and turns them into MIDI keys. Failures travel as std::runtime_error,
 * which ParseNoteTable turns into an Error.
 */
#include "tools/sound/NoteTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace quorvel {
namespace {

/// The game's one scale: any of its notes sound well together, so effects agree with each other and with the songs.
constexpr std::string_view ScaleLetters = "CDEGA";
constexpr int ScaleSemitones[] = {0, 2, 4, 7, 9};
constexpr int NotesPerOctave = ScaleLetters.size();
/// The notes of a chord are spread by this many seconds each, as a hand would play them.
constexpr float Strum = 0.012f;

template <class T>
T ParseNumber(std::string_view word, T min, T max)
{
    T value{};
    const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
    // The whole word must be a number, so '12x' fails; the negated test also refuses NaN, which
    // from_chars can read as a float.
    if (error != std::errc() || end != word.end() || !(value >= min && value <= max))
        throw std::runtime_error(fmt::format("'{}' is not a number from {} to {}", word, min, max));
    return value;
}

/// Counts notes of the scale from MIDI key 0.
int ParseDegree(std::string_view note)
{
    const std::size_t letter = note.empty() ? note.npos : ScaleLetters.find(note.front());
    if (letter == note.npos)
        throw std::runtime_error(fmt::format("'{}' is not a note of the scale {}", note, ScaleLetters));
    // MIDI key 0 is the C of octave -1, hence the one added: C4 is 5 * 5 + 0 = 25, which KeyOf
    // turns into 5 * 12 + 0 = 60.
    return (ParseNumber(note.substr(1), 0, 8) + 1) * NotesPerOctave + int(letter);
}

int KeyOf(int degree)
{
    return degree / NotesPerOctave * 12 + ScaleSemitones[degree % NotesPerOctave];
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        // Runs of spaces and lone '|' signs are dropped, so they can line up the cells without
        // taking up time.
        if (!word.empty() && word != "|")
            words.push_back(word);
    }
    return words;
}

/// One heading and its rows.
class Table {
public:
    explicit Table(const std::vector<std::string>& heading)
    {
        if (heading.size() % 2 != 0 || (heading[0] != "song" && heading[0] != "effect"))
            throw std::runtime_error("a heading is 'song NAME' or 'effect NAME', then pairs of a setting and a value");
        score = {.name = heading[1], .isSong = heading[0] == "song"};
        for (std::size_t i = 2; i < heading.size(); i += 2) {
            if (heading[i] == "step")
                step = ParseNumber(heading[i + 1], 0.01f, 10.f);
            else if (heading[i] == "level")
                score.level = ParseNumber(heading[i + 1], -6.f, 0.f);
            else if (heading[i] == "rungs")
                rungs = ParseNumber(heading[i + 1], 1, 15);
            else
                throw std::runtime_error(fmt::format("'{}' is not a setting", heading[i]));
        }
    }

    void AddRow(const std::vector<std::string>& words)
    {
        const Instrument* instrument = std::ranges::find(Instruments, words[0], &Instrument::name);
        if (instrument == std::end(Instruments) || words.size() < 3)
            throw std::runtime_error("a row is a known instrument, a velocity and notes");
        const std::string& velocity = words[1];
        // With no '>', find gives npos and npos + 1 wraps to 0, so both ends read the whole word.
        const auto first = float(ParseNumber(velocity.substr(0, velocity.find('>')), 1, 127));
        const auto last = float(ParseNumber(velocity.substr(velocity.find('>') + 1), 1, 127));

        for (std::size_t i = 2; i < words.size(); ++i) {
            // '40>80' over five cells gives 40, 50, 60, 70, 80; rests and holds count as cells.
            // The max keeps a single cell from dividing by zero.
            const float progress = float(i - 2) / float(std::max<std::size_t>(words.size() - 3, 1));
            AddCell(*instrument, words[i], int(std::lerp(first, last, progress)));
        }
    }

    /// Adds the score, or one for each rung.
    void Finish(std::vector<Score>& scores) const
    {
        // Exact equality works because AddCell computed the seconds by this same product.
        const auto isWhole = [&](const auto& part) { return float(part.second.steps) * step == score.seconds; };
        if (score.notes.empty() || (score.isSong && !std::ranges::all_of(parts, isWhole)))
            throw std::runtime_error(fmt::format("'{}' has no notes, or parts of unequal length", score.name));

        for (int rung = 0; rung < rungs; ++rung) {
            Score& added = scores.emplace_back(score);
            if (rungs > 1)
                added.name += fmt::format("-{}", rung);
            // The rung is added while keys are still degrees, so each copy climbs within the
            // scale: G4 is 28, and on rung 2 it is 30, the C above, key 72.
            for (Note& note : added.notes)
                note.key = KeyOf(note.key + rung);
        }
    }

private:
    struct Part {
        int steps = 0;
        /// The notes that a '-' would lengthen.
        std::vector<std::size_t> held;
    };

    void AddCell(const Instrument& instrument, const std::string& cell, int velocity)
    {
        // Rows of one instrument follow on from each other; different instruments run side by side
        // from zero.
        Part& part = parts[&instrument];
        if (cell != "-")
            part.held.clear();
        if (cell != "-" && cell != ".") {
            for (const std::string& note : Split(cell, '+')) {
                const float delay = Strum * float(part.held.size());
                part.held.push_back(score.notes.size());
                score.notes.push_back({&instrument, ParseDegree(note), velocity, float(part.steps) * step + delay, 0});
            }
        }
        // New notes start at length 0 and get their first step here, so 'C4 - -' lasts three
        // steps. After '.', nothing is held and '-' is silent too.
        for (const std::size_t note : part.held)
            score.notes[note].length += step;
        score.seconds = std::max(score.seconds, float(++part.steps) * step);
    }

    /// Its keys are degrees of the scale until Finish.
    Score score;
    float step = 0.1f;
    int rungs = 1;
    std::map<const Instrument*, Part> parts;
};

} // namespace

Result<std::vector<Score>> ParseNoteTable(std::string_view text)
{
    std::vector<Table> tables;
    std::vector<Score> scores;
    std::istringstream lines{std::string(text)};
    int number = 0;
    try {
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::vector<std::string> words = Split(line, ' ');
            if (words.empty() || words[0].starts_with('#'))
                continue;
            if (line.starts_with(' ') && !tables.empty())
                tables.back().AddRow(words);
            else
                tables.emplace_back(words);
        }
        for (const Table& table : tables)
            table.Finish(scores);
    } catch (const std::runtime_error& error) {
        // The stream is still good while a line is being handled; once getline has failed, the
        // error comes from Finish, which names the sound instead of a line.
        return Error{lines ? fmt::format("line {}: {}", number, error.what()) : error.what()};
    }
    return scores;
}

} // namespace quorvel
