/*
 * Composes the widget tree of the meanings screen and fills the handles that DictionaryUI works
 * through. Build lays the tabs above a stack of pages, arrows and dots; Pages joins the list, its
 * DictionaryScroller and the loading cover, and WordTab makes a single tab. Taps go to the
 * screen's own handlers, which change the page.
 */
#include "engine/canvas/Canvas.h"
#include "ui/kit/Kit.h"
#include "ui/screens/meanings/DictionaryScroller.h"
#include "ui/screens/meanings/DictionaryUI.h"
#include "ui/widgets/DotMenu.h"

namespace quorvel {

namespace {

constexpr float PagesHeight = 1200;
constexpr Vec2 TabSize{384, 144};
/// From the pages' lower corners to the middle of an arrow.
constexpr Vec2 ArrowInset{72, 78};

} // namespace

void DictionaryUI::Build()
{
    using namespace kit;
    const auto arrow = [](std::string name, const Sprite& drawing, Action onClick) {
        return IconButton{
            .name = std::move(name), .drawing = drawing, .style = Secondary, .onClick = onClick, .repeats = true};
    };

    // Open and Close play their sounds themselves, so the dialog is silent both ways; otherwise
    // two sounds would meet.
    Compose(Dialog{.title = &CurrentWord,
                   .onClose = [this] { Close(); },
                   .closeSound = Silent,
                   .card = &TransformBox,
                   .opensSilently = true},
            Row(WordTab(&Toggle_Word_1, &Word_1), WordTab(&Toggle_Word_2, &Word_2)) | Spacing(Step) |
                At(Anchor::Top, {0, -6}) | Into(&Toggle2Words),
            Stack(Pages() | Fill() | Into(&TransformScroll),
                  arrow("PreviousWord", theme::Icon::ArrowLeft(), [this] { OnButtonPreviousWord(); }) |
                      At(Anchor::BottomLeft, ArrowInset) | Into(&ButtonPrevious),
                  Stack() | With<DotMenu>(&DotMenuUI) | At(Anchor::Bottom, {0, ArrowInset.y}) | Hidden(),
                  arrow("NextWord", theme::Icon::ArrowRight(), [this] { OnButtonNextWord(); }) |
                      At(Anchor::BottomRight, {-ArrowInset.x, ArrowInset.y}) | Into(&ButtonNext)) |
                Height(PagesHeight));
    CanvasDictionary = Object().GetOrAdd<Canvas>();
}

kit::Piece DictionaryUI::Pages()
{
    using namespace kit;
    // The list has to exist first, as the scroller takes it by reference.
    const auto addList = [this](SceneObject& object) {
        auto& list = object.Add<ListView>(ListOptions{.axis = Axis::Horizontal, .paging = true});
        DicScroller = object.Add<DictionaryScroller>(*this, list);
    };
    const Surface well{.shape = theme::RoundedBox(4 * Step), .color = theme::Sand, .blocksPointer = true};
    // The loading cover has a well of its own, which blocks the pointer while the words are
    // awaited. It stays hidden until ShowLoading.
    return Stack(well, Custom{"Pages", addList} | Fill(),
                 Stack(well, Spinner{theme::Sky}) | Fill() | Hidden() | Into(&LoadingObj));
}

kit::Piece DictionaryUI::WordTab(Ref<Toggle>* toggle, Ref<TextLabel>* word)
{
    using namespace kit;
    // Runs when the piece is built, after WordTab has returned, so it copies the two pointers.
    // They lead to members of the screen.
    const auto build = [=, this](SceneObject& object) {
        *toggle = object.Add<quorvel::Toggle>();
        // A tap on the tab that is on would leave both off.
        SceneObject& look = MakePressable(**toggle, {.onClick = [this] { UpdateCurrentWordIndex(currentIndexWord); }});

        Ref<Image> face;
        Ref<Image> edge;
        Raised{.shape = theme::Pill(), .face = &face, .edge = &edge}.Build(look);
        const TextStyle style = theme::OneLine(theme::OnPaper(theme::TextSize::Heading));
        (Text{.into = word, .style = style} | Fill({3 * Step, Step, 3 * Step, 0})).Build(look);

        // Copies of the handles are captured, since face and edge are locals that end with this
        // build. The label is read from *word, so the text has to be built before this.
        const auto paint = [face, edge, label = *word](bool isOn) {
            const Finish& finish = isOn ? Secondary : Quiet;
            face->Tint = finish.face;
            edge->Tint = finish.edge;
            label->Tint = finish.text;
        };
        // The handler paints on a change, so the first look, off, is painted by hand.
        paint(false);
        (*toggle)->OnValueChanged.Add(object, paint);
    };
    return Custom{"WordTab", build} | Size(TabSize);
}

} // namespace quorvel
