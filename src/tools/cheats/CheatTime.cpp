/*
 * Builds the clock-shifting widget, wires its buttons and keeps its offset in the preferences. A
 * button changes the offset in memory and Save writes it at once, while OnUpdate redraws the time
 * each frame. The record is read only in Load, when the widget is created or its key is set;
 * between those, the widget works on its own copy.
 */
#include "tools/cheats/CheatTime.h"

#include "engine/canvas/Layout.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "tools/cheats/CheatPanel.h"
#include "ui/kit/Kit.h"

namespace quorvel {

DateTime CheatTimeData::Now() const
{
    // The factor 60.0 makes the product a double, so a large number of minutes cannot overflow
    // int. With -1 day, 5 minutes and -5 seconds the clock moves back a day and then forward 295
    // seconds.
    return Time::Now().AddDays(deltaDay).AddSeconds(60.0 * deltaMins).AddSeconds(deltaSecs);
}

CheatTime& CheatTime::Make(SceneObject& parent)
{
    // The pieces are built inside this callback because OnCreated attaches its handlers through
    // the button references, which have to be filled by then.
    return parent.Instantiate("CheatTime", [](SceneObject& object) -> CheatTime& {
        using namespace kit;
        CheatTime& widget = object.Add<CheatTime>();
        // Leaves out the click handler; OnCreated adds it.
        const auto step = [](Ref<quorvel::Button>* into, std::string name, std::string text) {
            return kit::Button{.into = into,
                               .name = std::move(name),
                               .text = std::move(text),
                               .style = Secondary,
                               .size = {{190, ControlHeight}, 34},
                               .repeats = true};
        };
        (Column(Body{.into = &widget._timeText},
                Row(step(&widget._minus5Day, "Minus5Day", "-5 d"), step(&widget._minus1Day, "Minus1Day", "-1 d"),
                    step(&widget._plus1Day, "Plus1Day", "+1 d"), step(&widget._plus5Day, "Plus5Day", "+5 d")) |
                    Spacing(Step),
                // Six in a row would be too narrow for their names.
                Row(step(&widget._minus60M, "Minus60M", "-60 m"), step(&widget._minus5M, "Minus5M", "-5 m"),
                    step(&widget._minus1M, "Minus1M", "-1 m")) |
                    Spacing(Step),
                Row(step(&widget._plus1M, "Plus1M", "+1 m"), step(&widget._plus5M, "Plus5M", "+5 m"),
                    step(&widget._plus60M, "Plus60M", "+60 m")) |
                    Spacing(Step),
                Row(step(&widget._minus5S, "Minus5S", "-5 s"), step(&widget._plus5S, "Plus5S", "+5 s"),
                    step(&widget._reset, "ResetTime", "Reset")) |
                    Spacing(Step)) |
         Spacing(Step))
            .Build(object);
        object.Add<LinearLayout>(LayoutOptions{});
        return widget;
    });
}

void CheatTime::OnCreated()
{
    const auto bind = [this](Ref<quorvel::Button>& button, auto change) { button->OnClick.Add(*this, change); };
    bind(_plus1Day, [this] { changeDay(1); });
    bind(_minus1Day, [this] { changeDay(-1); });
    bind(_plus5Day, [this] { changeDay(5); });
    bind(_minus5Day, [this] { changeDay(-5); });
    bind(_plus5S, [this] { changeSec(5); });
    bind(_minus5S, [this] { changeSec(-5); });
    bind(_plus1M, [this] { changeMin(1); });
    bind(_minus1M, [this] { changeMin(-1); });
    bind(_plus5M, [this] { changeMin(5); });
    bind(_minus5M, [this] { changeMin(-5); });
    bind(_plus60M, [this] { changeMin(60); });
    bind(_minus60M, [this] { changeMin(-60); });
    bind(_reset, [this] { resetCheatTime(); });
    // Picks up a key that is already set; with an empty key it does nothing, and SetPrefKey loads
    // later.
    Load();
}

void CheatTime::OnUpdate()
{
    // Redrawn each frame, so the clock runs on and a step shows up without a redraw of its own.
    _timeText->SetText(NowStr());
}

void CheatTime::SetPrefKey(std::string key)
{
    // Steps are saved as they are made, so the offset under the old key is already stored when
    // Load replaces it.
    _prefKey = std::move(key);
    Load();
}

void CheatTime::Load()
{
    if (_prefKey.empty())
        return;
    // A stored text that is not a record counts as no offset.
    _cheatTimeData = FromJson<CheatTimeData>(Preferences::GetString(_prefKey, "{}")).ValueOr({});
}

void CheatTime::Save() const
{
    if (_cheatTimeData)
        Preferences::SetString(_prefKey, ToJson(*_cheatTimeData));
}

// The units are kept apart and never carried over: twelve steps of +5 minutes give deltaMins 60
// and leave deltaDay as it was. A negative n moves the clock back.
void CheatTime::changeDay(int n)
{
    if (!_cheatTimeData)
        return;
    _cheatTimeData->deltaDay += n;
    Save();
}

void CheatTime::changeMin(int n)
{
    if (!_cheatTimeData)
        return;
    _cheatTimeData->deltaMins += n;
    Save();
}

void CheatTime::changeSec(int n)
{
    if (!_cheatTimeData)
        return;
    _cheatTimeData->deltaSecs += n;
    Save();
}

void CheatTime::resetCheatTime()
{
    if (!_cheatTimeData)
        return;
    // A record of zeros, not an empty optional: without a record the widget would show "no pref
    // key" and ignore further steps.
    _cheatTimeData = CheatTimeData{};
    Save();
}

DateTime CheatTime::Now() const
{
    // Callers get a usable time even without a key, whereas NowStr then says that there is none.
    return _cheatTimeData ? _cheatTimeData->Now() : Time::Now();
}

std::string CheatTime::NowStr() const
{
    return _cheatTimeData ? _cheatTimeData->Now().ToString() : "no pref key";
}

} // namespace quorvel
