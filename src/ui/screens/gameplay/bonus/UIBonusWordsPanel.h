#pragma once

#include "engine/motion/Tween.h"
#include "ui/kit/Kit.h"
#include "utils/pools/PoolObject.h"

#include <optional>
#include <string>

namespace quorvel {

/// One word of the panel, which opens its meaning.
class ItemBonusWord : public Component {
public:
    static void Build(SceneObject& object);

    void SetTextValue(const std::string& word, bool isShowCoin);

private:
    void OnBtnItemBonusWordClick() const;

    Ref<SceneObject> CoinObj;
    Ref<TextLabel> TxtBonusWord;
    std::string valueBonusWord;
};

/// Lists the bonus words of the running level and, on a second tab, all that were ever found.
class UIBonusWordsPanel : public Component {
public:
    /// Its template, hidden.
    static UIBonusWordsPanel& Build(SceneObject& object);

    void OnOpenBonusWordPanel();
    void HandleBtnXClick();

private:
    void OnCreated() override { PoolItemTextBonusWord.emplace(ItemBonusWord::Build); }
    void OnEnabled() override;
    // The pool is made when the component is created, before it can be enabled or disabled.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    void OnDisabled() override { PoolItemTextBonusWord->ResetPool(); }

    void ShowTab(int index);
    void ListWords();

    Ref<SceneObject> TransformBox;
    Ref<Button> BtnX;
    Ref<kit::TabBar> tabs;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> ParentItemBonusWord;
    Ref<SceneObject> log;
    Ref<SceneObject> emptyNote;
    std::optional<PoolObject> PoolItemTextBonusWord;
    Tween closing;
};

} // namespace quorvel
