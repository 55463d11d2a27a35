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

    void InitTournament();
    /// Whether a token was shown.
    bool CheckCollectTournamentToken(const std::vector<std::string>& words);
    void CollectTournamentToken(int index);

    void InitTeamTournament();
    bool CheckCollectTeamTournamentToken(const std::vector<std::string>& words);
    void CollectTeamTournamentToken(int index);

protected:
    explicit BoardTokens(ResultDisplay& board) : board(board) {}

private:
    void InitTokens(BoardTokenPort& event, bool& isInit);
    bool CollectTokens(const std::vector<std::string>& words, void (BoardTokens::*collect)(int));
    void ShowToken(BoardTokenPort& event, int w, float delay);

    ResultDisplay& board;
    bool isInitTournament = false;
    bool isInitTeamTournament = false;
};

} // namespace quorvel
