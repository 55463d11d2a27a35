#pragma once

#include <string>

namespace quorvel::Cloud {

/// The request client's own trace, off unless a developer turns it on: each line goes to the info log behind the
/// running time in seconds.
class MDebug {
public:
    static inline bool Enable = false;

    static void Log(const std::string& text);
    static void LogRed(const std::string& text);
    static void LogYellow(const std::string& text);
    static void LogGreen(const std::string& text);
};

} // namespace quorvel::Cloud
