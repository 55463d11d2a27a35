#pragma once

#include "game/meanings/DictionaryMgr.h"
#include "ui/widgets/lists/ListCell.h"

namespace quorvel {

class ScrollView;
class TextLabel;

/// A page of the meanings screen.
class DictionaryScrollerItem : public ListCell {
public:
    virtual void SetData(const DictionaryMgr::WordEntry& entry) {}
};

/// One word above its meanings, which scroll when they are many.
class DictionaryScrollerMiddleItem : public DictionaryScrollerItem {
public:
    static DictionaryScrollerMiddleItem& Build(SceneObject& object);

    void SetData(const DictionaryMgr::WordEntry& entry) override;

private:
    Ref<TextLabel> Meaning;
    Ref<ScrollView> scroll;
};

} // namespace quorvel
