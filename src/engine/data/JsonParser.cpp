/*
 * Turns JSON text into a Json tree from the events of nlohmann's SAX parser. Containers not yet
 * closed wait on a stack; a finished value goes into the innermost of them or, with none open,
 * becomes the outcome. A handler that returns false stops the parse and leaves its error as the
 * outcome.
 */
#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace quorvel {
namespace {

/// Writing, comparing and destroying a value all recurse, so its depth must be bounded.
constexpr std::size_t MaxDepth = 64;

/// Builds our own tree straight from the parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    Result<Json> Outcome;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override
    {
        // 9223372036854775808 is one too many for a signed 64-bit integer, so it is kept as a
        // real, which may round.
        return std::in_range<std::int64_t>(value) ? Add(static_cast<std::int64_t>(value))
                                                  : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(value); }
    bool binary(binary_t&) override { return Fail("JSON text holds no binary values"); }

    bool start_object(std::size_t) override { return Open(Json::Object{}); }
    bool key(std::string& key) override
    {
        // The member starts out null, and the value that follows fills it in through Add. A
        // repeated key gets a second member.
        std::get<Json::Object>(open.back()).emplace_back(key, Json{});
        return true;
    }
    bool end_object() override { return Close<Json::Object>(); }
    bool start_array(std::size_t) override { return Open(Json::Array{}); }
    bool end_array() override { return Close<Json::Array>(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        return Fail("Broken JSON at byte " + std::to_string(position));
    }

private:
    using Container = std::variant<Json::Array, Json::Object>;

    bool Add(Json value)
    {
        if (open.empty())
            Outcome = std::move(value);
        else if (auto* array = std::get_if<Json::Array>(&open.back()))
            array->push_back(std::move(value));
        else
            std::get<Json::Object>(open.back()).back().second = std::move(value);
        return true;
    }

    bool Open(Container container)
    {
        open.push_back(std::move(container));
        // Checked after the push: 64 containers inside one another pass, and the 65th fails.
        return open.size() <= MaxDepth || Fail("The JSON is nested too deeply");
    }

    template <class Kind>
    bool Close()
    {
        // The container must leave the stack before Add runs, so that Add finds its parent on top.
        // For the inner array of [[1]] that is the outer one; for the outer array the stack is
        // empty, and it becomes the outcome.
        Json finished = std::get<Kind>(std::move(open.back()));
        open.pop_back();
        return Add(std::move(finished));
    }

    bool Fail(std::string message)
    {
        Outcome = Error{std::move(message)};
        return false;
    }

    std::vector<Container> open;
};

} // namespace

Result<Json> Json::Parse(std::string_view text)
{
    // The parser would take a zero byte for the end of the text, and so accept whatever follows it.
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        return Error{"Broken JSON at byte " + std::to_string(zero + 1)};

    TreeBuilder builder;
    // The returned flag is not needed, as the outcome already holds the value or the error. Text
    // after a complete value is a parse error too, and that replaces the value stored before it.
    nlohmann::ordered_json::sax_parse(text, &builder);
    return std::move(builder.Outcome);
}

} // namespace quorvel
