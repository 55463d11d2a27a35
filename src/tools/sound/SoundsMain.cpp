/*
 * Renders a note table to WAV files, one for each score. The table is parsed whole, then scores
 * are synthesised, mastered and written one at a time, so a failure leaves the sounds before it
 * already replaced. Exceptions end in main, which prints the table's path with the message and
 * returns 1; a wrong number of arguments returns 2.
 */
#include "tools/sound/Mastering.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

/// Replaces the file in one move, since a running game may have it mapped.
void WriteWav(const fs::path& file, const std::vector<SoundFrame>& frames)
{
    // Beside the target, so that the rename stays within one folder.
    const fs::path partial = file.string() + ".partial";
    const WavHeader header(frames.size());
    std::ofstream stream(partial, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(&header), sizeof header);
    stream.write(reinterpret_cast<const char*>(frames.data()), header.dataSize);
    // Closing flushes, so the test below also catches a disk that fills at the end.
    stream.close();
    if (!stream)
        throw std::runtime_error(fmt::format("{} cannot be written", partial.string()));
    fs::rename(partial, file);
}

void RenderTable(const fs::path& soundFont, const fs::path& table, const fs::path& folder)
{
    std::ifstream stream(table);
    if (!stream)
        throw std::runtime_error("it cannot be read");
    const std::vector<Score> scores = *ParseNoteTable(std::string(std::istreambuf_iterator<char>(stream), {}));

    fs::create_directories(folder);
    for (const Score& score : scores)
        WriteWav(folder / (score.name + ".wav"), Master(Synthesise(score, soundFont), score));
}

} // namespace
} // namespace quorvel

int main(int argc, char** argv)
{
    if (argc != 4) {
        fmt::print(stderr, "usage: quorvel-sounds SOUND_FONT NOTE_TABLE OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        quorvel::RenderTable(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", argv[2], error.what());
        return 1;
    }
}
