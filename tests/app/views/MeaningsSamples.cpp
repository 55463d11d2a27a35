/*
 * Opens the dictionary on a fixed list of words, either in its plain form or as it appears from
 * the board, and once with a database that gives no answer.
 */
#include "app/views/ViewSample.h"
#include "game/meanings/DictionaryMgr.h"
#include "platform/Platform.h"
#include "support/FakeDatabase.h"

namespace quorvel {
namespace {

void Open(std::vector<std::string> words, bool isOnBoard)
{
    DictionaryMgr::Instance()->OpenDictionaryUI(std::move(words), isOnBoard, false);
}

const ViewSample Samples[] = {
    {UIType::UIDictionary, "meanings-list",
     [](Player& player) {
         Open({"LED", "LEAD", "DEAL", "OWN", "SIT"}, false);
         player.Tap("NextWord");
     }},
    {UIType::UIDictionary, "meanings-tabs",
     [](Player&) {
         Open({"ITEM", "DEAL"}, true);
     }},
    {UIType::UIDictionary, "meanings-loading",
     [](Player&) {
         const auto database = std::make_shared<FakeDatabase>();
         // Silenced before it is installed and the dictionary opened, so the lookup stays
         // unanswered and the loading state remains.
         database->IsSilent = true;
         Platform().database = database;
         Open({"ITEM"}, false);
     }},
};

} // namespace
} // namespace quorvel
