/*
 * Looks words up in the realtime database, one read for each. Lookup starts Fetch as a routine;
 * Fetch waits for the cloud, then sends the reads, and TakeReply gathers the answers in one shared
 * LookupRecord until the last one triggers the callback. The list must hold a word, since without
 * a reply nothing calls back.
 */
#include "game/meanings/OnlineDictionary.h"

#include "engine/core/Log.h"
#include "game/ports/ServicesPort.h"
#include "platform/Platform.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

struct LookupRecord {
    std::size_t asked;
    OnlineDictionary::Callback callback;
    std::size_t done = 0;
    OnlineDictionary::Definitions result;
};

std::vector<std::string> ChildTexts(const Json& node)
{
    std::vector<std::string> texts;
    const auto add = [&](const Json& child) { texts.push_back(child.AsText() ? *child.AsText() : child.Dump()); };
    // The children may come as a list or under keys, and both give their values; a node of any
    // other kind gives no texts.
    if (const auto* items = node.AsArray())
        std::ranges::for_each(*items, add);
    if (const auto* members = node.AsObject())
        std::ranges::for_each(*members, add, &Json::Object::value_type::second);
    return texts;
}

void TakeReply(LookupRecord& lookup, const std::string& word, const Result<Json>& node)
{
    Log::Info("Fetched " + word);
    if (node)
        lookup.result[word] = ChildTexts(*node);
    else
        Log::Error(node.Message());

    // The count goes up inside this log call, failed reads included, so the line cannot be removed
    // without stopping the callback.
    Log::Info(fmt::format("Fetched {}done = {}", word, ++lookup.done));
    if (lookup.done == lookup.asked) {
        Log::Info("done all");
        lookup.callback(lookup.result);
    }
}

} // namespace

bool OnlineDictionary::Lookup(std::vector<std::string> words, Callback callback)
{
    StartRoutine(Fetch(std::move(words), std::move(callback)));
    return true;
}

Routine OnlineDictionary::Fetch(std::vector<std::string> words, Callback callback)
{
    co_await WaitUntil{[] { return Port<ServicesPort>().IsReadyCloud(); }};

    // The replies can come after this routine has ended, so each holds a share of the record and
    // its own copy of the word.
    const auto lookup = std::make_shared<LookupRecord>(LookupRecord{words.size(), std::move(callback)});
    for (const std::string& word : words) {
        Log::Info("Fetching " + word);
        Platform().database->ReadOnce(*this, "dict/" + word,
                                      [lookup, word](const Result<Json>& node) { TakeReply(*lookup, word, node); });
    }
}

void OnlineDictionary::DebugDisplayDefinition(const Definitions& definitions)
{
    for (const auto& [word, meanings] : definitions) {
        Log::Info(word);
        std::ranges::for_each(meanings, Log::Info);
    }
}

} // namespace quorvel
