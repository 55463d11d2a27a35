/*
 * Looks up country names by two-letter code in a table built from the system's JSON list.
 * CountryName holds that table and CountryCodeOr relies on it, so both accept the same codes.
 */
#include "wire/Countries.h"

#include "engine/data/Json.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace quorvel::wire {
namespace {

/// Installed with the system's iso-codes.
constexpr auto CountryList = "/usr/share/iso-codes/json/iso_3166-1.json";

std::map<std::string, std::string> ReadCountries()
{
    std::map<std::string, std::string> names;
    std::ifstream in(CountryList, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves this text empty, which ends in an empty table instead of
    // an error.
    const Result<Json> list = Json::Parse(text.str());
    if (!list || !list->AsObject())
        return names;
    const Json::Array* entries = (*list)["3166-1"].AsArray();
    if (!entries)
        return names;
    for (const Json& entry : *entries) {
        const std::string* code = entry["alpha_2"].AsText();
        const std::string* name = entry["name"].AsText();
        if (code && name)
            names.emplace(*code, *name);
    }
    return names;
}

std::string Upper(std::string_view code)
{
    std::string upper(code);
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace

std::string CountryName(std::string_view code)
{
    // Read once, on the first call; later changes to the file are not seen until the process
    // restarts.
    static const std::map<std::string, std::string> names = ReadCountries();
    if (code.size() != 2)
        return {};
    const auto found = names.find(Upper(code));
    return found == names.end() ? std::string() : found->second;
}

std::string CountryCodeOr(std::string_view code)
{
    // Without a country list every code falls back to "US".
    return CountryName(code).empty() ? std::string("US") : Upper(code);
}

} // namespace quorvel::wire
