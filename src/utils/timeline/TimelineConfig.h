#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "utils/dates/MergedDates.h"
#include "utils/logging/LogUtils.h"
#include "utils/timeline/TimelineDates.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// The shared schedule of the timed events: dated entries, each naming an event type that says how long it runs, how
/// long it is announced before, when in the day it starts and where its pictures are. The timeline never reads a clock:
/// every question takes its `now` from the caller.
namespace quorvel::CustomUtils::TimelineConfigV2 {

/// An event type as the picture downloads and the debug panels see it.
class IEventType {
public:
    virtual ~IEventType() = default;
    virtual std::string EventTypeId() const = 0;
    virtual std::string GetAssetFolder() const = 0;
    virtual std::string GetAssetVersion() const = 0;
    virtual int GetDuration() const = 0;
    virtual std::string GetStartTime() const = 0;
};

class ITimelineConfig {
public:
    virtual ~ITimelineConfig() = default;
    virtual std::vector<const IEventType*> GetIEventTypes() const = 0;
};

/// The base of a feature's event type; `TEventType` is the feature's type itself.
template <class TEventType>
class EventType : public IEventType {
public:
    std::string EventId;
    bool Enable = false;
    int Duration = 0;
    int NotifyDuration = 0;
    std::string StartTime;
    std::string AssetFolder;
    std::string AssetVersion;

    std::string EventTypeId() const override { return EventId; }
    std::string GetAssetFolder() const override { return AssetFolder; }
    std::string GetAssetVersion() const override { return AssetVersion; }
    int GetDuration() const override { return Duration; }
    std::string GetStartTime() const override { return StartTime; }

    /// Run on every type once its text has been read, to turn its texts into typed data.
    virtual void ApplySerializeDataToData() {}

    /// Fills what this type leaves out from the text's "default" entry. An entry cannot switch itself off while the
    /// default says true.
    void ApplySerializeDataFromDefaultConfig(const TEventType& defaultConfig)
    {
        Enable = Enable || defaultConfig.Enable;
        if (Duration == 0)
            Duration = defaultConfig.Duration;
        if (NotifyDuration == 0)
            NotifyDuration = defaultConfig.NotifyDuration;
        if (StartTime.empty())
            StartTime = defaultConfig.StartTime;
        if (AssetFolder.empty())
            AssetFolder = defaultConfig.AssetFolder;
        if (AssetVersion.empty())
            AssetVersion = defaultConfig.AssetVersion;
        applySerializeDataFromDefaultConfig(defaultConfig);
    }

    /// The type from one object of "Configs": the shared fields, then the feature's own.
    void Read(const Json& object)
    {
        EventId = ReadText(object, "EventId");
        Enable = ReadBool(object, "Enable");
        Duration = ReadInt(object, "Duration");
        NotifyDuration = ReadInt(object, "NotifyDuration");
        StartTime = ReadText(object, "StartTime");
        AssetFolder = ReadText(object, "AssetFolder");
        AssetVersion = ReadText(object, "AssetVersion");
        readOwn(object);
    }

    Json Write() const
    {
        Json::Object object{{"EventId", EventId},          {"Enable", Enable},
                            {"Duration", Duration},        {"NotifyDuration", NotifyDuration},
                            {"StartTime", StartTime},      {"AssetFolder", AssetFolder},
                            {"AssetVersion", AssetVersion}};
        writeOwn(object);
        return Json(std::move(object));
    }

protected:
    virtual void applySerializeDataFromDefaultConfig(const TEventType& defaultConfig) = 0;
    /// The feature's own fields, after the shared ones.
    virtual void readOwn(const Json&) {}
    virtual void writeOwn(Json::Object&) const {}
};

/// One entry of the schedule.
template <class TEventType>
class EventConfig : public IEventType {
public:
    std::string Date;
    std::string EventId;
    /// The applied type; none while the timeline has no type of that id.
    std::shared_ptr<TEventType> EventType;
    DateTime StartDate;
    DateTime EndDate;

    virtual ~EventConfig() = default;

    std::string EventTypeId() const override { return EventId; }
    std::string GetAssetFolder() const override { return Type().GetAssetFolder(); }
    std::string GetAssetVersion() const override { return Type().GetAssetVersion(); }
    int GetDuration() const override { return Type().GetDuration(); }
    std::string GetStartTime() const override { return Type().GetStartTime(); }

