#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace quorvel {

class Button;
class TextLabel;

/// An offset from the device's clock, kept in the preferences as JSON.
struct CheatTimeData {
    int deltaDay = 0;
    int deltaMins = 0;
    int deltaSecs = 0;

    /// The device's local time plus the days, then the minutes, then the seconds.
    DateTime Now() const;
    bool operator==(const CheatTimeData&) const = default;
};
QUORVEL_RECORD(CheatTimeData, deltaDay, deltaMins, deltaSecs)

/// Buttons that move a shifted clock by steps, and the time it shows. Every step is stored at once under the owner's
/// key, so it outlives the session and is shared by every widget with that key. Without a key it has no record: it
/// shows "no pref key" and its steps do nothing.
class CheatTime : public Component {
public:
    Ref<TextLabel> _timeText;
    Ref<Button> _plus1Day, _minus1Day, _plus5Day, _minus5Day, _plus5S, _minus5S, _plus1M, _minus1M, _plus5M, _minus5M,
        _plus60M, _minus60M, _reset;
    std::optional<CheatTimeData> _cheatTimeData;
    std::string _prefKey;

    /// The widget, its buttons wired, as a child of `parent`.
    static CheatTime& Make(SceneObject& parent);

    void SetPrefKey(std::string key);
    void changeDay(int n);
    void changeMin(int n);
    void changeSec(int n);
    void resetCheatTime();
    DateTime Now() const;
    std::string NowStr() const;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void Load();
    void Save() const;
};

} // namespace quorvel
