#pragma once

#include "engine/text/TextLabel.h"
#include "ui/widgets/lists/ReuseScroller.h"

#include <array>
#include <span>
#include <string>

namespace quorvel {

/// A row of words. The last row's spare places are empty.
using BonusWordLogItem = std::array<std::string, 4>;

class BonusWordLogCell : public ReuseScroller::BaseCell<BonusWordLogItem> {
public:
    static BonusWordLogCell& Build(SceneObject& object);

    void UpdateContent(const BonusWordLogItem& item) override;

private:
    /// Each is a child of its background.
    std::array<Ref<TextLabel>, std::tuple_size_v<BonusWordLogItem>> words;
};

/// A recycling list of words, which is brought up to date whenever it is shown.
class BonusWordList : public ReuseScroller::BaseController<BonusWordLogItem> {
public:
    BonusWordList();

    virtual void Refresh() = 0;

protected:
    void ShowWords(std::span<const std::string> words);

private:
    void OnEnabled() override { Refresh(); }
};

/// Every bonus word ever found. It keeps its scroll position until there is a new one.
class BonusWordLogController : public BonusWordList {
public:
    void Refresh() override;

private:
    std::size_t ListLength = 0;
};

/// The bonus words of the running level.
class BonusWordCurrentController : public BonusWordList {
public:
    void Refresh() override;
};

} // namespace quorvel
