#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "utils/dates/DateTimeUtils.h"
#include "utils/logging/LogUtils.h"
#include "utils/timeline/TimelineDates.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// The first form of the event timeline: events start at midnight of their date and run for a number of hours that
/// the schedule text gives per event type; the types come from a text of their own, each wrapped with its id.
namespace quorvel::CustomUtils::TimelineConfigV1 {

using TimelineConfigV2::ReadBool;
using TimelineConfigV2::ReadInt;
using TimelineConfigV2::ReadText;

/// The base of an event type that is its own text form; `TEventType` is the type itself.
template <class TEventType>
class EventType {
public:
    std::string EventTypeId;

    virtual ~EventType() = default;
    /// The type's text form: its "Content".
    virtual Json ToSeriObj() const { return Json(Json::Object{}); }
    /// Reads the type's fields from its text form.
    virtual void ToObj(const Json& content) {}
};

template <class TEventType>
class EventConfig {
public:
    std::shared_ptr<TEventType> EventType;
    std::string EventTypeId;
    DateTime StartDate;
    DateTime EndDate;

    virtual ~EventConfig() = default;

    bool IsEventTypeReady() const { return EventType != nullptr; }
    /// The type id, then the start and end dates as yyMMdd.
    std::string EventId() const
    {
        return EventTypeId + "_" + DateTimeUtils::yymmdd(StartDate, "") + "_" + DateTimeUtils::yymmdd(EndDate, "");
    }
    bool IsInSchedule(DateTime now, double moveStartHour, double moveEndHour) const
    {
        const DateTime a = StartDate.AddHours(moveStartHour);
        const DateTime b = EndDate.AddHours(moveEndHour);
        return now >= std::min(a, b) && now < std::max(a, b);
    }
    TimeSpan GetTimeLeft(DateTime now) const { return now < EndDate ? EndDate - now : TimeSpan{}; }
    int TotalNDays() const { return (EndDate - StartDate).Days(); }
    int CalculateNDaysPassed(DateTime now) const { return (now - StartDate).Days(); }
    /// 0 for an event shorter than a day.
    float CalculatePercentNDaysPassed(DateTime now) const
    {
        const int total = TotalNDays();
        return total == 0 ? 0.0f : float(CalculateNDaysPassed(now)) / float(total);
    }
    int GetDuration() const { return int((EndDate - StartDate).TotalHours()); }

    /// Throws std::invalid_argument when the "Date" is no date.
    EventConfig& FromSeriObj(const Json& seriObj, int duration)
    {
        const std::string date = ReadText(seriObj, "Date");
        try {
            return From(ReadText(seriObj, "Event"), DateTimeUtils::From_yyyymmdd(date), duration);
        } catch (const std::exception&) {
            throw std::invalid_argument("\"" + date + "\" is no date");
        }
    }
    EventConfig& From(std::string eventTypeId, DateTime startDate, int duration)
    {
        EventTypeId = std::move(eventTypeId);
        StartDate = startDate.Date();
        EndDate = StartDate.AddHours(duration);
        return *this;
    }
    Json ToSeriObj() const
    {
        return Json(Json::Object{{"Date", DateTimeUtils::yyyymmdd(StartDate, "/")}, {"Event", EventTypeId}});
    }
    void SetEventType(std::shared_ptr<TEventType> eventType) { EventType = std::move(eventType); }
};

template <class TEventType>
class EventTypesConfig {
public:
    OrderedMap<std::string, std::shared_ptr<TEventType>> EventTypes;

    bool ContainsKey(const std::string& id) const { return EventTypes.contains(id); }
    std::shared_ptr<TEventType> operator[](const std::string& id) const
    {
        const auto found = EventTypes.find(id);
        return found == EventTypes.end() ? nullptr : found->second;
    }
    bool IsEventTypesReady() const { return !EventTypes.empty(); }

    /// The table is rebuilt from "Events"; a later element replaces an earlier one of the same id. Throws
    /// std::invalid_argument for a text that does not read.
    EventTypesConfig& FromJson(const std::string& json)
    {
        const Result<Json> read = Json::Parse(json);
        if (!read)
            throw std::invalid_argument("The event types do not read: " + read.Message());
        EventTypes.clear();
        if (const Json::Array* events = (*read)["Events"].AsArray()) {
            for (const Json& element : *events) {
                auto eventType = std::make_shared<TEventType>();
                eventType->ToObj(element["Content"]);
                eventType->EventTypeId = ReadText(element, "Event");
                EventTypes[eventType->EventTypeId] = std::move(eventType);
            }
        }
        return *this;
    }
    std::string ToJson() const
    {
        Json::Array events;
        for (const auto& [id, eventType] : EventTypes)
            events.emplace_back(Json::Object{{"Event", id}, {"Content", eventType->ToSeriObj()}});
        return Json(Json::Object{{"Events", Json(std::move(events))}}).Dump();
    }
};

template <class TEventConfig, class TEventType>
class TimelineConfig {
public:
    using Entry = std::shared_ptr<TEventConfig>;

    /// Stored and written back; no operation consults it.
    bool Enable = false;
    OrderedMap<std::string, int> Durations;
    std::vector<Entry> Schedules;
    EventTypesConfig<TEventType> EventTypes;

    virtual ~TimelineConfig() = default;