    bool IsEventTypeReady() const { return EventType && EventType->Enable; }

    std::string DataId() const { return EventId + "_" + DateId(StartDate); }
    std::string GenerateIDTracking() const { return EventId + "_" + DateId(StartDate.Date()); }

    /// The start keeps its day and takes the type's time of day; the end is the type's hours later.
    void SetEventType(std::shared_ptr<TEventType> eventType)
    {
        EventType = std::move(eventType);
        StartDate = StartDate.Date() + ReadStartTime(EventType->StartTime);
        EndDate = StartDate.AddHours(EventType->Duration);
    }

    /// Both dates become the one in `Date`; throws std::invalid_argument when it is no date.
    void ApplySerializeToData()
    {
        const std::optional<DateTime> date = ReadDate(Date);
        if (!date)
            throw std::invalid_argument("\"" + Date + "\" is no date");
        StartDate = *date;
        EndDate = *date;
    }

    void ApplyDataToSerialize() { Date = WriteDate(StartDate); }

    bool IsInSchedule(DateTime now, bool includeNotifyHours) const
    {
        const DateTime start = includeNotifyHours ? StartDate.AddHours(-Type().NotifyDuration) : StartDate;
        return Between(now, start, EndDate);
    }
    bool IsInNotify(DateTime now) const { return Between(now, StartDate.AddHours(-Type().NotifyDuration), StartDate); }
    bool IsEnded(DateTime now) const { return now > EndDate; }
    TimeSpan GetTimeLeft(DateTime now) const { return now < EndDate ? EndDate - now : TimeSpan{}; }
    TimeSpan GetTimeUntilStartTime(DateTime now) const { return StartDate - now; }
    int TotalNDays() const { return (EndDate - StartDate).Days(); }
    int CalculateNDaysPassed(DateTime now) const { return (now - StartDate).Days(); }
    /// 0 for an event shorter than a day.
    float CalculatePercentNDaysPassed(DateTime now) const
    {
        const int total = TotalNDays();
        return total == 0 ? 0.0f : float(CalculateNDaysPassed(now)) / float(total);
    }

    void Read(const Json& object)
    {
        Date = ReadText(object, "Date");
        EventId = ReadText(object, "EventId");
        readOwn(object);
    }

    Json Write() const
    {
        Json::Object object{{"Date", Date}, {"EventId", EventId}};
        writeOwn(object);
        return Json(std::move(object));
    }

protected:
    virtual void readOwn(const Json&) {}
    virtual void writeOwn(Json::Object&) const {}

private:
    const TEventType& Type() const
    {
        if (!EventType)
            throw std::logic_error("The event " + EventId + " has no type");
        return *EventType;
    }

    static bool Between(DateTime now, DateTime a, DateTime b)
    {
        const DateTime from = std::min(a, b);
        const DateTime to = std::max(a, b);
        return now >= from && now < to;
    }
};

template <class TEventType>
class EventTypesConfig {
public:
    /// In the order each id was first added.
    OrderedMap<std::string, std::shared_ptr<TEventType>> EventTypes;

    bool ContainsKey(const std::string& eventTypeId) const { return EventTypes.contains(eventTypeId); }
    bool IsEventTypesReady() const { return !EventTypes.empty(); }

    std::shared_ptr<TEventType> operator[](const std::string& eventTypeId) const
    {
        const auto found = EventTypes.find(eventTypeId);
        return found == EventTypes.end() ? nullptr : found->second;
    }
    void Set(const std::string& eventTypeId, std::shared_ptr<TEventType> eventType)
    {
        EventTypes[eventTypeId] = std::move(eventType);
    }

