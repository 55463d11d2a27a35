#pragma once

#include <string>

namespace quorvel {

/// The system clipboard. The default keeps what it was given, for tests to read, and copies nowhere.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) { last = text; }

    /// What was copied last in this run.
    const std::string& LastText() const { return last; }

protected:
    std::string last;
};

} // namespace quorvel
