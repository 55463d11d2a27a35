/*
 * Shares a picture of the screen with a link, then shows for three seconds whatever notice the
 * share sheet returns. The component stays on its holder, so the flag against overlapping shares
 * and the notice's box last from one share to the next.
 */
#include "backend/ShareEndChapter.h"

#include "engine/core/Log.h"
#include "engine/sdl/Screenshot.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "platform/Addresses.h"
#include "platform/Platform.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void ShareEndChapter::ShareScreenshotWithText(const std::string&)
{
    // A call during a running share takes no second picture, but the event below is still sent.
    if (!isAskingFriend)
        StartRoutine(TakeSSAndShare());
    GameE().ShareEndChapter();
}

Routine ShareEndChapter::TakeSSAndShare()
{
    isAskingFriend = true;
    // The picture holds the finished frame.
    co_await EndOfFrame{};
    const Bitmap picture = TakeScreenshot();
    std::string link;
    // Without the addresses the link stays empty and the picture is shared all the same.
    try {
        link = Addresses::Load().ShareLink;
    } catch (const std::exception& error) {
        Log::Error(std::string("The link to share is unknown: ") + error.what());
    }
    lastNotice = Platform().shareSheet->Share(picture, Subject, link);
    isAskingFriend = false;
    if (lastNotice.empty())
        co_return;
    // Built at the first notice and reused afterwards with a new text.
    if (!notice) {
        using namespace kit;
        // As wide as the screen allows, so that a long folder wraps rather than runs off it.
        const LayoutOptions layout{.padding = Insets::Symmetric(3 * Step, 2 * Step), .across = Align::Stretch};
        const Piece box =
            Piece(Group{"ShareNotice",
                        layout,
                        theme::Shade,
                        {Text{.into = &notice,
                              .style = theme::Aligned(theme::OnScenery(theme::TextSize::Small), Align::Center)}}}) |
            Width(1040) | Into(&noticeBox);
        box.Build(Object());
    }
    notice->SetText(lastNotice);
    notice->Object().SetActive(true);
    noticeBox->SetActive(true);
    // Without this, a notice shown two seconds after another would be hidden by the older wait
    // after one second.
    hiding.Stop();
    hiding = StartRoutine(HideNotice());
}

Routine ShareEndChapter::HideNotice()
{
    co_await WaitSeconds{3};
    if (notice)
        notice->Object().SetActive(false);
    if (noticeBox)
        noticeBox->SetActive(false);
}

void ChapterShare::ShareScreenshotWithText(SceneObject& holder)
{
    holder.GetOrAdd<ShareEndChapter>().ShareScreenshotWithText();
}

} // namespace quorvel
