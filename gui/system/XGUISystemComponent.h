#pragma once

#include "gui/blocks/XGUIModuleConnectivityComponent.h"

/**
    The block of a system drawing's equipment (an XSystemComponent): a box with the equipment's
    picture, its name across the top, inputs down the left edge and outputs down the right, and
    the copy, delete and restacking entries in its popup.

    Message thread only.

    @see XGUIConnectivityComponent, XSystemComponent
*/
class XGUISystemComponent : public XGUIModuleConnectivityComponent
{
public:
    explicit XGUISystemComponent (XComponent* model);
    ~XGUISystemComponent() override = default;

    /** The connectivity initialisation, white label, the definition's picture, black border
        and the system base colour. */
    void XobjectInitialize() override;

    /** Copy, Delete, Move to Top, Move to Back in edit mode with drag and drop. Always true. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** 40 to 43 become the editor's delete, copy and restacking requests. */
    void XperformPopupAction (int id) override;

    static constexpr int C_deleteItemID = 40;
    static constexpr int C_copyItemID = 41;
    static constexpr int C_moveToTopItemID = 42;
    static constexpr int C_moveToBackItemID = 43;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUISystemComponent)
};
