#pragma once

#include "utils/collections/ListAccess.h"
#include "utils/values/Attempt.h"

#include <functional>
#include <iterator>
#include <numeric>
#include <optional>

// Walks for a range-for. Those over a list go by index, so its elements may be removed on the way, and none may
// outlive its collection.

namespace quorvel::CustomUtils {

/// Makes a range of a class whose Step() gives the next element or nothing. The position lives in that class, so a
/// second loop goes on where the first one stopped.
template <class Walk, class T>
class OnePass {
public:
    struct Iterator {
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        OnePass* Range;

        // Like any iterator, it is dereferenced only before the end.
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
        T& operator*() const { return *Range->current; }
        Iterator& operator++() { return *this = Range->begin(); }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !Range->current; }
    };

    Iterator begin()
    {
        current.reset();
        if (auto next = static_cast<Walk&>(*this).Step())
            current.emplace(*std::move(next));
        return {this};
    }
    std::default_sentinel_t end() const { return {}; }

private:
    std::optional<T> current;
};

template <class List>
class ReverseIterable : public OnePass<ReverseIterable<List>, ListUtils::Item<List>> {
public:
    explicit ReverseIterable(const List& list) : list(list), i(ListUtils::Count(list)) {}

    auto Step() { return i > 0 ? std::optional(ListUtils::Get(list, --i)) : std::nullopt; }

private:
    const List& list;
    int i;
};

/// Takes any change of the list's size to have happened at or before the current element.
template <class List>
class RemovableIterable : public OnePass<RemovableIterable<List>, ListUtils::Item<List>> {
public:
    explicit RemovableIterable(const List& list) : list(list), size(ListUtils::Count(list)) {}

    auto Step()
    {
        const int count = ListUtils::Count(list);
        i += count - std::exchange(size, count) + 1;
        return i < count ? std::optional(ListUtils::Get(list, i)) : std::nullopt;
    }

private:
    const List& list;
    int size;
    int i = -1;
};

template <class Sequence, class Converter>
using Converted = std::decay_t<std::invoke_result_t<Converter&, std::ranges::range_reference_t<Sequence>>>;

/// Converts, as it goes, the elements that pass the first condition, and yields the results that pass the second.
template <class Sequence, class Converter, class InputCondition, class OutputCondition>
class ConvertingIterable : public OnePass<ConvertingIterable<Sequence, Converter, InputCondition, OutputCondition>,
                                          Converted<Sequence, Converter>> {
public:
    ConvertingIterable(Sequence& source, Converter converter, InputCondition inputCondition,
                       OutputCondition outputCondition)
        : next(std::ranges::begin(source)),
          last(std::ranges::end(source)),
          converter(std::move(converter)),
          inputCondition(std::move(inputCondition)),
          outputCondition(std::move(outputCondition))
    {}

    std::optional<Converted<Sequence, Converter>> Step()
    {
        std::optional<Converted<Sequence, Converter>> result;
        for (; next != last && !result; ++next) {
            if (inputCondition(*next) && !outputCondition(result.emplace(std::invoke(converter, *next))))
                result.reset();
        }
        return result;
    }

private:
    std::ranges::iterator_t<Sequence> next;
    std::ranges::sentinel_t<Sequence> last;
    Converter converter;
    InputCondition inputCondition;
    OutputCondition outputCondition;
};

class LoopIterable : public OnePass<LoopIterable, int> {
public:
    LoopIterable(int size, int iFrom) : size(size), next(iFrom) {}

    std::optional<int> Step() { return next < size ? std::optional(next++) : std::nullopt; }

private:
    int size;
    int next;
};

namespace LoopIterableExtension {

/// From `iFrom` up to, not including, `size`.
inline LoopIterable Loop(int size, int iFrom = 0)
{
    return {size, iFrom};
}

inline std::vector<int> GenerateIndexList(int size)
{
    std::vector<int> indexes(static_cast<std::size_t>(std::max(size, 0)));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

} // namespace LoopIterableExtension

namespace ListUtils {

template <class List>
auto reverseIterable(List& list)
{
    return ReverseIterable<std::remove_const_t<List>>(list);
}
template <class List>
auto removableIterable(List& list)
{
    return RemovableIterable<std::remove_const_t<List>>(list);
}

template <class InputCondition = Always, class OutputCondition = Always>
auto IteratingAs(auto& sequence, auto converter, InputCondition inputCondition = {},
                 OutputCondition outputCondition = {})
{
    return ConvertingIterable(sequence, std::move(converter), std::move(inputCondition), std::move(outputCondition));
}

} // namespace ListUtils
} // namespace quorvel::CustomUtils
