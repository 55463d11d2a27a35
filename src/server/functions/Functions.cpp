/*
 * Finds a server function by its name and runs it in the call's transaction, and gives those
 * functions shared readers for their arguments. Bad input comes back as a refusal in the outcome.
 */
#include "server/functions/Functions.h"

#include "server/api/Checks.h"
#include "wire/Errors.h"

namespace quorvel::server {

Outcome<std::string> Functions::Run(Call& call, std::string_view name, const Json& arguments,
                                    db::Transaction& transaction) const
{
    const auto found = functions.find(name);
    if (found == functions.end())
        return Refuse(wire::Errors::NotFound, "There is no server function " + std::string(name));
    // Null passes as "no arguments"; a function that needs a field refuses when it reads it.
    if (!arguments.IsNull() && !arguments.AsObject())
        return Refuse(wire::Errors::BadRequest, "FunctionParameter is not an object");
    return found->second(call, arguments, transaction);
}

Outcome<std::string> TextArgument(const Json& arguments, std::string_view field)
{
    const std::string* text = arguments[field].AsText();
    // The limit counts bytes, not characters. An empty text passes, so callers check the content
    // themselves.
    if (!text || text->size() > wire::Limits::KeyBytes)
        return Refuse(wire::Errors::BadRequest, std::string(field) + " is missing or too long");
    return *text;
}

Outcome<std::int64_t> IntArgument(const Json& arguments, std::string_view field)
{
    const std::optional<std::int64_t> value = arguments[field].AsInteger();
    if (!value)
        return Refuse(wire::Errors::BadRequest, std::string(field) + " is missing or not a whole number");
    return *value;
}

} // namespace quorvel::server
