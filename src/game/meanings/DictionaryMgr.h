#pragma once

#include "game/meanings/OnlineDictionary.h"
#include "utils/singletons/Singleton.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// The way to the meanings of words. It fetches those it has not seen in this run, and opens their screen.
class DictionaryMgr : public SingletonSingle<DictionaryMgr> {
public:
    struct WordEntry {
        /// In lower case.
        std::string Word;
        /// In the order of their numbers, which they begin with.
        std::vector<std::string> Meanings;
    };

    /// While words are being fetched the screen shows empty. With no network it shows a message instead.
    void OpenDictionaryUI(std::vector<std::string> words, bool isOnBoard, bool isBonusWord);
    /// The words found so far in the running level.
    void OpenDictionaryGamePlay();
    /// All the words of the level just won.
    void OpenDictionaryGameOver();

    /// Dummy itself for a word that has not been fetched.
    const WordEntry& GetEntry(std::string_view key) const;
    const WordEntry& Dummy() const { return dummy; }

    void ShowLoading();
    void HideLoading();

    static std::string ReplaceFirst(std::string text, std::string_view search, std::string_view replace);

private:
    struct Request {
        std::vector<std::string> words;
        bool isOnBoard;
        bool isBonusWord;
    };

    void OnRegistered() override;
    void OnFetchDictionaryFinish(const OnlineDictionary::Definitions& datas);

    Ref<OnlineDictionary> Online_dictionary;
    std::map<std::string, WordEntry> dictionary;
    const WordEntry dummy{"Dummy", {"It isn't a real one."}};
    /// What to show when a fetch ends.
    std::optional<Request> waiting;
    bool isShowLoading = false;
};

} // namespace quorvel
