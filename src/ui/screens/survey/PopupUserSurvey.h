#pragma once

#include "ui/framework/UIViewBase.h"

#include <string>

namespace quorvel {

class TextLabel;

/// Asks whether the player would fill in the survey, and opens its web page.
class PopupUserSurvey : public UIViewBase {
public:
    void Build() override;

private:
    void Init() override;
    void OnClickOk() const;
    static void OnClickLater();

    Ref<TextLabel> descriptionText;
    std::string url;
};

} // namespace quorvel
