/*
 * Changes the list of handlers by building a new one and swapping the pointer, so a walk over the
 * old list stays valid. Both lists share the handlers themselves. The mark that Without leaves on
 * a dropped handler therefore also reaches a walk already under way.
 */
#include "engine/core/Event.h"

#include <algorithm>

namespace quorvel {

HandlerId HandlerList::Append(const Lifetime& owner, std::shared_ptr<const void> function)
{
    const auto id = HandlerId{++lastId};
    // Each addition drops the handlers of dead owners, so they do not pile up.
    Handlers next = Without([](const Handler& handler) { return !handler.owner; });
    next.push_back(std::make_shared<Handler>(Handler{id, owner, std::move(function)}));
    handlers = std::make_shared<Handlers>(std::move(next));
    return id;
}

void HandlerList::Remove(HandlerId id)
{
    handlers = std::make_shared<Handlers>(Without([&](const Handler& handler) { return handler.id == id; }));
}

void HandlerList::Remove(const Lifetime& owner)
{
    // Get gives null for a dead owner, so a new object at its old address matches none of its
    // handlers.
    handlers =
        std::make_shared<Handlers>(Without([&](const Handler& handler) { return handler.owner.Get() == &owner; }));
}

void HandlerList::Clear()
{
    handlers = std::make_shared<Handlers>(Without([](const Handler&) { return true; }));
}

bool HandlerList::HasHandlers() const
{
    return handlers && std::ranges::any_of(*handlers, [](const auto& handler) { return bool(handler->owner); });
}

HandlerList::Handlers HandlerList::Without(const std::function<bool(const Handler&)>& isRemoved) const
{
    Handlers kept;
    if (!handlers)
        return kept;
    for (const auto& handler : *handlers) {
        handler->removed = isRemoved(*handler);
        if (!handler->removed)
            kept.push_back(handler);
    }
    return kept;
}

} // namespace quorvel
