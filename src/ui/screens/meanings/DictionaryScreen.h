#pragma once

#include "game/ports/DictionaryScreenPort.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/meanings/DictionaryUI.h"

namespace quorvel {

/// Answers for the meanings screen, which is not made until it is first shown.
class DictionaryScreen : public Component, public DictionaryScreenPort {
public:
    void Show() override { view = UIWrapper::OpenUI<DictionaryUI>(UIType::UIDictionary); }
    void ShowLoading() override { view->ShowLoading(); }
    void HideLoading() override { view->HideLoading(); }
    void Open(const std::vector<std::string>& words, bool isOnBoard, bool isBonusWord) override
    {
        view->Open(words, isOnBoard, isBonusWord);
    }

private:
    Ref<DictionaryUI> view;
};

} // namespace quorvel
