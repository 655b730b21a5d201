#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    Shows a caller's content in an asynchronous modal dialog window and hands the window's
    result, tagged with the caller's dialog type (above 0), to every registered listener, the
    last registered first. Static only; message thread only.
*/
class XModalDialog
{
public:
    /** The registered listeners in registration order (not owned). Listeners take themselves
        out of it; nothing else clears it. */
    static juce::Array<XModalDialogResultListener*> C_callbackListener;

    /** Appends listener; null and a listener already registered are ignored. */
    static void XaddDialogResultListener (XModalDialogResultListener* listener);

    /** Takes listener out of the list (what a listener does first in its callback). */
    static void XremoveDialogResultListener (XModalDialogResultListener* listener);

    /** Shows content (not owned, sized by the caller) in a new dialog window and returns at
        once. With a dialog type above 0 the result is delivered to the listeners when the
        window leaves its modal state; with 0 or below it reaches nobody. The window's close
        button, and Escape when escapeCloses is set, end it with the content's
        XBaseDialog::XgetCloseResult (0 for content that is no dialog). */
    static void XdisplayModalDialog (juce::Component* content, const juce::String& title, bool resizable,
                                     bool escapeCloses, int dialogType);

    /** Delivers (dialogType, result) to every listener, last registered first; a listener may
        remove itself (or others) during its call without any other being skipped or repeated. */
    static void XdialogExitCallback (int result, int dialogType);

    /** What shows a dialog: the toolkit's dialog window unless a test installs another
        (null restores it). It gets the same arguments as XdisplayModalDialog. */
    using XPresenter = std::function<void (juce::Component*, const juce::String&, bool, bool, int)>;
    static void XsetPresenter (XPresenter presenter);

    /** The result a window holding content gives when its close button or Escape ends it: the
        dialog's XBaseDialog::XgetCloseResult, 0 for content that is no dialog. */
    static int XgetCloseResult (const juce::Component* content);

    /** The window that holds component (its innermost enclosing dialog window), or null. */
    static juce::DialogWindow* XfindDialogWindow (juce::Component* component);

private:
    XModalDialog() = delete;
};
