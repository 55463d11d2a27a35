#pragma once

#include "engine/graphics/Image.h"
#include "theme/Counters.h"

#include <vector>

namespace quorvel {

/// A row of dots, one for each page, with the current one marked. Add it to an empty object.
class DotMenu : public Component {
public:
    /// Selects the first page.
    void SetNumberOfPage(int count);
    /// Clamped to the pages that there are.
    void SetCurrentPage(int index);

    /// Each dot takes its sprite's own size.
    Sprite activeSprite = theme::PageDot(true);
    Sprite inActiveSprite = theme::PageDot(false);

private:
    /// With more dots than this, the row shrinks to keep its width.
    static constexpr int MaxItem = 10;
    static constexpr float baseScale = 1.15f;

    void Redraw();

    std::vector<Ref<Image>> images;
    int page = 0;
    int currentPage = 0;
};

} // namespace quorvel
