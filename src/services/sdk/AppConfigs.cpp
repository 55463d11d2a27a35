/*
 * Reads a text of sections and key-value lines, keeps each value as text and converts it only when
 * asked. Every way of loading ends in the stream reader, which fills the sections or, at a bad
 * line, logs its number and leaves none. A lookup returns a copy labelled with its section and
 * key, so that a failed conversion can name the setting. The shipped file is loaded, refused when
 * it has no sections, and then checked key by key, so a bad setting throws at loading and not at
 * its first use.
 */
#include "services/sdk/AppConfigs.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

namespace quorvel::Zentrel {
namespace {

// Blanks around a key or value within a line; Trim strips the other white space as well.
constexpr std::string_view Blanks = " \t";

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char above 127 can be.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// One line at a time, ending at LF, CR or CR LF.
bool NextLine(std::istream& reader, std::string& line)
{
    line.clear();
    // Only an end of input before the first character means that no line is left. A last line
    // without an ending is still returned, and "a" followed by LF is one line, not two.
    if (reader.peek() == std::char_traits<char>::eof())
        return false;
    for (int c = reader.get(); c != std::char_traits<char>::eof(); c = reader.get()) {
        if (c == '\n')
            return true;
        if (c == '\r') {
            // The LF is taken together with its CR; left behind, it would count as an empty line
            // and shift the numbers in the error messages.
            if (reader.peek() == '\n')
                reader.get();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

} // namespace

void ConfigValue::Fail(std::string_view type) const
{
    // The text is quoted as stored, with its blanks, so that a stray one shows in the message.
    throw AppConfigsError(
        fmt::format("app_configs: {} is not {}: \"{}\"", name.empty() ? "a value" : name, type, StringValue));
}

bool ConfigValue::BooleanValue() const
{
    // Case and outer blanks do not matter: " TRUE " is true. Other words, "1" and the empty text
    // throw.
    const std::string text = Lower(Trim(StringValue));
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    Fail("true or false");
}

double ConfigValue::DoubleValue() const
{
    std::string text(Trim(StringValue));
    // Commas are grouping marks, not decimal points: "1,234.5" is 1234.5, but "0,5" becomes "05"
    // and reads as 5.
    std::erase(text, ',');
    // std::from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The conversion stops without an error at the first character it cannot use, so "12abc" would
    // pass as 12 if the end were not compared.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        Fail("a number");
    return value;
}

std::int64_t ConfigValue::LongValue() const
{
    // Commas are not removed here, so "1,000" throws, as does "1.0" or a value beyond 64 bits.
    std::string_view text = Trim(StringValue);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        Fail("an integer");
    return value;
}

std::int32_t ConfigValue::IntValue() const
{
    // Read in 64 bits first, so that 3000000000 is refused instead of being cut down to another
    // number.
    const std::int64_t value = LongValue();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Fail("a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

std::vector<std::string> ConfigValue::ListValue() const
{
    // Entries keep their blanks and their places: "a;;b" gives "a", an empty entry and "b". An
    // empty text gives one empty entry, not an empty list.
    std::vector<std::string> entries;
    std::string_view rest = StringValue;
    for (auto at = rest.find(';'); at != std::string_view::npos; at = rest.find(';')) {
        entries.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    entries.emplace_back(rest);
    return entries;
}

void AppConfigs::Load(std::string_view bytes)
{
    // A UTF-8 byte order mark would otherwise stand before the first "[" and hide that section
    // line.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::istringstream reader{std::string(bytes)};
    Load(reader);
}

void AppConfigs::Load(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as empty text: nothing is thrown here, and the sections
    // end up empty.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    Load(std::string_view(bytes.str()));
}

void AppConfigs::Load(std::istream& reader)
{
    // A load replaces what was there before; it does not merge with it.
    sections.clear();
    std::map<std::string, ConfigValue, std::less<>>* current = nullptr;
    std::string raw;
    // Blank and comment lines are counted too, so the number matches the one an editor shows.
    for (int number = 1; NextLine(reader, raw); ++number) {
        std::string_view line = raw;
        if (line.empty())
            continue;
        if (Blanks.find(line.front()) != std::string_view::npos || Blanks.find(line.back()) != std::string_view::npos)
            line = Trim(line);
        // A semicolon starts a comment only at the front of a line; later on it belongs to the
        // value, as lists need.
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']') {
                Log::Error(fmt::format(ErrorExpectBracket, number));
                sections.clear();
                return;
            }
            // The name is taken as it stands between the brackets, inner blanks included. When a
            // section appears twice, the later one replaces the earlier one whole.
            current = &sections[std::string(line.substr(1, line.size() - 2))];
            current->clear();
            continue;
        }
        // This can happen only before the first section line, so there is nothing to clear.
        if (!current) {
            Log::Error(fmt::format(ErrorNoSection, number));
            return;
        }
        // The first sign divides the line: "key = a=b" gives the key "key" and the value "a=b". A
        // repeated key keeps its last value.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            Log::Error(fmt::format(ErrorNoKeyValue, number));
            sections.clear();
            return;
        }
        std::string_view key = line.substr(0, equals);
        key = key.substr(0, key.find_last_not_of(Blanks) + 1);
        std::string_view value = line.substr(equals + 1);
        // With nothing but blanks the search finds no position, and the minimum then removes the
        // whole text, leaving an empty value.
        value.remove_prefix(std::min(value.find_first_not_of(Blanks), value.size()));
        (*current)[std::string(key)] = ConfigValue(std::string(value));
    }
}

ConfigValue AppConfigs::GetValue(std::string_view key, std::string_view section) const
{
    // Built before the lookups because both errors and the returned value use it, in a form like
    // "[Ad] test_devices".
    const std::string name = fmt::format("[{}] {}", section, key);
    const auto keys = sections.find(section);
    if (keys == sections.end())
        throw AppConfigsError(fmt::format("app_configs: {} is missing: there is no section [{}]", name, section));
    const auto found = keys->second.find(key);
    if (found == keys->second.end())
        throw AppConfigsError(fmt::format("app_configs: {} is missing", name));
    return ConfigValue(found->second.StringValue, name);
}

void RequireAllKeys(const AppConfigs& configs)
{
    enum class Type { Bool, Decimal, Integer, Text, List };
    struct Key {
        std::string_view section, key;
        Type type;
    };
    // Texts and lists need only be present and may be empty; the other types must also convert.
    // Keys outside this table are not looked at.
    static constexpr Key Keys[] = {
        {"General", "enable_fps_counter", Type::Bool},
        {"General", "fps_update_interval", Type::Decimal},
        {"Analytics", "fb_app_id", Type::Text},
        {"Analytics", "duration_session_timeout", Type::Integer},
        {"Adjust", "event_names", Type::List},
        {"Adjust", "android_app_token", Type::Text},
        {"Adjust", "android_event_tokens", Type::List},
        {"Adjust", "is_log_ad_revenue", Type::Bool},
        {"Flurry", "using_flurry", Type::Bool},
        {"Flurry", "android_api_key", Type::Text},
        {"MAX", "MAX_SDK_key", Type::Text},
        {"MAX", "MAX_android_banner_ad_id", Type::Text},
        {"MAX", "MAX_android_interstitial_ad_id", Type::Text},
        {"MAX", "MAX_android_softlaunch_ad_id", Type::Text},
        {"MAX", "MAX_android_coldstart_ad_id", Type::Text},
        {"MAX", "MAX_android_adbreak_ad_id", Type::Text},
        {"MAX", "MAX_android_rewarded_ad_id", Type::Text},
        {"MAX", "MAX_set_unified_consent_flow", Type::Bool},
        {"MAX", "MAX_set_user_journey", Type::Bool},
        {"MAX", "MAX_show_mediation_debugger", Type::Bool},
        {"Ad", "enable_padding_banner", Type::Bool},
        {"Ad", "use_adaptive_banner", Type::Bool},
        {"Ad", "ios_hide_banner_ad_when_app_low_perf", Type::Bool},
        {"Ad", "test_devices", Type::List},
        {"AMAZON", "Amazon_android_app_id", Type::Text},
        {"AMAZON", "Amazon_android_banner_slot_id", Type::Text},
        {"AMAZON", "Amazon_android_interstitial_slot_id", Type::Text},
        {"AMAZON", "Amazon_android_rewarded_slot_id", Type::Text},
        {"RemoteConfigs", "duration_cache_expired", Type::Integer},
        {"RemoteConfigs", "duration_retry_next_fetch", Type::Integer},
        {"RemoteConfigs", "auto_run_first_fetch", Type::Bool},
        {"OGS", "firebase_project_id", Type::Text},
        {"OGS", "ogs_root_api", Type::Text},
        {"OGS", "ogs_api_users", Type::Text},
        {"OGS", "ogs_user_name", Type::Text},
        {"OGS", "ogs_password", Type::Text},
        {"OGS", "max_retry_count", Type::Integer},
        {"OGS", "time_to_next_register", Type::Integer},
        {"Feedback", "api_endpoint", Type::Text},
    };
    // Adding or removing a key means changing this count as well.
    static_assert(std::size(Keys) == 39);
    // The frame-rate window is read only while the counter is on: off, its text need not be a number.
    const bool countsFrames = configs.GetValue("enable_fps_counter", "General").BooleanValue();
    for (const Key& key : Keys) {
        // Looked up before the skip below, so the interval key must exist even while the counter
        // is off.
        const ConfigValue value = configs.GetValue(key.key, key.section);
        if (key.key == "fps_update_interval" && !countsFrames)
            continue;
        // The converted values are thrown away; the calls are made for the error they throw.
        switch (key.type) {
        case Type::Bool: value.BooleanValue(); break;
        case Type::Decimal: value.DoubleValue(); break;
        case Type::Integer: value.IntValue(); break;
        case Type::Text:
        case Type::List: break;
        }
    }
}

AppConfigs LoadShippedAppConfigs()
{
    const auto text = Resources::LoadText("services/app_configs");
    if (!text)
        throw std::runtime_error("The SDK configuration app_configs is missing from the installed files.");
    AppConfigs configs;
    configs.Load(std::string_view(*text));
    // A bad line leaves no sections, and neither does a file without any, so this one test catches
    // both.
    if (configs.sections.empty())
        throw std::runtime_error("The SDK configuration app_configs does not parse: see the line above.");
    RequireAllKeys(configs);
    return configs;
}

} // namespace quorvel::Zentrel
