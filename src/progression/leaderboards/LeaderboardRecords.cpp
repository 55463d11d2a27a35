/*
 * Turns the authored region text into a lookup from country code to continent, and back again. The
 * text groups its codes by continent while SegmentConfig keeps one map entry for each code, so
 * reading splits the joined codes and writing joins them.
 */
#include "progression/leaderboards/LeaderboardRecords.h"

namespace quorvel {

namespace {

struct SegmentJson {
    std::string DefaultContinent = "Americas";
    std::vector<ContinentEntry> Continents;
};
QUORVEL_RECORD(SegmentJson, DefaultContinent, Continents)

} // namespace

SegmentConfig SegmentConfig::FromJson(std::string_view text)
{
    SegmentConfig config;
    const Result<SegmentJson> read = quorvel::FromJson<SegmentJson>(text);
    if (!read)
        return config;
    config.DefaultContinent = read->DefaultContinent;
    for (const ContinentEntry& entry : read->Continents) {
        // Every piece counts, an empty one too; a code listed twice keeps the later continent.
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = entry.Countries.find(',', start);
            // With "US,CA" the first pass takes two characters from 0; the second starts at 3 and
            // finds no comma, so the count is huge and substr cuts it at the end of the string.
            config.ContinentOfCountriesDictionary[entry.Countries.substr(start, comma - start)] = entry.Continent;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    return config;
}

std::string SegmentConfig::ToJson() const
{
    SegmentJson json{.DefaultContinent = DefaultContinent};
    for (const auto& [code, continent] : ContinentOfCountriesDictionary) {
        // Codes come out of the map sorted, so continents are written in the order of their first
        // code.
        const auto entry = std::ranges::find(json.Continents, continent, &ContinentEntry::Continent);
        if (entry == json.Continents.end())
            json.Continents.push_back({.Continent = continent, .Countries = code});
        else
            entry->Countries += "," + code;
    }
    return quorvel::ToJson(json);
}

std::string SegmentConfig::GetRegion(const std::string& countryCode) const
{
    const auto found = ContinentOfCountriesDictionary.find(countryCode);
    return found != ContinentOfCountriesDictionary.end() ? found->second : DefaultContinent;
}

} // namespace quorvel
