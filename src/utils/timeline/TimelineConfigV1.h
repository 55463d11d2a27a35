#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Record.h"
#include "utils/dates/DateTimeUtils.h"
#include "utils/logging/LogUtils.h"
#include "utils/timeline/TimelineDates.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// The first form of the event timeline: events start at midnight of their date and run for a number of hours that
/// the schedule text gives per event type; the types come from a text of their own, each wrapped with its id.
namespace quorvel::CustomUtils::TimelineConfigV1 {

using TimelineConfigV2::ReadText;

/// The schedule's text records.
struct EventConfig_SeriClass {
    std::string Date;
    std::string Event;
};
QUORVEL_RECORD(EventConfig_SeriClass, Date, Event)

struct DurationConfig_SeriClass {
    /// Nothing when the text has no "Event"; such an entry is left out.
    std::optional<std::string> Event;
    int Duration = 0;
};
QUORVEL_RECORD(DurationConfig_SeriClass, Event, Duration)

struct TimelineConfig_SeriClass {
    bool Enable = false;
    std::vector<DurationConfig_SeriClass> Durations;
    std::vector<EventConfig_SeriClass> Schedules;
};
QUORVEL_RECORD(TimelineConfig_SeriClass, Enable, Durations, Schedules)

/// An event type with its id and its text form `TClass_SeriClass`.
template <class TClass, class TClass_SeriClass>
class IEventTypeObj {
public:
    virtual ~IEventTypeObj() = default;
    virtual std::string EventTypeId() const = 0;
    virtual void EventTypeId(std::string eventTypeId) = 0;
    virtual TClass_SeriClass ToSeriObj() const = 0;
};

/// The text form of an event type, which builds the type.
template <class TClass, class TClass_SeriClass>
class IEventTypeSeri {
public:
    virtual ~IEventTypeSeri() = default;
    virtual TClass ToObj() const = 0;
};

template <class TClass, class TClass_SeriClass>
class EventTypeObj : public IEventTypeObj<TClass, TClass_SeriClass> {
public:
    std::string EventTypeId() const override { return _eventTypeId; }
    void EventTypeId(std::string eventTypeId) override { _eventTypeId = std::move(eventTypeId); }

private:
    std::string _eventTypeId;
};

/// A type that is its own text form. Its "Content" is what WriteContent gives and ReadContent takes; the base has
/// no fields of its own there.
template <class TEventType>
class EventType : public EventTypeObj<TEventType, TEventType>, public IEventTypeSeri<TEventType, TEventType> {
public:
    TEventType ToSeriObj() const override { return static_cast<const TEventType&>(*this); }
    TEventType ToObj() const override { return static_cast<const TEventType&>(*this); }

    virtual Json WriteContent() const { return Json(Json::Object{}); }
    virtual void ReadContent(const Json&) {}
};

/// A type's "Content": a record's fields, or what a type that is its own text form reads and writes.
template <class TSeri>
Json ContentToJson(const TSeri& seri)
{
    if constexpr (Record<TSeri>) {
        Result<Json> json = Json::Parse(quorvel::ToJson(seri));
        return json ? *std::move(json) : Json(Json::Object{});
    } else {
        return seri.WriteContent();
    }
}

/// Throws std::invalid_argument for content that does not read into the record.
template <class TSeri>
TSeri ContentFromJson(const Json& content)
{
    if constexpr (Record<TSeri>) {
        Result<TSeri> seri = FromJsonValue<TSeri>(content.IsNull() ? Json(Json::Object{}) : content);
        if (!seri)
            throw std::invalid_argument("An event type does not read: " + seri.Message());
        return *std::move(seri);
    } else {
        TSeri seri{};
        seri.ReadContent(content);
        return seri;
    }
}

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
    EventConfig& FromSeriObj(const EventConfig_SeriClass& seriObj, int duration)
    {
        try {
            return From(seriObj.Event, DateTimeUtils::From_yyyymmdd(seriObj.Date), duration);
        } catch (const std::exception&) {
            throw std::invalid_argument("\"" + seriObj.Date + "\" is no date");
        }
    }
    EventConfig& From(std::string eventTypeId, DateTime startDate, int duration)
    {
        EventTypeId = std::move(eventTypeId);
        StartDate = startDate.Date();
        EndDate = StartDate.AddHours(duration);
        return *this;
    }
    EventConfig_SeriClass ToSeriObj() const
    {
        return EventConfig_SeriClass{DateTimeUtils::yyyymmdd(StartDate, "/"), EventTypeId};
    }
    void SetEventType(std::shared_ptr<TEventType> eventType) { EventType = std::move(eventType); }
};

