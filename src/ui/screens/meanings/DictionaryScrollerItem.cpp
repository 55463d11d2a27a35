#include "ui/screens/meanings/DictionaryScrollerItem.h"

#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

/// Half a line, then the text. The empty span between them makes its first line `leadPercent` high.
std::string Paragraph(std::string_view text, int leadPercent)
{
    return fmt::format("<line-height=50%>\n</line-height><indent=2%><size={}%><voffset=0.5em>"
                       "</voffset></size><indent=2%>{}</indent>",
                       leadPercent, EscapeMarkup(text));
}

/// The word on a tall first line, its meanings under it, then the divider. A word with no meanings goes straight on
/// to the divider.
std::string PageText(const DictionaryMgr::WordEntry& entry)
{
    std::vector<std::string> meanings;
    meanings.reserve(entry.Meanings.size());
    for (const std::string& meaning : entry.Meanings)
        meanings.push_back(Paragraph(meaning, 80));
    return fmt::format("{}\n{}\n\n<sprite=0>\n\n", Paragraph(entry.Word, 200), fmt::join(meanings, "\n"));
}

} // namespace

DictionaryScrollerMiddleItem& DictionaryScrollerMiddleItem::Build(SceneObject& object)
{
    using namespace kit;
    auto& page = object.Add<DictionaryScrollerMiddleItem>();
    const Text text{.into = &page.Meaning,
                    .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)};
    (Scroll{.into = &page.scroll, .pieces = {text}} | Fill(Insets::Symmetric(3 * Step, 2 * Step))).Build(object);
    page.Meaning->SetInlineSprites({theme::Art::Divider()});
    return page;
}

void DictionaryScrollerMiddleItem::SetData(const DictionaryMgr::WordEntry& entry)
{
    Meaning->SetText(PageText(entry));
    scroll->SetOffset(0);
}

} // namespace quorvel
