#pragma once

#include <string>
#include <vector>

namespace quorvel {

class ResultDisplay;
struct BoardTokenPort;

/// The weekly event's blocks, and the tokens that the two tournaments float over a found word.
class BoardTokens {
public:
    void SetupBlock();

    void InitTournament() { InitTokens(Solo()); }
    /// Whether a token was shown.
    bool CheckCollectTournamentToken(const std::vector<std::string>& words) { return CollectTokens(Solo(), words); }
    void CollectTournamentToken(int index) { ShowToken(Solo(), index); }

    void InitTeamTournament() { InitTokens(Team()); }
    bool CheckCollectTeamTournamentToken(const std::vector<std::string>& words) { return CollectTokens(Team(), words); }
    void CollectTeamTournamentToken(int index) { ShowToken(Team(), index); }

protected:
    explicit BoardTokens(ResultDisplay& board) : board(board) {}

private:
    struct Tournament {
        BoardTokenPort& event;
        bool& isInit;
        /// Seconds until its token floats away.
        float delay;
    };

    Tournament Solo();
    Tournament Team();
    void InitTokens(Tournament tournament);
    bool CollectTokens(Tournament tournament, const std::vector<std::string>& words);
    bool ShowToken(Tournament tournament, int w);

    ResultDisplay& board;
    bool isInitTournament = false;
    bool isInitTeamTournament = false;
};

} // namespace quorvel