    /// The first entry with a type that is in schedule with those shifts.
    Entry GetEventInTime(DateTime now, double moveStartHour = 0, double moveEndHour = 0) const
    {
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady() && entry->IsInSchedule(now, moveStartHour, moveEndHour))
                return entry;
        }
        return nullptr;
    }
    Entry GetEventFromId(const std::string& id) const
    {
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady() && entry->EventId() == id)
                return entry;
        }
        return nullptr;
    }
    /// The hours of that type, else those of "default", else 0.
    int GetDuration(const std::string& eventTypeId) const
    {
        if (const auto found = Durations.find(eventTypeId); found != Durations.end())
            return found->second;
        if (const auto found = Durations.find(std::string("default")); found != Durations.end())
            return found->second;
        return 0;
    }
    std::shared_ptr<TEventType> GetEventTypeById(const std::string& eventTypeId) const
    {
        return EventTypes[eventTypeId];
    }
    std::vector<std::shared_ptr<TEventType>> GetEventTypes() const
    {
        std::vector<std::shared_ptr<TEventType>> types;
        for (const auto& [id, eventType] : EventTypes.EventTypes)
            types.push_back(eventType);
        return types;
    }
    const std::vector<Entry>& GetEvents() const { return Schedules; }
    std::vector<Entry> GetEventsWithEventType() const
    {
        std::vector<Entry> typed;
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady())
                typed.push_back(entry);
        }
        return typed;
    }
    bool IsEventTypesReady() const { return EventTypes.IsEventTypesReady(); }

    /// Throws std::invalid_argument for a text or a date that does not read; the new type table may then stand beside
    /// the old schedule.
    void FromJson(const std::string& scheduleJson, const std::string& eventTypesJson)
    {
        EventTypesConfig<TEventType> types;
        types.FromJson(eventTypesJson);
        EventTypes = std::move(types);
        const Result<Json> schedule = Json::Parse(scheduleJson);
        if (!schedule)
            throw std::invalid_argument("The schedule does not read: " + schedule.Message());
        FromSeriObj(*schedule);
        applyEventTypes();
    }

    virtual void FromSeriObj(const Json& seriObj)
    {
        OrderedMap<std::string, int> durations;
        if (const Json::Array* list = seriObj["Durations"].AsArray()) {
            for (const Json& element : *list) {
                if (!element["Event"].AsText()) {
                    LogUtils::LogError("ToDictionary: a key is null.");
                    LogUtils::LogError("ToDictionary: item: " + element.Dump());
                    continue;
                }
                durations[*element["Event"].AsText()] = ReadInt(element, "Duration");
            }
        }
        std::vector<Entry> schedules;
        Durations = std::move(durations);
        if (const Json::Array* list = seriObj["Schedules"].AsArray()) {
            for (const Json& element : *list) {
                auto entry = std::make_shared<TEventConfig>();
                entry->FromSeriObj(element, GetDuration(ReadText(element, "Event")));
                schedules.push_back(std::move(entry));
            }
        }
        Enable = ReadBool(seriObj, "Enable");
        Schedules = std::move(schedules);
    }

    void ToJson(std::string& scheduleJson, std::string& eventTypesJson) const
    {
        Json::Object seriObj;
        toSeriObj(seriObj);
        scheduleJson = Json(std::move(seriObj)).Dump();
        eventTypesJson = EventTypes.ToJson();
    }

    void ManualSetEnable(bool isEnable) { Enable = isEnable; }
    void ManualSetDurations(OrderedMap<std::string, int> durations) { Durations = std::move(durations); }
    void ManualSetEventTypes(EventTypesConfig<TEventType> eventTypes) { EventTypes = std::move(eventTypes); }
    void ManualSetNewSchedules(std::vector<Entry> eventConfigs)
    {
        Schedules = std::move(eventConfigs);
        applyEventTypes();
    }
    void ForceEventToday(const std::string& eventTypeId, DateTime startDate, int duration)
    {
        auto entry = std::make_shared<TEventConfig>();
        entry->From(eventTypeId, startDate, duration);
        Schedules = {entry};
        applyEventTypes();
    }

    std::string SchedulesString() const
    {
        std::string text;
        for (const Entry& entry : Schedules)
            text += (text.empty() ? "" : "\n") + entry->EventId();
        return text;
    }
    std::string DebugTimeline() const
    {
        const auto line = [](const TEventConfig& entry) {
            return entry.EventId() + " - " +
                   (entry.IsEventTypeReady() ? "(" + DateTimeUtils::MergeFormat(entry.StartDate, {entry.EndDate}) +
                                                   ") - " + entry.EventTypeId
                                             : std::string("config not ready")) +
                   "\n";
        };
        std::string text = "Timeline:\nEvents with config ready: ";
        for (const Entry& entry : Schedules) {
            if (entry->IsEventTypeReady())
                text += line(*entry);
        }
        text += "\n\nAll events:\n";
        for (const Entry& entry : Schedules)
            text += line(*entry);
        text += "\n\nConfigs:\n";
        for (const auto& [id, eventType] : EventTypes.EventTypes)
            text += id + ":\n" + eventType->ToSeriObj().Dump() + "\n";
        return text;
    }

protected:
    virtual void toSeriObj(Json::Object& seriObj) const
    {
        Json::Array durations;
        for (const auto& [id, hours] : Durations)
            durations.emplace_back(Json::Object{{"Event", id}, {"Duration", hours}});
        Json::Array schedules;
        for (const Entry& entry : Schedules)
            schedules.push_back(entry->ToSeriObj());
        seriObj = {
            {"Enable", Enable}, {"Durations", Json(std::move(durations))}, {"Schedules", Json(std::move(schedules))}};
    }

private:
    void applyEventTypes()
    {
        if (!EventTypes.IsEventTypesReady())
            return;
        for (const Entry& entry : Schedules) {
            if (auto eventType = EventTypes[entry->EventTypeId])
                entry->SetEventType(std::move(eventType));
        }
    }
};

} // namespace quorvel::CustomUtils::TimelineConfigV1
