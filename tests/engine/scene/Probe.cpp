#include "engine/scene/Probe.h"

#include <regex>

namespace quorvel {

// Apart from the tests, which then compile without the regular expressions.
bool IsWholeLife(const Journal& journal, const std::string& name)
{
    static const std::regex rule(
        "(created (pause |resume )*(enabled (start |update |pause |resume )*disabled (pause |resume )*)*destroyed )?");
    std::string life;
    for (const std::string& entry : journal) {
        if (entry.starts_with(name + "."))
            life += entry.substr(name.size() + 1) + " ";
    }
    return std::regex_match(life, rule) && life.find("start") == life.rfind("start") &&
           life.find("start") <= life.find("update");
}

} // namespace quorvel