template <class TEventType, class TEventType_SeriClass = TEventType>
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

    /// The table is rebuilt from "Events": each type is built from its "Content" and takes the element's "Event" as
    /// its id; a later element replaces an earlier one of the same id. Throws std::invalid_argument for a text that
    /// does not read.
    EventTypesConfig& FromJson(const std::string& json)
    {
        const Result<Json> read = Json::Parse(json);
        if (!read)
            throw std::invalid_argument("The event types do not read: " + read.Message());
        OrderedMap<std::string, std::shared_ptr<TEventType>> table;
        if (const Json::Array* events = (*read)["Events"].AsArray()) {
            for (const Json& element : *events) {
                auto eventType =
                    std::make_shared<TEventType>(ContentFromJson<TEventType_SeriClass>(element["Content"]).ToObj());
                eventType->EventTypeId(ReadText(element, "Event"));
                table[eventType->EventTypeId()] = std::move(eventType);
            }
        }
        EventTypes = std::move(table);
        return *this;
    }
    std::string ToJson() const
    {
        Json::Array events;
        for (const auto& [id, eventType] : EventTypes)
            events.emplace_back(Json::Object{{"Event", id}, {"Content", ContentToJson(eventType->ToSeriObj())}});
        return Json(Json::Object{{"Events", Json(std::move(events))}}).Dump();
    }
};

template <class... TypeArguments>
class TimelineConfig;

/// The timeline with its schedule record `TTimelineConfig_SeriClass` and its types' text form
/// `TEventType_SeriClass`. The schedule record has at least "Enable", "Durations" and "Schedules".
template <class TEventConfig, class TTimelineConfig_SeriClass, class TEventType, class TEventType_SeriClass>
class TimelineConfig<TEventConfig, TTimelineConfig_SeriClass, TEventType, TEventType_SeriClass> {
public:
    using Entry = std::shared_ptr<TEventConfig>;

    /// Stored and written back; no operation consults it.
    bool Enable = false;
    OrderedMap<std::string, int> Durations;
    std::vector<Entry> Schedules;
    EventTypesConfig<TEventType, TEventType_SeriClass> EventTypes;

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
    const std::vector<Entry>& GetSchedules() const { return Schedules; }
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
        EventTypesConfig<TEventType, TEventType_SeriClass> types;
        types.FromJson(eventTypesJson);
        EventTypes = std::move(types);
        const Result<TTimelineConfig_SeriClass> schedule = quorvel::FromJson<TTimelineConfig_SeriClass>(scheduleJson);
        if (!schedule)
            throw std::invalid_argument("The schedule does not read: " + schedule.Message());
        FromSeriObj(*schedule);
        applyEventTypes();
    }

    virtual void FromSeriObj(const TTimelineConfig_SeriClass& seriObj)
    {
        OrderedMap<std::string, int> durations;
        for (const DurationConfig_SeriClass& element : seriObj.Durations) {
            if (!element.Event) {
                LogUtils::LogError("ToDictionary: a key is null.");
                LogUtils::LogError("ToDictionary: item: " + quorvel::ToJson(element));
                continue;
            }
            durations[*element.Event] = element.Duration;
        }
        std::vector<Entry> schedules;
        Durations = std::move(durations);
        for (const EventConfig_SeriClass& element : seriObj.Schedules) {
            auto entry = std::make_shared<TEventConfig>();
            entry->FromSeriObj(element, GetDuration(element.Event));
            schedules.push_back(std::move(entry));
        }
        Enable = seriObj.Enable;
        Schedules = std::move(schedules);
    }

    void ToJson(std::string& scheduleJson, std::string& eventTypesJson) const
    {
        TTimelineConfig_SeriClass seriObj{};
        toSeriObj(seriObj);
        scheduleJson = quorvel::ToJson(seriObj);
        eventTypesJson = EventTypes.ToJson();
    }

    void ManualSetEnable(bool isEnable) { Enable = isEnable; }
    void ManualSetDurations(OrderedMap<std::string, int> durations) { Durations = std::move(durations); }
    void ManualSetEventTypes(EventTypesConfig<TEventType, TEventType_SeriClass> eventTypes)
    {
        EventTypes = std::move(eventTypes);
    }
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
            text += id + ":\n" + ContentToJson(eventType->ToSeriObj()).Dump() + "\n";
        return text;
    }

protected:
    virtual void toSeriObj(TTimelineConfig_SeriClass& seriObj) const
    {
        seriObj.Enable = Enable;
        seriObj.Durations.clear();
        for (const auto& [id, hours] : Durations)
            seriObj.Durations.push_back(DurationConfig_SeriClass{id, hours});
        seriObj.Schedules.clear();
        for (const Entry& entry : Schedules)
            seriObj.Schedules.push_back(entry->ToSeriObj());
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

/// The plain schedule record, with types of a text form of their own.
template <class TEventConfig, class TEventType, class TEventType_SeriClass>
class TimelineConfig<TEventConfig, TEventType, TEventType_SeriClass>
    : public TimelineConfig<TEventConfig, TimelineConfig_SeriClass, TEventType, TEventType_SeriClass> {};

/// The plain schedule record, with types that are their own text form.
template <class TEventConfig, class TEventType>
class TimelineConfig<TEventConfig, TEventType>
    : public TimelineConfig<TEventConfig, TimelineConfig_SeriClass, TEventType, TEventType> {};

/// A schedule record of the feature's own, with types that are their own text form.
template <class TEventConfig, class TTimelineConfig_SeriClass, class TEventType>
class TimelineConfigCustom : public TimelineConfig<TEventConfig, TTimelineConfig_SeriClass, TEventType, TEventType> {};

} // namespace quorvel::CustomUtils::TimelineConfigV1