    /// Merges the texts in order: a later text's type replaces an earlier one of the same id. Each text's "default"
    /// entry fills the gaps of that text's other entries only. A text that does not read, or one of whose types throws
    /// while it is derived, brings nothing.
    EventTypesConfig& FromJson(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts) {
            const Result<Json> json = Json::Parse(text);
            if (!json || !(*json)["Configs"].AsArray())
                continue;
            OrderedMap<std::string, std::shared_ptr<TEventType>> read;
            for (const Json& object : *(*json)["Configs"].AsArray()) {
                if (!object.AsObject())
                    continue;
                auto eventType = std::make_shared<TEventType>();
                eventType->Read(object);
                if (!object["EventId"].AsText()) {
                    LogUtils::LogError("ToDictionary: a key is null.");
                    LogUtils::LogError("ToDictionary: item: " + object.Dump());
                    continue;
                }
                read[eventType->EventId] = std::move(eventType);
            }
            std::shared_ptr<TEventType> defaultConfig;
            if (const auto found = read.find("default"); found != read.end()) {
                defaultConfig = found->second;
                OrderedMap<std::string, std::shared_ptr<TEventType>> rest;
                for (auto& [id, eventType] : read) {
                    if (id != "default")
                        rest[id] = eventType;
                }
                read = std::move(rest);
            }
            try {
                for (auto& [id, eventType] : read) {
                    if (defaultConfig)
                        eventType->ApplySerializeDataFromDefaultConfig(*defaultConfig);
                    eventType->ApplySerializeDataToData();
                }
            } catch (const std::exception& error) {
                // A type that cannot be derived spoils its own text only; the other texts still load.
                LogUtils::LogError(std::string("EventTypesConfig: a text brings no types: ") + error.what());
                continue;
            }
            for (auto& [id, eventType] : read)
                EventTypes[id] = eventType;
        }
        return *this;
    }

    std::string ToJson() const
    {
        Json::Array configs;
        for (const auto& [id, eventType] : EventTypes)
            configs.push_back(eventType->Write());
        return Json(Json::Object{{"Configs", Json(std::move(configs))}}).Dump();
    }
};

/// The timeline of one feature: the shared schedule, of which only the entries naming the feature's own types count.
template <class TEventConfig, class TEventType>
class TimelineConfig : public ITimelineConfig {
public:
    using Entry = std::shared_ptr<TEventConfig>;

    std::vector<Entry> Schedules;
    EventTypesConfig<TEventType> EventTypes;

    /// Reads the types, then the schedule, then applies the types. An entry whose date does not read is logged and
    /// left out; a schedule text that does not read leaves the previous schedule. True when the schedule text read.
    bool FromJson(const std::string& scheduleJson, const std::vector<std::string>& eventTypesJsons)
    {
        EventTypes.FromJson(eventTypesJsons);
        const bool read = ReadSchedule(scheduleJson);
        autoApplyEventTypeToEvents();
        return read;
    }

    void ToJson(std::string& scheduleJson, std::string& eventTypesJson) const
    {
        Json::Array entries;
        for (const Entry& entry : Schedules)
            entries.push_back(entry->Write());
        scheduleJson = Json(Json::Object{{"Schedules", Json(std::move(entries))}}).Dump();
        eventTypesJson = EventTypes.ToJson();
    }

