#include "foundation/dialogs/XModalDialog.h"

juce::Array<XModalDialogResultListener*> XModalDialog::C_callbackListener;

namespace
{
    XModalDialog::XPresenter& xpresenter()
    {
        static XModalDialog::XPresenter presenter;
        return presenter;
    }
}

void XModalDialog::XsetPresenter (XPresenter presenter)
{
    xpresenter() = std::move (presenter);
}

void XModalDialog::XaddDialogResultListener (XModalDialogResultListener* listener)
{
    if (listener != nullptr)
        C_callbackListener.addIfNotAlreadyThere (listener);
}

void XModalDialog::XremoveDialogResultListener (XModalDialogResultListener* listener)
{
    C_callbackListener.removeAllInstancesOf (listener);
}

void XModalDialog::XdisplayModalDialog (juce::Component* content, const juce::String& title, bool resizable,
                                        bool escapeCloses, int dialogType)
{
    if (content == nullptr)
        return;

    if (auto& presenter = xpresenter())
    {
        presenter (content, title, resizable, escapeCloses, dialogType);
        return;
    }

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.dialogBackgroundColour = juce::LookAndFeel::getDefaultLookAndFeel()
                                         .findColour (juce::ResizableWindow::backgroundColourId);
    options.content.setNonOwned (content);
    options.componentToCentreAround = nullptr;
    options.useNativeTitleBar = true;
    options.resizable = resizable;
    options.useBottomRightCornerResizer = false;
    options.escapeKeyTriggersCloseButton = escapeCloses;

    auto* window = options.launchAsync();

    if (window != nullptr && dialogType > 0)
        juce::ModalComponentManager::getInstance()->attachCallback (
            window, juce::ModalCallbackFunction::create ([dialogType] (int result) { XdialogExitCallback (result, dialogType); }));

    content->grabKeyboardFocus();
}

void XModalDialog::XdialogExitCallback (int result, int dialogType)
{
    for (int i = C_callbackListener.size() - 1; i >= 0;)
    {
        if (auto* listener = C_callbackListener[i])
            listener->XmodalDialogResultCallback (dialogType, result);

        i = juce::jmin (i - 1, C_callbackListener.size() - 1);
    }
}

juce::DialogWindow* XModalDialog::XfindDialogWindow (juce::Component* component)
{
    for (auto* parent = component != nullptr ? component->getParentComponent() : nullptr; parent != nullptr;
         parent = parent->getParentComponent())
        if (auto* window = dynamic_cast<juce::DialogWindow*> (parent))
            return window;

    return nullptr;
}
