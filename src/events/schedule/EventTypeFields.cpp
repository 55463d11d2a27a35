/*
 * Converts between JSON lists and vectors of whole numbers or texts. The readers drop elements of
 * the wrong kind instead of failing, and the writers keep every value in order.
 */
#include "events/schedule/EventTypeFields.h"

namespace quorvel {

std::vector<int> ReadInts(const Json& object, std::string_view key)
{
    std::vector<int> values;
    if (const Json::Array* array = object[key].AsArray()) {
        for (const Json& value : *array) {
            // The integer form is tried first; a real is cut toward zero, so 2.9 gives 2 and -2.9
            // gives -2. A skipped element leaves no gap: [1, "x", 3] reads as 1, 3.
            if (const auto whole = value.AsInteger())
                values.push_back(static_cast<int>(*whole));
            else if (const auto real = value.AsReal())
                values.push_back(static_cast<int>(*real));
        }
    }
    return values;
}

std::vector<std::string> ReadTexts(const Json& object, std::string_view key)
{
    std::vector<std::string> values;
    if (const Json::Array* array = object[key].AsArray()) {
        for (const Json& value : *array) {
            if (const std::string* text = value.AsText())
                values.push_back(*text);
        }
    }
    return values;
}

Json WriteInts(const std::vector<int>& values)
{
    Json::Array array;
    for (const int value : values)
        array.emplace_back(value);
    return Json(std::move(array));
}

Json WriteTexts(const std::vector<std::string>& values)
{
    Json::Array array;
    for (const std::string& text : values)
        array.emplace_back(text);
    return Json(std::move(array));
}

} // namespace quorvel
