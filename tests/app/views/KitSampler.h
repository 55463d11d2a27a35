/*
 * Builds one view that holds a sample of the kit's pieces, from dialog and tabs to text fields and
 * buttons, to show them side by side. The pieces are plain descriptions with named fields, and
 * Compose turns them into the view's contents in the order given. Nothing here reacts to input
 * except the dialog's close handler.
 */
#pragma once

#include "ui/framework/UIViewBase.h"
#include "ui/kit/Kit.h"

namespace quorvel {

/// One of each of the kit's pieces, for the contact sheets.
struct KitSampler : UIViewBase {
    void Build() override
    {
        using namespace kit;
        // The close handler keeps a pointer to this view, so it must not be called after the view
        // is gone. The progress bar's fraction and text are set separately and have to agree: 11 /
        // 16 is 0.6875, shown as 0.69.
        Compose(Dialog{.heading = "The kit", .onClose = [this] { CloseView(false); }},
                Tabs{.titles = {"Today", "This month", "All time"}},
                ListRow(RewardChip{theme::Emoji::Coin(), "1,340"}, Gap{} | Grow(),
                        kit::Button{.text = "$4.99", .size = Small}),
                ListRow(Body{.text = "Music", .align = Align::Start} | Grow(), kit::Toggle{.on = true}, kit::Toggle{}),
                ProgressBar{.fraction = 0.69f, .text = "11 / 16"},
                Row(IconButton{.icon = theme::Emoji::Trophy(), .caption = "2d 4h", .style = Quiet},
                    IconButton{.drawing = theme::Icon::Gear(), .style = Quiet},
                    Tag{.text = "23h 10m", .color = theme::Berry}),
                Well(Heading{.text = "A heading"},
                     Note{.text = "A note with <color=#EF5B6B>colour</color> and +25 <sprite=0> in it."}),
                SpeechBox{.text = "Swipe over the letters to spell a word.", .tail = Tail::Down},
                TextField{.placeholder = "Tell us what you think"},
                Row(kit::Button{.text = "Later", .style = Quiet},
                    kit::Button{.text = "Collect", .icon = theme::Emoji::Gift()}));
    }
};

} // namespace quorvel
