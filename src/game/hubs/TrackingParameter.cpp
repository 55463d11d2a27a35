/*
 * Pairs a parameter's name with one value and turns that value back into text. Each constructor
 * fills a single value field and sets Type to match, and GetValueAsString reads only the field
 * that Type selects.
 */
#include "game/hubs/TrackingParameter.h"

#include <fmt/format.h>

namespace quorvel {

TrackingParameter::TrackingParameter(std::string id, std::string value)
    : ID(std::move(id)), StringValue(std::move(value)), Type(TType::STRING)
{}

TrackingParameter::TrackingParameter(std::string id, int value) : ID(std::move(id)), IntValue(value), Type(TType::INT)
{}

TrackingParameter::TrackingParameter(std::string id, float value)
    : ID(std::move(id)), FloatValue(value), Type(TType::FLOAT)
{}

TrackingParameter::TrackingParameter(std::string id, std::int64_t value)
    : ID(std::move(id)), LongValue(value), Type(TType::LONG)
{}

std::string TrackingParameter::GetValueAsString() const
{
    switch (Type) {
    case TType::INT: return fmt::to_string(IntValue);
    case TType::STRING: return StringValue;
    case TType::FLOAT: return fmt::to_string(FloatValue);
    case TType::LONG: return fmt::to_string(LongValue);
    }
    // Reached only if Type holds none of the four enumerators.
    return {};
}

} // namespace quorvel