    /// The first ready entry running or announced at `now`.
    Entry GetEventInTime(DateTime now) const
    {
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady() && entry->IsInSchedule(now, true))
                return entry;
        }
        return nullptr;
    }
    std::vector<Entry> GetEventsInTime(DateTime now) const
    {
        std::vector<Entry> found;
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady() && entry->IsInSchedule(now, true))
                found.push_back(entry);
        }
        return found;
    }
    bool IsAnyEventInTime(DateTime now) const { return GetEventInTime(now) != nullptr; }
    bool IsAnyEventInTime(DateTime now, Entry& inTimeEvent) const
    {
        inTimeEvent = GetEventInTime(now);
        return inTimeEvent != nullptr;
    }

    Entry GetEventFromDataId(const std::string& dataId) const
    {
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady() && entry->DataId() == dataId)
                return entry;
        }
        return nullptr;
    }

    /// Throws std::out_of_range for an id that the table lacks.
    std::shared_ptr<TEventType> GetEventTypeById(const std::string& eventTypeId) const
    {
        if (auto eventType = EventTypes[eventTypeId])
            return eventType;
        throw std::out_of_range("GetEventTypeById but eventTypeId: " + eventTypeId + " is not exists");
    }

    bool IsStartDateOfAnyEvent(DateTime startDate) const
    {
        Entry entry;
        return IsStartDateOfAnyEvent(startDate, entry);
    }
    bool IsStartDateOfAnyEvent(DateTime startDate, Entry& theEvent) const
    {
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady() && entry->StartDate.Date() == startDate.Date()) {
                theEvent = entry;
                return true;
            }
        }
        theEvent = nullptr;
        return false;
    }

    const std::vector<Entry>& GetEvents() const { return Schedules; }
    std::vector<Entry> GetEventsWithEventTypeReady() const
    {
        std::vector<Entry> ready;
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady())
                ready.push_back(entry);
        }
        return ready;
    }
    const OrderedMap<std::string, std::shared_ptr<TEventType>>& GetEventTypes() const { return EventTypes.EventTypes; }
    std::vector<const IEventType*> GetIEventTypes() const override
    {
        std::vector<const IEventType*> types;
        for (const auto& [id, eventType] : EventTypes.EventTypes)
            types.push_back(eventType.get());
        return types;
    }
    bool IsEventTypesReady() const { return EventTypes.IsEventTypesReady(); }

    void ManualSetNewSchedules(std::vector<Entry> eventConfigs)
    {
        Schedules = std::move(eventConfigs);
        autoApplyEventTypeToEvents();
    }

    /// The schedule becomes one entry of that type starting at `startDate`; an unknown type changes nothing.
    void AddEventToday(const std::string& eventTypeId, DateTime startDate)
    {
        const std::shared_ptr<TEventType> eventType = EventTypes[eventTypeId];
        if (!eventType)
            return;
        auto entry = std::make_shared<TEventConfig>();
        entry->EventId = eventTypeId;
        entry->StartDate = startDate;
        entry->ApplyDataToSerialize();
        entry->SetEventType(eventType);
        Schedules = {entry};
    }

    std::string SchedulesString() const
    {
        std::string text = "Timeline:\nEvents with config ready:\n";
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady())
                text += entry->DataId() + " - (" + Dates(*entry) + ") - " + entry->EventId + "\n";
        }
        text += "\n\nAll events:\n";
        for (const Entry& entry : Schedules) {
            text += entry->DataId() + " - " +
                    (entry->IsEventTypeReady() ? "(" + Dates(*entry) + ") - " + entry->EventId : "no config") + "\n";
        }
        return text;
    }

    std::string DebugTimeline() const
    {
        std::string text = SchedulesString() + "\n\nConfigs:\n";
        for (const auto& [id, eventType] : EventTypes.EventTypes)
            text += id + ":\n" + eventType->Write().Dump() + "\n";
        return text;
    }

    /// The same, cut into texts of under 8000 characters where the types allow.
    std::vector<std::string> DebugTimelines() const
    {
        std::vector<std::string> texts;
        std::string current = SchedulesString() + "\n\nConfigs:\n";
        for (const auto& [id, eventType] : EventTypes.EventTypes) {
            const std::string piece = "\n" + id + ":" + "\n" + eventType->Write().Dump();
            if (current.size() + piece.size() >= 8000) {
                texts.push_back(std::move(current));
                current.clear();
            }
            current += piece;
        }
        texts.push_back(std::move(current));
        return texts;
    }

private:
    bool ReadSchedule(const std::string& scheduleJson)
    {
        const Result<Json> json = Json::Parse(scheduleJson);
        if (!json || !(*json)["Schedules"].AsArray())
            return false;
        std::vector<Entry> read;
        for (const Json& object : *(*json)["Schedules"].AsArray()) {
            auto entry = std::make_shared<TEventConfig>();
            entry->Read(object);
            try {
                entry->ApplySerializeToData();
            } catch (const std::invalid_argument&) {
                // A text with one date that does not read is refused whole: the schedule there was stays.
                return false;
            }
            read.push_back(std::move(entry));
        }
        Schedules = std::move(read);
        return true;
    }

    void autoApplyEventTypeToEvents()
    {
        for (const Entry& entry : Schedules) {
            if (auto eventType = EventTypes[entry->EventId])
                entry->SetEventType(std::move(eventType));
        }
    }

    static std::string Dates(const TEventConfig& entry)
    {
        return DateTimeUtils::MergeFormat(entry.StartDate, {entry.EndDate});
    }
};

} // namespace quorvel::CustomUtils::TimelineConfigV2
