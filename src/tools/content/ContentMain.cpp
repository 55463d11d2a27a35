/*
 * Command-line entry point that runs one content step per call: composing the lists, or shipping
 * boards, dictionary or meanings. Options are parsed into local variables, and the chosen
 * subcommand's callback passes them on. Failures thrown by a step end in one error line and exit
 * code 1.
 */
#include "tools/content/ComposeLists.h"
#include "tools/content/Lexicon.h"
#include "tools/content/ShipBoards.h"
#include "tools/content/ShipMeanings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv)
try {
    using namespace quorvel;

    // These outlive `app`, whose options and callbacks refer to them; their initial values are the
    // defaults shown in the help.
    ContentFolders folders;
    std::uint64_t seed = 6; // The one that the committed lists were made with, before their corrections.
    int keptBelow = 1;

    CLI::App app("Makes the game's levels, dictionary and meanings.", "quorvel-content");
    // Fallthrough lets shared options such as --words follow the subcommand's name. Subcommands
    // inherit it when they are added, so it must be set first.
    app.require_subcommand(1)->fallthrough();
    app.add_option("--words", folders.words, "The lists that people edit: assets/words")->required();
    app.add_option("--scowl", folders.scowl, "SCOWL's word lists")->capture_default_str();
    app.add_option("--wordnet", folders.wordNet, "WordNet's database")->capture_default_str();

    auto* compose = app.add_subcommand("compose", "Write the lists of levels anew, over any corrections made to them")
                        ->callback([&] { ComposeLists(folders, seed, keptBelow); });
    compose->add_option("--seed", seed, "The same seed and words give the same levels")->capture_default_str();
    compose
        ->add_option("--keep-below", keptBelow,
                     "Levels numbered below this one that keep every rule stay as they are, as do such daily puzzles")
        ->capture_default_str();

    const auto addShipping = [&](const char* name, const char* description, void (*ship)(const ContentFolders&)) {
        // `ship` is captured by value because this lambda's parameters are gone when parsing runs
        // the callback; `folders` is captured by reference so that the callback sees the parsed
        // paths.
        app.add_subcommand(name, description)
            ->callback([&folders, ship] { ship(folders); })
            ->add_option("--output", folders.output, "The folder of the game's resources")
            ->required();
    };
    addShipping("boards", "Check the lists of levels and lay out their boards", ShipBoards);
    addShipping("dictionary", "Write the accepted and the offensive words", ShipDictionary);
    addShipping("meanings", "Write the database of meanings", ShipMeanings);

    // Runs the callbacks too. The macro handles parse errors and help itself, while other
    // exceptions reach the handler below.
    CLI11_PARSE(app, argc, argv);
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
