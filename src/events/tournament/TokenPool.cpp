/*
 * Shows token amounts with as few token objects as possible: CollectToken reuses the first child
 * that is not collecting and builds another only when all are busy. Create must come first, as it
 * makes their parent.
 */
#include "events/tournament/TokenPool.h"

#include "events/weekly/BoardPieces.h"

namespace quorvel {

void TokenPool::Create(SceneObject& board, const std::string& name)
{
    parent = board.AddChild(name);
}

void TokenPool::CollectToken(Vec2 position, float scale, int amount, float delayTime)
{
    if (!parent || amount <= 0)
        return;
    Ref<Token> token;
    for (const Ref<Token>& made : parent->GetAllInChildren<Token>()) {
        if (!made->IsCollecting()) {
            token = made;
            break;
        }
    }
    if (!token)
        token = Token::Build(*parent, true);
    token->CollectToken(position, scale, amount, delayTime);
}

} // namespace quorvel
