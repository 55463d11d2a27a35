#pragma once

#include "platform/RealtimeDatabase.h"

#include <map>
#include <string>
#include <vector>

namespace quorvel {

/// Answers from a table of JSON texts. A read of any other path fails.
struct FakeDatabase : RealtimeDatabase {
    void ReadOnce(const Lifetime& owner, const std::string& path, Reply reply) override
    {
        Reads.push_back(path);
        if (IsSilent)
            return;
        const auto node = Nodes.find(path);
        Answer(owner, std::move(reply), node != Nodes.end() ? Json::Parse(node->second) : Error{"Cannot read " + path});
    }

    std::map<std::string, std::string> Nodes;
    /// No read is ever answered.
    bool IsSilent = false;
    std::vector<std::string> Reads;
};

} // namespace quorvel
