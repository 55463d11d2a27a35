#pragma once

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "utils/animation/TweenUtils.h"
#include "utils/collections/Wrapper.h"
#include "utils/files/FileUtils.h"
#include "utils/singletons/Singleton.h"
#include "utils/timeline/TimelineConfig.h"

#include <memory>
#include <string>

/// The base of a live-event manager that plays one timed event at a time from the shared timeline: its saved state,
/// the choice of the event to play, the wait for the event type's pictures, and the save when the app leaves.
namespace quorvel::CustomUtils::FeatureManagement {

using TimelineConfigV2::TimelineConfig;

/// The state of one played event: the DataId of its schedule entry, empty in a fresh record.
template <class TEventConfig, class TEventType>
struct FeaturePlayingData {
    std::string DataId;

    void Init(const TEventConfig& eventConfig) { DataId = eventConfig.DataId(); }
    bool IsContainsData() { return !DataId.empty(); }
    std::shared_ptr<TEventConfig> GetEvent(const TimelineConfig<TEventConfig, TEventType>& timelineConfig)
    {
        return timelineConfig.GetEventFromDataId(DataId);
    }

    BOOST_DESCRIBE_CLASS(FeaturePlayingData, (), (DataId), (), ())
};

/// The played entry and its type, saved as their texts ("EventConfig" and "EventType") so that an event goes on with
/// the values it began with, and rebuilt from those texts the first time they are asked for.
template <class TEventConfig, class TEventType>
struct PlayingEvent {
    Json EventConfig;
    Json EventType;
    NotStored<std::shared_ptr<TEventConfig>> entry;
    NotStored<std::shared_ptr<TEventType>> type;
    NotStored<bool> _isCheckSerialized;

    /// An empty entry and an empty type.
    static PlayingEvent Empty() { return Of(TEventConfig{}); }
    /// The entry itself and its applied type.
    static PlayingEvent Of(const TEventConfig& eventConfig)
    {
        PlayingEvent event;
        event.EventConfig = eventConfig.Write();
        event.EventType = eventConfig.EventType ? eventConfig.EventType->Write() : TEventType{}.Write();
        return event;
    }

    /// The entry and the type name the same type, rebuilt the first time this is asked.
    bool IsContainsData()
    {
        if (!_isCheckSerialized.Value) {
            _isCheckSerialized.Value = true;
            entry.Value = std::make_shared<TEventConfig>();
            type.Value = std::make_shared<TEventType>();
            if (EventConfig.AsObject() && EventType.AsObject()) {
                entry.Value->Read(EventConfig);
                type.Value->Read(EventType);
                if (SameType()) {
                    try {
                        type.Value->ApplySerializeDataToData();
                        entry.Value->ApplySerializeToData();
                        entry.Value->SetEventType(type.Value);
                    } catch (const std::exception&) {
                        entry.Value = std::make_shared<TEventConfig>();
                        type.Value = std::make_shared<TEventType>();
                    }
                }
            }
        }
        return SameType();
    }

    /// Two copies are the same when their texts are.
    bool operator==(const PlayingEvent& other) const
    {
        return EventConfig == other.EventConfig && EventType == other.EventType;
    }

    BOOST_DESCRIBE_CLASS(PlayingEvent, (), (EventConfig, EventType), (), ())

private:
    bool SameType() const { return !entry.Value->EventId.empty() && entry.Value->EventId == type.Value->EventId; }
};

/// Keeps a copy of the played entry, so that it goes on even when the schedule or the types change.
template <class TEventConfig, class TEventType>
struct FeaturePlayingData2 {
    std::string DataId;
    ::quorvel::CustomUtils::FeatureManagement::PlayingEvent<TEventConfig, TEventType> PlayingEvent =
        ::quorvel::CustomUtils::FeatureManagement::PlayingEvent<TEventConfig, TEventType>::Empty();

    void Init(const TEventConfig& eventConfig)
    {
        DataId = eventConfig.DataId();
        PlayingEvent = PlayingEvent.Of(eventConfig);
    }
    bool IsContainsData() { return PlayingEvent.IsContainsData() || !DataId.empty(); }
    std::shared_ptr<TEventConfig> GetEvent(const TimelineConfig<TEventConfig, TEventType>& timelineConfig)
    {
        if (PlayingEvent.IsContainsData())
            return PlayingEvent.entry.Value;
        auto found = timelineConfig.GetEventFromDataId(DataId);
        if (found)
            PlayingEvent = PlayingEvent.Of(*found);
        return found;
    }

    BOOST_DESCRIBE_CLASS(FeaturePlayingData2, (), (DataId, PlayingEvent), (), ())
};

/// The base of the saved state: the played event's state, a FeaturePlayingData or a FeaturePlayingData2. A feature
/// whose state holds more keeps its own record of the same shape, with "PlayingData" beside its fields.
template <class TPlayingData, class TEventConfig, class TEventType>
struct FeatureData {
    TPlayingData PlayingData;

    BOOST_DESCRIBE_CLASS(FeatureData, (), (PlayingData), (), ())
};

template <class TManager, class TEventConfig, class TEventType, class TData, class TPlayingData>
class FeatureManagement : public SingletonMono<TManager> {
public:
    using Timeline = TimelineConfig<TEventConfig, TEventType>;

    Timeline TimelineConfig;

