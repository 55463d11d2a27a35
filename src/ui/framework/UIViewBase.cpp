#include "ui/framework/UIViewBase.h"

namespace quorvel {

void UIViewBase::OpenView(const UIData& data)
{
    Object().SetActive(true);
}

void UIViewBase::CloseView(bool isDestroy)
{
    // Hidden first, so that it takes no second tap in the frame that it has left.
    Object().SetActive(false);
    if (isDestroy)
        Object().Destroy();
}

void UIViewBase::OnCreated()
{
    Init();
    AddListener();
}

} // namespace quorvel
