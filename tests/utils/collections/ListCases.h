#pragma once

#include <string>
#include <vector>

// What the tests of the list helpers build their cases from.
namespace quorvel::CustomUtils::ListCases {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

inline bool IsEven(int number)
{
    return number % 2 == 0;
}

inline int Doubled(int number)
{
    return number * 2;
}

} // namespace quorvel::CustomUtils::ListCases
