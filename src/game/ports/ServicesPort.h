#pragma once

#include "game/ports/Port.h"

#include <string>

namespace quorvel {

/// The state of the outside services. Off, there is nothing to wait for.
struct ServicesPort {
    virtual ~ServicesPort() = default;

    virtual bool IsFirstFetchCompleted() const { return true; }
    /// Remote configuration has really been fetched.
    virtual bool FetchingIsCompleted() const { return false; }
    virtual bool IsReadyCloud() const { return true; }
    /// Empty on a device that has none.
    virtual std::string AdvertisingIdentifier() const { return {}; }

    /// A delivered purchase, for the business report and for the revenue of the attribution agent.
    virtual void LogBussinessEvent(const std::string& /*productName*/, const std::string& /*productId*/,
                                   double /*localPrice*/, const std::string& /*currency*/,
                                   const std::string& /*storeReceipt*/, const std::string& /*storeTransactionId*/,
                                   const std::string& /*screenName*/, const std::string& /*promoCode*/)
    {}
    virtual void LogRevenue(double /*value*/, const std::string& /*currency*/, const std::string& /*transactionId*/,
                            const std::string& /*productId*/)
    {}
};

} // namespace quorvel
