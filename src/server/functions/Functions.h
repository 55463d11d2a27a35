#pragma once

#include "engine/data/Json.h"
#include "server/Outcome.h"
#include "server/api/Call.h"
#include "server/db/Sql.h"

#include <functional>
#include <map>
#include <string>

namespace quorvel::server {

/// The server functions that a player calls by name, each with its argument object. Each answers the text that the
/// game reads from "messageValue": JSON, or a plain text where the caller expects one.
class Functions {
public:
    using Function = std::function<Outcome<std::string>(Call& call, const Json& arguments, db::Transaction&)>;

    void Add(std::string name, Function function) { functions[std::move(name)] = std::move(function); }

    /// Runs in the transaction of the call, so that what a function writes is all or nothing.
    Outcome<std::string> Run(Call& call, std::string_view name, const Json& arguments,
                             db::Transaction& transaction) const;

private:
    std::map<std::string, Function, std::less<>> functions;
};

/// An argument of a function's object, checked: a refusal names the field.
Outcome<std::string> TextArgument(const Json& arguments, std::string_view field);
Outcome<std::int64_t> IntArgument(const Json& arguments, std::string_view field);

} // namespace quorvel::server
