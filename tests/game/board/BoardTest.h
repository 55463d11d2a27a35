/*
 * Base for the board tests: it starts the first level with a recording sound port and offers short
 * ways to look at tiles and open words. Tests stay on that level or call Show to put another
 * crossword on the board.
 */
#pragma once

#include "Crossword.h"
#include "game/play/PlayTest.h"
#include "game/ports/SoundPort.h"

#include <fmt/format.h>

namespace quorvel {

/// The first level is running: HOW and WHO.
class BoardTest : public PlayTest {
protected:
    BoardTest()
    {
        // Bound before the level starts, so that its sounds are recorded from the beginning.
        Bind<SoundPort>(sounds);
        Play(1);
    }

    static BoxComponent& Tile(int w, int c) { return *Board().GetBoxComponent(w, c); }
    // What the player sees, which can lag behind IsCharacterIsShow while a letter is still flying.
    static bool LooksOpen(int w, int c) { return Tile(w, c).Object().Find("Letter")->Get<TextLabel>()->IsEnabled(); }
    static bool IsLit(int w, int c) { return Tile(w, c).Object().Find("Highlight")->Get<Image>()->IsEnabled(); }

    /// On the board alone: the controller knows nothing of its words.
    void Show(const Crossword& crossword)
    {
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(Board().Init(crossword.Words, crossword.Grid));
        RunFor(1);
    }

    // The two differ in the second argument alone: true for a word the player has just swiped,
    // false for one brought back.
    static void RevealSwiped(const std::string& word) { Board().RevealWord(word, true, 0, false, false); }
    static void RevealRestored(const std::string& word) { Board().RevealWord(word, false, 0, false, false); }

    struct Sounds : Lifetime, SoundPort {
        // Selecting and deselecting share one list, marked + and -, so that a test can check their
        // order against each other.
        void PlaySfxSelectLetters(int index) override { letters.push_back(fmt::format("+{}", index)); }
        void PlaySfxDeselectLetters(int index) override { letters.push_back(fmt::format("-{}", index)); }
        void PlaySfxPlaceLetter(int index) override { placed.push_back(index); }
        void PlaySfxHurrahMoment() override { ++praises; }
        void PlaySfxAlreadyFound() override { ++repeats; }
        void PlaySfxFirecrackerReveal() override { ++crackles; }

        std::vector<std::string> letters;
        std::vector<int> placed;
        int praises = 0;
        int repeats = 0;
        int crackles = 0;
    } sounds;
};

} // namespace quorvel
