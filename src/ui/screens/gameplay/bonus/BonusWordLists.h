#pragma once

#include "engine/text/TextLabel.h"
#include "ui/widgets/lists/ReuseScroller.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel {

/// A row of words. The last row's spare places are empty.
using BonusWordLogItem = std::array<std::string, 4>;

class BonusWordList;

class BonusWordLogCell : public ReuseScroller::BaseCell<BonusWordLogItem> {
public:
    static BonusWordLogCell& Build(SceneObject& object, BonusWordList& list);

    void UpdateContent(const BonusWordLogItem& item) override;

private:
    /// Again whenever the cell's width changes.
    void OnUpdate() override { MatchTypeSize(); }
    void MatchTypeSize();

    Ref<BonusWordList> list;
    /// Each is a child of its background.
    std::array<Ref<TextLabel>, std::tuple_size_v<BonusWordLogItem>> words;
};

/// A recycling list of words, which is brought up to date whenever it is shown.
class BonusWordList : public ReuseScroller::BaseController<BonusWordLogItem> {
public:
    BonusWordList();

    virtual void Refresh() = 0;

    /// The one type size of the list's words, in labels of `sample`'s size and style: the size to which the word
    /// that needs most room shrinks, so that a long word does not stand out in a smaller type than its neighbours.
    float TypeSize(const TextLabel& sample, const TextStyle& style);

protected:
    void ShowWords(std::span<const std::string> words);

private:
    void OnEnabled() override { Refresh(); }

    std::vector<std::string> shown;
    /// Measures the words, hidden.
    Ref<TextLabel> probe;
    struct Measured {
        Vec2 size;
        TextStyle style;
        float typeSize;
    };
    std::optional<Measured> measured;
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
