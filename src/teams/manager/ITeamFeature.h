#pragma once

#include <string>

namespace quorvel {

/// What the team clients ask of the feature that owns them.
class ITeamFeature {
public:
    virtual ~ITeamFeature() = default;

    /// The stored team user id, or "anonymous" when none was stored.
    virtual std::string GetBackendUserTitleId() const = 0;
    virtual std::string GetUserId() const = 0;
};

} // namespace quorvel
