#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Result.h"
#include "engine/data/Json.h"

#include <functional>
#include <string>

namespace quorvel {

/// A tree of values in the cloud, addressed by paths such as "dict/cat". The default holds nothing.
class RealtimeDatabase {
public:
    /// The node with all below it, which is null when the database has no such node; or why it could not be read.
    using Reply = std::function<void(const Result<Json>& node)>;

    virtual ~RealtimeDatabase() = default;

    /// Answers once, on the main thread and in a later frame, unless the owner is gone by then.
    virtual void ReadOnce(const Lifetime& owner, const std::string& path, Reply reply);

protected:
    static void Answer(const Lifetime& owner, Reply reply, Result<Json> node);
};

} // namespace quorvel