    bool IsDataReady() const { return Data != nullptr; }
    TPlayingData& PlayingData() { return Data->PlayingData; }
    std::shared_ptr<TEventConfig> PlayingEvent() const { return playingEvent; }
    std::shared_ptr<TEventType> PlayingEventType() const { return playingEvent->EventType; }
    std::string PlayingEventTypeId() const { return playingEvent->EventTypeId(); }
    bool IsEventTypeReady() const { return playingEvent && playingEvent->IsEventTypeReady(); }
    bool IsEventReady() const { return IsEventTypeReady() && IsEventTypeAssetReady(*PlayingEventType()); }
    TimeSpan GetTimeUntilEventStart() const { return playingEvent->StartDate - Now(); }
    TimeSpan GetTimeUntilEventEnd() const { return playingEvent->EndDate - Now(); }
    bool IsCurrentEventEndTimePassed() const { return Now() >= playingEvent->EndDate; }
    bool IsAnyEventInTime(std::shared_ptr<TEventConfig>& inTimeEvent) const
    {
        return TimelineConfig.IsAnyEventInTime(Now(), inTimeEvent);
    }
    bool IsRefreshing() const { return _isRefreshing; }

    /// Chooses the event to play: the stored one while it is in time (or while the feature waits for it), else the
    /// one in time now; then waits for its type's pictures.
    void CheckTimelineEvent(bool /*useCacheAssetOnly*/ = false)
    {
        if (_isRefreshing)
            return Note("_isRefreshing, return");
        if (!Data)
            return;
        _isRefreshing = true;
        Note("_isRefreshing = true");
        checkBeforeRefreshSchedule();
        playingEvent = nullptr;
        if (Data->PlayingData.IsContainsData()) {
            if (auto stored = Data->PlayingData.GetEvent(TimelineConfig)) {
                playingEvent = stored;
                if (stored->IsInSchedule(Now(), true))
                    Note("Continuing last event " + stored->DataId());
                else if (!needWaitForOldEvent())
                    playingEvent = nullptr;
            }
        }
        if (!playingEvent) {
            std::shared_ptr<TEventConfig> entry;
            if (TimelineConfig.IsAnyEventInTime(Now(), entry)) {
                Data->PlayingData = TPlayingData{};
                Data->PlayingData.Init(*entry);
                playingEvent = entry;
                Note("Applying new event: " + entry->DataId());
            }
        }
        if (!playingEvent || !playingEvent->EventType)
            return checkTimelineContinue();
        if (CheckAssetCache(*playingEvent->EventType)) {
            checkTimelineContinue();
            DownloadAsset(*playingEvent->EventType);
            return;
        }
        std::shared_ptr<const Wrapper<bool>> done = DownloadAsset(*playingEvent->EventType);
        Note("DOWaitUntil");
        TweenUtils::DOWaitUntil(*this, std::move(done), [this] { checkTimelineContinue(); });
    }

    /// Marks the state changed; it is written when the app leaves.
    void SaveData() { setIsDataChanges(true); }
    void SetData(const std::string& dataJson)
    {
        Result<TData> read = FromJson<TData>(dataJson);
        SetData(read ? std::make_unique<TData>(*std::move(read)) : std::make_unique<TData>());
    }
    void SetData(std::unique_ptr<TData> data) { Data = std::move(data); }
    bool IsDataChanged() const { return _isDataChanged; }

protected:
    virtual DateTime Now() const = 0;
    virtual bool needWaitForOldEvent() = 0;
    /// The state file, relative to the data folder.
    virtual std::string localDataPath() const = 0;
    virtual void saveCloudData() = 0;
    virtual bool CheckAssetCache(const TEventType& eventType) = 0;
    /// The flag turns true once the attempt has ended, whether or not it succeeded.
    virtual std::shared_ptr<const Wrapper<bool>> DownloadAsset(const TEventType& eventType) = 0;
    virtual bool IsEventTypeAssetReady(const TEventType& eventType) const = 0;
    virtual std::string LogString(const std::string& input) const = 0;
    virtual void checkAfterRefreshSchedule() = 0;
    virtual void checkBeforeRefreshSchedule() = 0;
    virtual void setIsDataChanges(bool needSave) { _isDataChanged = needSave; }

    void OnStart() override { loadLocalData(); }
    void OnAppPause(bool paused) override { onApplicationCheckSaveData(paused); }
    void OnAppQuit() override { onApplicationCheckSaveData(true); }

    /// The state, written whole; false when the write failed.
    bool saveLocalData()
    {
        if (const Status written = FileUtils::SaveData(localDataPath(), *Data); !written) {
            Log::Error(LogString("The state could not be saved: " + written.Message()));
            return false;
        }
        return true;
    }
    void loadLocalData()
    {
        std::optional<std::string> text;
        if (FileUtils::ExistsTextAndNotNullOrEmpty(localDataPath(), text))
            SetData(*text);
        else
            SetData(std::make_unique<TData>());
    }

    std::unique_ptr<TData> Data;
    bool _isRefreshing = false;

private:
    void Note(const std::string& text) const { Log::Info(LogString(text)); }

    void checkTimelineContinue()
    {
        Note("DOWaitUntil.checkTimelineContinue");
        if (playingEvent && playingEvent->EventType)
            Note(playingEvent->EventTypeId() +
                 " IsAssetReady: " + (IsEventTypeAssetReady(*playingEvent->EventType) ? "True" : "False"));
        else
            Note("Not in schedule");
        _isRefreshing = false;
        Note("_isRefreshing = false");
        checkAfterRefreshSchedule();
    }

    /// Saves only what changed, and keeps the change marked when the write fails, for the next try.
    void onApplicationCheckSaveData(bool shouldSave)
    {
        if (!shouldSave || !_isDataChanged || !Data)
            return;
        if (!saveLocalData())
            return;
        setIsDataChanges(false);
        saveCloudData();
    }

    std::shared_ptr<TEventConfig> playingEvent;
    bool _isDataChanged = false;
};

} // namespace quorvel::CustomUtils::FeatureManagement
