#pragma once

/**
    Hears the result of every dialog shown through XModalDialog, whatever dialog it came from.
    A listener takes itself out of XModalDialog::C_callbackListener at the start of its callback
    (a registration lasts for one result) and acts only on the dialog types it showed itself.

    @see XModalDialog
*/
class XModalDialogResultListener
{
public:
    virtual ~XModalDialogResultListener() = default;

    /** Called on the message thread with the dialog type and the result (0 for the window's
        close button or Escape). */
    virtual void XmodalDialogResultCallback (int dialogType, int result) = 0;
};
