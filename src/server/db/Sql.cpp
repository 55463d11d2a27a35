/*
 * Reads a row's values as the type the caller wants, whichever type the database delivered, and
 * builds the one-row query on Run. A column index out of range throws, through at().
 */
#include "server/db/Sql.h"

#include <charconv>

namespace quorvel::server::db {

std::int64_t Row::Int(std::size_t column) const
{
    const Value& value = columns.at(column);
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    // The fraction is cut off, toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* real = std::get_if<double>(&value))
        return static_cast<std::int64_t>(*real);
    std::int64_t parsed = 0;
    // Parsing stops at the first character that is no digit, so "12ab" gives 12. Null, text
    // without a leading number and a number out of range all give 0.
    if (const auto* text = std::get_if<std::string>(&value))
        std::from_chars(text->data(), text->data() + text->size(), parsed);
    return parsed;
}

std::string Row::Text(std::size_t column) const
{
    const Value& value = columns.at(column);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    // Six decimals are written: 0.5 becomes "0.500000".
    if (const auto* real = std::get_if<double>(&value))
        return std::to_string(*real);
    return {};
}

std::string Row::TakeText(std::size_t column)
{
    if (auto* text = std::get_if<std::string>(&columns.at(column)))
        return std::move(*text);
    return Text(column);
}

Result<std::optional<Row>> Transaction::RunOne(std::string_view sql, std::initializer_list<Value> parameters)
{
    // No LIMIT is added, so every matching row is fetched before all but the first are dropped.
    Result<Rows> rows = Run(sql, parameters);
    if (!rows)
        return Error{rows.Message()};
    if (rows->empty())
        return std::optional<Row>{};
    return std::optional<Row>{std::move(*rows).front()};
}

} // namespace quorvel::server::db
