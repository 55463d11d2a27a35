#pragma once

#include "engine/core/Lifetime.h"

#include <functional>
#include <memory>
#include <vector>

namespace quorvel {

/// Names one added handler, so that it alone can be removed.
enum class HandlerId : unsigned { None };

/// What events and queries share. Every handler has an owner and never runs after the owner is gone, so removing it
/// is only needed to stop listening early.
class HandlerList {
public:
    void Remove(HandlerId id);
    /// Removes every handler of that owner.
    void Remove(const Lifetime& owner);
    void Clear();
    bool HasHandlers() const;

protected:
    struct Handler {
        HandlerId id;
        Ref<const Lifetime> owner;
        std::shared_ptr<const void> function;
        bool removed = false;
    };
    using Handlers = std::vector<std::shared_ptr<Handler>>;

    HandlerId Append(const Lifetime& owner, std::shared_ptr<const void> function);

    /// Never changed in place: a raise keeps the list it began with, whatever its handlers add, remove or destroy.
    std::shared_ptr<const Handlers> handlers;

private:
    Handlers Without(const std::function<bool(const Handler&)>& isRemoved) const;
    unsigned lastId = 0;
};

template <class Result, class... Args>
class TypedHandlerList : public HandlerList {
public:
    using Function = std::function<Result(Args...)>;

    HandlerId Add(const Lifetime& owner, Function function)
    {
        return Append(owner, std::make_shared<Function>(std::move(function)));
    }

    /// `event.Add(*this, &Shop::OnPurchase)`
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    HandlerId Add(Owner& owner, Method method)
    {
        return Add(owner, [&owner, method](Args... args) { return static_cast<Result>((owner.*method)(args...)); });
    }

protected:
    static const Function& FunctionOf(const Handler& handler)
    {
        return *static_cast<const Function*>(handler.function.get());
    }

    /// A handler added during the walk waits for the next one; a handler removed during it is skipped.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        if (const auto current = handlers) {
            for (const auto& handler : *current) {
                if (handler->owner && !handler->removed)
                    visit(FunctionOf(*handler));
            }
        }
    }
};

/// Calling it raises it: the handlers run at once, in the order they were added.
template <class... Args>
class Event : public TypedHandlerList<void, Args...> {
public:
    void operator()(Args... args) const
    {
        this->ForEach([&](const auto& function) { function(args...); });
    }

    /// A callback that runs the handlers of this moment, even those removed in between, as long as their owners live.
    std::function<void(Args...)> Snapshot() const
    {
        return [kept = this->handlers](Args... args) {
            if (!kept)
                return;
            for (const auto& handler : *kept) {
                if (handler->owner)
                    Event::FunctionOf (*handler)(args...);
            }
        };
    }
};

/// Calling it asks every handler and gives the last one's answer, or `Result{}` when there is none.
template <class Result, class... Args>
class Query : public TypedHandlerList<Result, Args...> {
public:
    Result operator()(Args... args) const
    {
        Result answer{};
        this->ForEach([&](const auto& function) { answer = function(args...); });
        return answer;
    }
};

} // namespace quorvel
