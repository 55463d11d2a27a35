#include "ui/widgets/SubViewHelper.h"

#include "engine/scene/SceneObject.h"
#include "theme/Palette.h"

#include <fmt/format.h>

namespace quorvel {

void SubViewHelper::OnCreated()
{
    label = Object().Add<TextLabel>("", TextStyle{.size = 0.7f, .wrap = false});
}

void SubViewHelper::SetDisplay(int letter, int found, int total)
{
    length = letter;
    wordCount = total;
    SetDisplayFoundWord(found);
}

void SubViewHelper::SetDisplayFoundWord(int found)
{
    label->SetText(fmt::format("{}  <color={}>{}/{}</color>", length, theme::Honey.ToHtml(), found, wordCount));
}

} // namespace quorvel
