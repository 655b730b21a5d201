#pragma once

/** What a dialog's separate screen reports to its dialog: only confirm and cancel are sent. */
enum class QueltaDialogScreenAction : int
{
    confirm = 0,
    cancel = 3
};

/**
    Hears the actions of a dialog screen that is a component of its own inside a dialog (the
    WAN device screen, for one). The screen keeps its listeners without owning them.

    @see XBaseDialog
*/
class XDialogScreenListener
{
public:
    virtual ~XDialogScreenListener() = default;

    /** Called on the message thread when the user confirms or cancels on the screen. */
    virtual void XdialogScreenActionHandler (QueltaDialogScreenAction action) = 0;
};
