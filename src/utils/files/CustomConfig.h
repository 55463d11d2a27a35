#pragma once

#include "engine/data/Record.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::CustomUtils {

/// A configuration whose text form is a separate plain record `TSeri`; `T` is the configuration itself.
template <class T, class TSeri>
class CustomConfig {
public:
    virtual ~CustomConfig() = default;

    /// A text that does not read hands nothing to fromSeriModify; the configuration says what that means.
    T& FromJson(std::string_view json)
    {
        Result<TSeri> seri = quorvel::FromJson<TSeri>(json);
        fromSeriModify(seri ? std::optional<TSeri>(*std::move(seri)) : std::nullopt);
        return static_cast<T&>(*this);
    }
    T& FromSeri(const TSeri& seri)
    {
        fromSeriModify(seri);
        return static_cast<T&>(*this);
    }
    TSeri ToSeri() const
    {
        TSeri seri{};
        toSeriModify(seri);
        return seri;
    }
    std::string ToJson() const { return quorvel::ToJson(ToSeri()); }

protected:
    virtual void fromSeriModify(const std::optional<TSeri>& seri) = 0;
    virtual void toSeriModify(TSeri& seri) const = 0;
};

} // namespace quorvel::CustomUtils
