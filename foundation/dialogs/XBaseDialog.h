#pragma once

#include "foundation/dialogs/XDialogScreenListener.h"
#include "foundation/dialogs/XModalDialogResultListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The base of every dialog: one instance per dialog class, created on first use and deleted at
    shutdown. A dialog derives from it first and then from the toolkit component it is; the
    opener shows that component through XModalDialog::XdisplayModalDialog and reads the result
    back from the singleton.

    XendDialog ends the enclosing dialog window's modal state; a dialog that is not inside a
    dialog window reports to its own result listeners (nothing fills that list, so it reports to
    nobody). Message thread only.

    @see XModalDialog, XDialogScreenListener
*/
class XBaseDialog : public XDialogScreenListener
{
public:
    XBaseDialog() = default;
    ~XBaseDialog() override = default;

    /** The base ignores screen actions; dialogs with a screen turn them into their ending. */
    void XdialogScreenActionHandler (QueltaDialogScreenAction) override {}

    /** The result the window gives when the user closes it with its close button or Escape.
        0 unless a dialog's 0 would act (a copy, a recovery): those give their cancel result. */
    virtual int XgetCloseResult() const { return 0; }

    /** The toolkit component this dialog is (what the opener shows). */
    virtual juce::Component* XgetDialogComponent() = 0;

    /** Ends the dialog with result: the innermost enclosing dialog window leaves its modal state
        with it; outside a dialog window each own result listener hears (dialog type, result),
        the last added first. */
    void XendDialog (int result);

    /** Listeners told of the result when the dialog ends outside a dialog window (not owned). */
    juce::Array<XModalDialogResultListener*> resultListeners;

    /** The dialog type reported with such a result; -1 until set. */
    int dialogType = -1;

private:
    JUCE_DECLARE_NON_COPYABLE (XBaseDialog)
};
