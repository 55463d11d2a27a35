#pragma once

#include <optional>
#include <string>

// What the peers read of the server's frames, as text: enough for a script's player, with no JSON library.

namespace quorvel::peers {

/// The text value of `"key":"..."` in a frame, if there is one.
inline std::optional<std::string> TextField(const std::string& frame, const std::string& key)
{
    const std::string marker = "\"" + key + "\":\"";
    const std::size_t at = frame.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + marker.size();
    const std::size_t end = frame.find('"', start);
    return end == std::string::npos ? std::nullopt : std::optional(frame.substr(start, end - start));
}

/// Whether an answer frame says that its request succeeded.
inline bool Succeeded(const std::string& answer)
{
    return answer.find("\"Error\":null") != std::string::npos;
}

} // namespace quorvel::peers
