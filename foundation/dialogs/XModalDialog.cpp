#include "foundation/dialogs/XModalDialog.h"

#include "foundation/XLogger.h"
#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/dialogs/XDialogWindow.h"

juce::Array<XModalDialogResultListener*> XModalDialog::C_callbackListener;

namespace
{
    /** The toolkit's dialog window, except that its close button and Escape end it with the
        shown dialog's close result (0 for most; the cancel result where 0 would act). */
    class XDialogWindow : public juce::DialogWindow
    {
    public:
        XDialogWindow (juce::DialogWindow::LaunchOptions& options, int closeResultIn, bool onDesktop)
            : juce::DialogWindow (options.dialogTitle, options.dialogBackgroundColour, options.escapeKeyTriggersCloseButton, onDesktop),
              closeResult (closeResultIn), escapeCloses (options.escapeKeyTriggersCloseButton)
        {
            // The frame is settled before the window is sized around its content: sized first,
            // the toolkit's own frame would be handed to the content when the native title bar
            // replaces it, and a dialog shown again would open larger by that frame each time.
            setUsingNativeTitleBar (options.useNativeTitleBar);
            setResizable (options.resizable, options.useBottomRightCornerResizer);
            setContentNonOwned (options.content.release(), true);
            centreAroundComponent (nullptr, getWidth(), getHeight());
        }

        void closeButtonPressed() override
        {
            if (closeResult == 0)
                setVisible (false);
            else
                exitModalState (closeResult);
        }

    protected:
        // Escape is the close button's: the toolkit's own Escape only hides the window, which
        // ends it with 0 whatever the dialog's close result.
        bool escapeKeyPressed() override
        {
            if (! escapeCloses)
                return false;

            closeButtonPressed();
            return true;
        }

    private:
        int closeResult;
        bool escapeCloses;
    };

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

    XLogger::Xlog (XLogLevelInfo, "XModalDialog: shown \"" + title + "\"");

    if (auto& presenter = xpresenter())
    {
        presenter (content, title, resizable, escapeCloses, dialogType);
        return;
    }

    auto* window = XcreateDialogWindow (content, title, resizable, escapeCloses).release();
    window->enterModalState (true, nullptr, true);

    if (window != nullptr && dialogType > 0)
        juce::ModalComponentManager::getInstance()->attachCallback (
            window, juce::ModalCallbackFunction::create ([dialogType] (int result) { XdialogExitCallback (result, dialogType); }));

    content->grabKeyboardFocus();
}

void XModalDialog::XdialogExitCallback (int result, int dialogType)
{
    // Last registered first, over the list as it was when the walk began: a listener taken out
    // before its turn (by itself or another) is skipped, and none is called twice, whichever
    // entries go during the walk.
    XLogger::Xlog (XLogLevelInfo, "XModalDialog: dialog type " + juce::String (dialogType) + " ended with " + juce::String (result));
    const auto snapshot = C_callbackListener;

    for (int i = snapshot.size() - 1; i >= 0; --i)
        if (auto* listener = snapshot[i]; listener != nullptr && C_callbackListener.contains (listener))
            listener->XmodalDialogResultCallback (dialogType, result);
}

std::unique_ptr<juce::DialogWindow> XcreateDialogWindow (juce::Component* content, const juce::String& title,
                                                         bool resizable, bool escapeCloses, bool onDesktop)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    // Dialogs sit on the toolkit's light grey, not on the look-and-feel's darker window colour.
    options.dialogBackgroundColour = juce::Colours::lightgrey;
    options.content.setNonOwned (content);
    options.componentToCentreAround = nullptr;
    options.useNativeTitleBar = true;
    options.resizable = resizable;
    options.useBottomRightCornerResizer = false;
    options.escapeKeyTriggersCloseButton = escapeCloses;

    return std::make_unique<XDialogWindow> (options, XModalDialog::XgetCloseResult (content), onDesktop);
}

int XModalDialog::XgetCloseResult (const juce::Component* content)
{
    const auto* dialog = dynamic_cast<const XBaseDialog*> (content);
    return dialog != nullptr ? dialog->XgetCloseResult() : 0;
}

juce::DialogWindow* XModalDialog::XfindDialogWindow (juce::Component* component)
{
    for (auto* parent = component != nullptr ? component->getParentComponent() : nullptr; parent != nullptr;
         parent = parent->getParentComponent())
        if (auto* window = dynamic_cast<juce::DialogWindow*> (parent))
            return window;

    return nullptr;
}
