/*
 * Checks how a settings text is parsed, how each value is converted when it is read, and how the
 * required keys are enforced. The tests either load a short inline text or take the shipped
 * settings and alter one entry in `sections` before calling RequireAllKeys. The two kinds of
 * failure are watched differently: a format error in Load goes to the error log, which Errors()
 * reads back, while a failed lookup, conversion or key check throws AppConfigsError.
 */
#include "services/sdk/AppConfigs.h"

#include "support/EngineTest.h"

#include <set>

namespace quorvel::Zentrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AppConfigsTest : public EngineTest {
protected:
    std::vector<std::string> Errors() const { return Logged(Log::Channel::Error); }
};

TEST_F(AppConfigsTest, ReadsSectionsKeysAndValues)
{
    AppConfigs configs;
    // The text opens with a UTF-8 byte order mark and mixes CRLF, LF and a lone CR. If the lone CR
    // did not end the comment's line, `empty=` would be swallowed by the comment and its lookup
    // below would throw.
    configs.Load(std::string_view("\xEF\xBB\xBF[A]\r\n"
                                  "  spaced key \t=  value with = inside  \n"
                                  "\n"
                                  "   \t \n"
                                  "; a comment\r"
                                  "empty=\n"
                                  "[]\n"
                                  "k=v\n"));
    EXPECT_THAT(Errors(), IsEmpty());
    // The line is split at its first `=`, so the later one stays in the value. Only outer spaces
    // and tabs are trimmed, and the space inside the key is kept.
    EXPECT_EQ(configs.GetValue("spaced key", "A").StringValue, "value with = inside");
    EXPECT_EQ(configs.GetValue("empty", "A").StringValue, "");
    // `[]` opens a section whose name is the empty string, so `k` belongs there and not to A.
    EXPECT_EQ(configs.GetValue("k", "").StringValue, "v");
    EXPECT_THROW(configs.GetValue("k", "A"), AppConfigsError);
    EXPECT_THROW(configs.GetValue("spaced key", "a"), AppConfigsError);
}

TEST_F(AppConfigsTest, AFormatErrorLeavesNothingAndNamesItsLine)
{
    struct Case {
        std::string_view text;
        std::string error;
    };
    const Case cases[] = {
        {"; top\nkey=1\n[A]\n", "Parse configs failed at line 2. Section not found!"},
        {"[A]\na=1\n\nb=2\n\n\n[B\nc=3\n", "Parse configs failed at line 7. Expect ']'!"},
        {"[A]\na=1\nno equals here\n", "Parse configs failed at line 3. Key and value not found!"},
    };
    for (const Case& test : cases) {
        AppConfigs configs;
        configs.Load(test.text);
        // What was read before the bad line goes too: the second text has already given A two good
        // keys when it fails.
        EXPECT_THAT(configs.sections, IsEmpty()) << test.text;
        EXPECT_EQ(Errors().back(), test.error);
    }
}

TEST_F(AppConfigsTest, ConvertsAtEveryReadAndRefusesTheWrongForm)
{
    EXPECT_TRUE(ConfigValue("True").BooleanValue());
    EXPECT_FALSE(ConfigValue("  false ").BooleanValue());
    EXPECT_THROW(ConfigValue("1").BooleanValue(), AppConfigsError);
    EXPECT_THROW(ConfigValue("yes").BooleanValue(), AppConfigsError);
    EXPECT_DOUBLE_EQ(ConfigValue("0.5").DoubleValue(), 0.5);
    // Commas are dropped as digit grouping, so this reads -1234.5 times 10, which is -12345.
    EXPECT_DOUBLE_EQ(ConfigValue("-1,234.5e1").DoubleValue(), -12345);
    EXPECT_THROW(ConfigValue("0,5x").DoubleValue(), AppConfigsError);
    EXPECT_EQ(ConfigValue(" -42 ").LongValue(), -42);
    EXPECT_THROW(ConfigValue("12abc").LongValue(), AppConfigsError);
    // Twenty digits exceed a 64-bit integer, and the 3000000000 below exceeds a 32-bit one; both
    // throw and neither wraps round.
    EXPECT_THROW(ConfigValue("99999999999999999999").LongValue(), AppConfigsError);
    EXPECT_THROW(ConfigValue("3000000000").IntValue(), AppConfigsError);
    EXPECT_THAT(ConfigValue("a;;b").ListValue(), ElementsAre("a", "", "b"));
    // Empty parts count, so an empty value is a list of one empty string and not an empty list.
    EXPECT_THAT(ConfigValue("").ListValue(), ElementsAre(""));
}

