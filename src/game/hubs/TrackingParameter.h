#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

/// One named value of an analytics event. Only the field that `Type` names is meaningful.
struct TrackingParameter {
    enum class TType { INT, STRING, FLOAT, LONG };

    TrackingParameter(std::string id, std::string value);
    TrackingParameter(std::string id, int value);
    TrackingParameter(std::string id, float value);
    TrackingParameter(std::string id, std::int64_t value);

    std::string GetValueAsString() const;

    std::string ID;
    std::string StringValue;
    int IntValue = 0;
    std::int64_t LongValue = 0;
    float FloatValue = 0;
    TType Type;
};

} // namespace quorvel
