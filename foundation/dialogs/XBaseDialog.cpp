#include "foundation/dialogs/XBaseDialog.h"

#include "foundation/dialogs/XModalDialog.h"

void XBaseDialog::XendDialog (int result)
{
    auto* component = XgetDialogComponent();

    if (auto* window = XModalDialog::XfindDialogWindow (component))
    {
        window->exitModalState (result);
        return;
    }

    // Walked over a copy: a listener may take itself out during its call.
    const auto listeners = resultListeners;

    for (int i = listeners.size(); --i >= 0;)
        if (resultListeners.contains (listeners.getUnchecked (i)))
            listeners.getUnchecked (i)->XmodalDialogResultCallback (dialogType, result);
}