TEST_F(AppConfigsTest, AMissingOrMalformedKeyIsNamedInOneLine)
{
    AppConfigs configs = LoadShippedAppConfigs();
    configs.sections["OGS"].erase("ogs_password");
    try {
        RequireAllKeys(configs);
        // Without this, a check that throws nothing would skip the catch block and the test would
        // pass.
        FAIL() << "a missing key passed";
    } catch (const AppConfigsError& error) {
        EXPECT_STREQ(error.what(), "app_configs: [OGS] ogs_password is missing");
    }
    // A fresh copy is needed, as the first one still lacks its password key and would fail for
    // that reason.
    configs = LoadShippedAppConfigs();
    configs.sections["RemoteConfigs"]["auto_run_first_fetch"] = ConfigValue("yes");
    try {
        RequireAllKeys(configs);
        FAIL() << "a malformed key passed";
    } catch (const AppConfigsError& error) {
        EXPECT_THAT(error.what(), HasSubstr("[RemoteConfigs] auto_run_first_fetch is not true or false"));
    }
}

TEST_F(AppConfigsTest, TheFrameRateWindowIsAskedOfItsTypeOnlyWhileTheCounterIsOn)
{
    AppConfigs configs = LoadShippedAppConfigs();
    configs.sections["General"]["fps_update_interval"] = ConfigValue("every so often");
    configs.sections["General"]["enable_fps_counter"] = ConfigValue("false");
    EXPECT_NO_THROW(RequireAllKeys(configs));
    configs.sections["General"]["enable_fps_counter"] = ConfigValue("true");
    EXPECT_THROW(RequireAllKeys(configs), AppConfigsError);
    // Switching the counter off waives only the conversion of the interval. The key itself must
    // still be present.
    configs.sections["General"].erase("fps_update_interval");
    configs.sections["General"]["enable_fps_counter"] = ConfigValue("false");
    EXPECT_THROW(RequireAllKeys(configs), AppConfigsError) << "the key is still one of the file's";
}

TEST_F(AppConfigsTest, TheShippedFileIsWhole)
{
    const AppConfigs configs = LoadShippedAppConfigs();
    std::size_t keys = 0;
    for (const auto& [section, values] : configs.sections) {
        keys += values.size();
        for (const auto& [key, value] : values) {
            const std::string text = value.StringValue;
            // BooleanValue ignores case and would accept these spellings, so the raw text is
            // compared instead.
            if (text == "True" || text == "False" || text == "TRUE" || text == "FALSE")
                ADD_FAILURE() << key << ": booleans are written true or false";
        }
    }
    // The total runs over all sections, so adding or removing a shipped key means changing this
    // number.
    EXPECT_EQ(keys, 39u);
    // A trailing separator would add an empty entry to one list and break this equality.
    EXPECT_EQ(configs.GetValue("event_names", "Adjust").ListValue().size(),
              configs.GetValue("android_event_tokens", "Adjust").ListValue().size());
    // The set merges equal values, so six entries remain only if no two keys share an id.
    std::set<std::string> units;
    for (const char* key :
         {"MAX_android_banner_ad_id", "MAX_android_interstitial_ad_id", "MAX_android_softlaunch_ad_id",
          "MAX_android_coldstart_ad_id", "MAX_android_adbreak_ad_id", "MAX_android_rewarded_ad_id"})
        units.insert(configs.GetValue(key, "MAX").StringValue);
    EXPECT_EQ(units.size(), 6u);
    EXPECT_GT(configs.GetValue("duration_cache_expired", "RemoteConfigs").IntValue(), 0);
    EXPECT_TRUE(configs.GetValue("auto_run_first_fetch", "RemoteConfigs").BooleanValue());
    EXPECT_TRUE(configs.GetValue("ogs_root_api", "OGS").StringValue.starts_with("https://"));
}

} // namespace
} // namespace quorvel::Zentrel
