/*
 * Decides by form alone whether a text is an email address. The text is decoded to code points and
 * cut at the first "@"; each side is then split at its dots, and the runs are tested for their
 * characters and lengths.
 */
#include "ui/screens/opinions/EmailAddress.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <locale>
#include <span>
#include <vector>

namespace quorvel {

namespace {

using Run = std::u32string_view;

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDomainCharacter(char32_t c)
{
    static const std::locale Unicode("C.UTF-8");
    return c == '_' || c == '-' || std::isalnum(static_cast<wchar_t>(c), Unicode);
}

bool IsLocalCharacter(char32_t c)
{
    return IsDomainCharacter(c) || Run(U"!#$%&'*+/=?^{|}~`").find(c) != Run::npos;
}

/// A test for runs that are made of such characters alone, and of such a length.
auto RunOf(bool (*isAllowed)(char32_t), std::size_t shortest = 1, std::size_t longest = Run::npos)
{
    return
        [=](Run run) { return run.size() >= shortest && run.size() <= longest && std::ranges::all_of(run, isAllowed); };
}

/// Empty runs are kept, so there is always one.
std::vector<Run> SplitAtDots(Run text)
{
    std::vector<Run> runs;
    for (auto dot = text.find('.'); dot != Run::npos; dot = text.find('.')) {
        runs.push_back(text.substr(0, dot));
        text.remove_prefix(dot + 1);
    }
    // "a..b" gives "a", "" and "b". RunOf refuses the empty run, and so leading, trailing and
    // doubled dots all fail.
    runs.push_back(text);
    return runs;
}

bool IsDomain(Run domain)
{
    const std::vector<Run> runs = SplitAtDots(domain);
    const auto leading = std::span(runs).first(runs.size() - 1);
    // In "mail.example.com" the last run, "com", must be 2 to 8 ASCII letters, and at least one
    // run must come before it, so "localhost" fails.
    const bool isNamed = !leading.empty() && std::ranges::all_of(leading, RunOf(IsDomainCharacter)) &&
                         RunOf(IsAsciiLetter, 2, 8)(runs.back());
    const bool isNumbered =
        leading.size() == 3 && std::ranges::all_of(leading, RunOf(IsDigit, 1, 3)) && RunOf(IsDigit, 1, 6)(runs.back());
    return isNamed || isNumbered;
}

} // namespace

bool IsValidEmail(std::string_view text)
{
    const std::u32string characters = DecodeUtf8(text);
    const Run address = characters;
    // A second "@" falls into the domain, where no run allows it.
    const auto at = address.find('@');
    return at != Run::npos && std::ranges::all_of(SplitAtDots(address.substr(0, at)), RunOf(IsLocalCharacter)) &&
           IsDomain(address.substr(at + 1));
}

} // namespace quorvel
