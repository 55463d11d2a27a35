/*
 * Writes number lists and letter tables out as plain text, for reading by eye.
 */
#include "game/play/rules/TableText.h"

#include "engine/core/Log.h"

namespace quorvel {

// Each number is followed by a dash, the last one too; an empty list gives an empty text.
std::string IntArrayToString(const std::vector<int>& array)
{
    std::string text;
    for (const int number : array)
        text += std::to_string(number) + "-";
    return text;
}

void LogDictStringIntArray(const OrderedMap<std::string, std::vector<int>>& map)
{
    Log::Info("Dictionary ");
    for (const auto& [word, states] : map) {
        Log::Info("Key : " + word);
        for (const int state : states)
            Log::Info("Value : " + std::to_string(state));
    }
}

} // namespace quorvel
