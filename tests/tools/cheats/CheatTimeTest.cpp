/*
 * Clicks the buttons of the time cheat and checks the shifted time together with the record stored
 * under its preference key. Widgets with the same key share that record, and without a key no
 * shift is kept.
 */
#include "tools/cheats/CheatTime.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "support/PointerTest.h"

namespace quorvel {
namespace {

class CheatTimeTest : public PointerTest {
protected:
    CheatTime& Widget(std::string key)
    {
        CheatTime& widget = CheatTime::Make(*canvas);
        // An empty key means that none is set at all, which is the keyless case.
        if (!key.empty())
            widget.SetPrefKey(std::move(key));
        Step();
        return widget;
    }
};

TEST_F(CheatTimeTest, StepsAreStoredAtOnceAndSharedByTheKey)
{
    CheatTime& widget = Widget("CHEAT_TIME_PASS");
    widget._plus1Day->Click();
    widget._minus60M->Click();
    widget._plus5S->Click();
    // Days, minutes and seconds are stored as separate sums, without carrying one into another.
    EXPECT_EQ(Preferences::GetString("CHEAT_TIME_PASS"), R"({"deltaDay":1,"deltaMins":-60,"deltaSecs":5})");
    // One day less an hour is 23 hours, plus the 5 seconds.
    EXPECT_EQ(widget.Now() - Time::Now(), TimeSpan::FromSeconds(23 * 3600 + 5));
    Step();
    EXPECT_EQ(widget._timeText->Text(), widget.Now().ToString());

    // Another widget with the key shows the same time.
    EXPECT_EQ(Widget("CHEAT_TIME_PASS").Now(), widget.Now());

    widget._reset->Click();
    // A reset writes zeros instead of removing the record.
    EXPECT_EQ(Preferences::GetString("CHEAT_TIME_PASS"), R"({"deltaDay":0,"deltaMins":0,"deltaSecs":0})");
    EXPECT_EQ(widget.Now(), Time::Now());
}

TEST_F(CheatTimeTest, WithoutAKeyOrWithADamagedRecord)
{
    CheatTime& keyless = Widget("");
    // The click has nowhere to store its step, so the time stays unshifted.
    keyless._plus5Day->Click();
    EXPECT_EQ(keyless.NowStr(), "no pref key");
    EXPECT_EQ(keyless.Now(), Time::Now());

    Preferences::SetString("Broken", "not a record");
    CheatTime& damaged = Widget("Broken");
    EXPECT_EQ(damaged.Now(), Time::Now());
    // A record that cannot be read counts as no shift, and the next step starts from zero.
    damaged._plus1M->Click();
    EXPECT_EQ(damaged.Now() - Time::Now(), TimeSpan::FromSeconds(60));
}

} // namespace
} // namespace quorvel
