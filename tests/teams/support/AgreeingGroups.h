#pragma once

#include "engine/core/MainThread.h"
#include "platform/Backend.h"

#include <set>
#include <string>
#include <vector>

namespace quorvel {

/// A groups service that agrees to every request but those it is told to refuse, for the tree's side of the team
/// flows: it keeps no groups and checks nothing. Each answer comes in the next frame.
class AgreeingGroups : public Backend {
public:
    /// The operations asked for, in order, each with its body.
    std::vector<std::pair<std::string, Json>> asked;
    /// Operations, or server functions by name, that are refused.
    std::set<std::string> refused;
    std::string newGroupId = "1NEW";

    bool IsLoggedIn() const override { return true; }

    std::vector<std::string> Asked() const
    {
        std::vector<std::string> names;
        for (const auto& [name, body] : asked)
            names.push_back(name);
        return names;
    }

protected:
    void Send(const Lifetime& owner, std::string_view operation, wire::Effect, Json body, RawReply reply) override
    {
        std::string name(operation);
        if (const std::string* function = body["FunctionName"].AsText())
            name += ":" + *function;
        asked.emplace_back(name, body);
        const bool refuse = refused.contains(std::string(operation)) || refused.contains(name);
        Json answer = Json(Json::Object{});
        if (operation == "CreateGroup")
            answer = Json(Json::Object{{"Group", Json(Json::Object{{"Id", Json(newGroupId)}, {"Type", Json("group")}})},
                                       {"GroupName", body["GroupName"]}});
        if (operation == "ExecuteFunction")
            answer = Json(Json::Object{{"Result", Json(Json::Object{{"messageValue", Json("")}})}});
        PostToNextFrame(owner, [reply = std::move(reply), refuse, answer] {
            if (refuse)
                reply(Error{"refused"}, wire::Fault{.Code = 1, .Message = "refused"});
            else
                reply(answer, wire::Fault{});
        });
    }
};

} // namespace quorvel
