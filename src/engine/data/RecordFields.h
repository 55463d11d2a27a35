#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <cstddef>
#include <exception>
#include <type_traits>

namespace quorvel {

/// Marks a field of a record as left out of its JSON on purpose.
template <class T>
struct NotStored {
    T Value{};

    bool operator==(const NotStored&) const = default;
};

template <class T>
concept Record = boost::describe::has_describe_members<T>::value;

namespace detail {

template <Record T>
using DescribedFields = boost::describe::describe_members<T, boost::describe::mod_public>;

// These two are never called, but a conversion to a type that is local to one file must have a body.

struct AnyField {
    template <class Field>
    operator Field() const
    {
        std::terminate();
    }
};

struct OnlyNotStored {
    template <class T>
    operator NotStored<T>() const
    {
        std::terminate();
    }

private:
    /// Were it absent or deleted, the braces would be elided and a nested record would pass for its own first field.
    template <class Field>
    operator Field() const
    {
        std::terminate();
    }
};

/// A plain struct takes one initialiser for each field, so trying ever longer lists finds them all.
template <class T, class... Before>
consteval std::size_t CountStoredFields()
{
    if constexpr (requires { T{Before{}..., AnyField{}}; })
        return CountStoredFields<T, Before..., AnyField>() + !requires { T{Before{}..., OnlyNotStored{}}; };
    else
        return 0;
}

} // namespace detail

template <class T>
concept FullyDescribed = detail::CountStoredFields<T>() == boost::mp11::mp_size<detail::DescribedFields<T>>::value;

/// Calls `visit(name, field)` for each stored field, in order.
template <class T, class Visit>
void ForEachField(T& record, Visit visit)
{
    using Plain = std::remove_const_t<T>;
    static_assert(std::is_aggregate_v<Plain>, "A record is a plain struct: no constructor, no private field");
    static_assert(FullyDescribed<Plain>, "Name every field in QUORVEL_RECORD, or make it a NotStored");
    [&]<template <class...> class List, class... Fields>(List<Fields...>) {
        (visit(Fields::name, record.*Fields::pointer), ...);
    }(detail::DescribedFields<Plain>{});
}

} // namespace quorvel
