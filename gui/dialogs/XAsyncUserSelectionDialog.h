#pragma once

#include "gui/dialogs/XAsyncUserPromptDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The dialog that asks the user for one entry of a list: a prompt, a combo box of options and
    "Ok"/"Cancel". One instance, created on first use; the caller fills it with XsetOptionList,
    shows it through XModalDialog::XdisplayModalDialog and, once the result arrives, reads
    selectedIndex. The dialog keeps its list and choice between showings. The entry the list
    shows is logged when the list is filled and at each change.

    Ok ends the enclosing dialog window with 0, Cancel with 1; outside a dialog window a button
    ends nothing and reports to nobody.

    Message thread only.

    @see XModalDialog
*/
class XAsyncUserSelectionDialog : public XAsyncUserPromptDialog
{
public:
    static XAsyncUserSelectionDialog* XgetInstance();

    /** Deletes the instance (at shutdown); the next XgetInstance makes a new one. */
    static void XdeleteInstance();

    /** Sets the prompt and replaces the options: each non-empty text becomes an entry whose ID
        is its position plus one (empty texts are skipped). The first entry is selected and
        selectedIndex becomes 0 when options holds anything, -1 otherwise. The initial item is
        not used. */
    void XsetOptionList (const juce::String& prompt, const juce::StringArray& options, int initialItem = 0);

    /** The position of the chosen entry among the entries shown at the last Ok (-1: none, or
        Cancel). */
    int selectedIndex = -1;

    /** Closing the window must not act like Ok: an upgrade would go on with the first entry. */
    int XgetCloseResult() const override { return 1; }

    void buttonClicked (juce::Button* button) override;

    juce::ComboBox optionList;

    static XAsyncUserSelectionDialog* C_Singleton;

private:
    XAsyncUserSelectionDialog();
    ~XAsyncUserSelectionDialog() override = default;

    /** Logs the entry the list shows ("XAsyncUserSelectionDialog: chosen "text""). */
    void xlogChoice();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAsyncUserSelectionDialog)
};
