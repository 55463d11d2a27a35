/*
 * A minimal cell and two controllers, which hand their items to the list in OnStart: one generates
 * them, the other passes on its table.
 */
#include "ui/widgets/lists/Examples.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"

namespace quorvel::ReuseScroller {

ExampleCell& ExampleCell::Build(SceneObject& object)
{
    auto& cell = object.Add<ExampleCell>();
    cell.label = object.Add<TextLabel>();
    return cell;
}

void ExampleCell::UpdateContent(const ExampleItem& item)
{
    // Escaped, so that a name containing markup is shown literally.
    label->SetText(EscapeMarkup(item.name));
}

void ExampleController::OnStart()
{
    std::vector<ExampleItem> items;
    for (int number = 1; number <= 20; ++number)
        items.push_back({std::to_string(number)});
    SetCellData(std::move(items));
}

void ExampleTableController::OnStart()
{
    SetCellData(table.items);
}

} // namespace quorvel::ReuseScroller
