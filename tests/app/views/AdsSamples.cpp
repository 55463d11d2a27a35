#include "app/views/ViewSample.h"
#include "monetization/ads/PopupAdsBreakLoading.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::UIAdsBreakLoading, "ads-break", [](Player&) { OpenAdsBreakLoading(3, {}); }},
};

} // namespace
} // namespace quorvel
