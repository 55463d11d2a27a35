#pragma once

#include "utils/singletons/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// The words that are never accepted, although the dictionary has them. Loaded when the component starts.
class WordOffensiveClass : public Singleton<WordOffensiveClass> {
public:
    /// The whole word, in either case.
    bool IsContainsWordOffensive(std::string_view word) const;

private:
    void OnStart() override;

    std::vector<std::string> listWord;
};

} // namespace quorvel
