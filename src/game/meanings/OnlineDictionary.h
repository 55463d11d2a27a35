#pragma once

#include "engine/data/OrderedMap.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

/// Reads what words mean from the realtime database.
class OnlineDictionary : public Component {
public:
    /// Each word's meanings as they came, in no order. A word whose read failed is left out.
    using Definitions = OrderedMap<std::string, std::vector<std::string>>;
    using Callback = std::function<void(const Definitions&)>;

    /// Calls back once, when every word has been answered for better or worse. It waits for the cloud to be ready.
    bool Lookup(std::vector<std::string> words, Callback callback);

    static void DebugDisplayDefinition(const Definitions& definitions);

private:
    Routine Fetch(std::vector<std::string> words, Callback callback);
};

} // namespace quorvel
