#include "engine/input/InputHold.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

struct Claim {
    unsigned id;
    Ref<const Lifetime> owner;
    std::string reason;
};

struct Claims {
    std::vector<Claim> taken;
    Event<> changed;

    /// Drops the claims whose owners are gone; true when there were any.
    bool DropOrphans()
    {
        return std::erase_if(taken, [](const Claim& claim) {
                   if (claim.owner)
                       return false;
                   Log::Info(fmt::format("<b>[PreventClick]</b> given back with its owner: {}", claim.reason));
                   return true;
               }) > 0;
    }
};

Claims& TheClaims()
{
    return PerRun<Claims>();
}

} // namespace

InputHold::InputHold(const Lifetime& owner, std::string reason)
{
    Claims& claims = TheClaims();
    // Never put back, so that a handle left from an earlier run cannot give back one of this run's holds.
    static unsigned lastId = 0;
    id = ++lastId;
    claims.taken.push_back({id, owner, std::move(reason)});
    claims.changed();
}

InputHold::InputHold(InputHold&& other) noexcept : id(std::exchange(other.id, 0)) {}

InputHold& InputHold::operator=(InputHold&& other) noexcept
{
    if (this != &other) {
        Release();
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void InputHold::Release()
{
    const unsigned given = std::exchange(id, 0);
    if (given == 0)
        return;
    Claims& claims = TheClaims();
    const auto found = std::ranges::find(claims.taken, given, &Claim::id);
    // A hold may outlive the run whose holds it was counted in; it has nothing left to give back then.
    if (found == claims.taken.end())
        return;
    claims.taken.erase(found);
    claims.changed();
}

bool InputHold::IsHeld() const
{
    if (id == 0)
        return false;
    const auto& taken = TheClaims().taken;
    const auto found = std::ranges::find(taken, id, &Claim::id);
    return found != taken.end() && found->owner;
}

namespace InputHolds {

bool IsAnyHeld()
{
    Claims& claims = TheClaims();
    if (claims.DropOrphans())
        claims.changed();
    return !claims.taken.empty();
}

std::string Describe()
{
    Claims& claims = TheClaims();
    std::string names;
    for (const Claim& claim : claims.taken) {
        if (claim.owner)
            names += fmt::format("{}{}", names.empty() ? "" : ", ", claim.reason);
    }
    return names;
}

Event<>& OnChange()
{
    return TheClaims().changed;
}

} // namespace InputHolds

} // namespace quorvel
