#pragma once

#include "model/core/containers/XNamedContainer.h"

class XControlPanelCANContainer;

/**
    The CAN panels of a Devozi processor: one CAN panel document per physical panel on its bus,
    each shown as a page of a multi-page editor. Neither names nor bus IDs are made unique.
    Written as "CAN_CONTROLLER".

    Message thread only.

    @see XControlPanelCANContainer
*/
class XCANControllerContainer : public XNamedContainer
{
public:
    XCANControllerContainer();
    ~XCANControllerContainer() override = default;

    /** One mini panel editor (220019) per CAN panel; panel type 1. False when no editor could be made. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;
    XBaseObject* XcreateObjectEditorForChild (XBaseObject* parent, XBaseObject* child) override;

    /** Panels come only from a template: logged, false. */
    bool XcreateDefaultChild() override;

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Creates a panel from the template resource, names it, gives it the bus ID (0 to 15)
        and adds it; null (logged) when the ID is out of range or the template fails. */
    XControlPanelCANContainer* XcreateSpecificChild (const juce::String& resourceName, const juce::String& panelName,
                                                     juce::uint8 busID);

    static const juce::String C_elementName;
    static const juce::String C_allowedChildElementNames[1];
    static constexpr int C_editorObjectID = 220019;
    static constexpr int C_panelObjectID = 130024;
    static constexpr int C_maxBusID = 15;

    /** The templates a panel is made from, in the order the panel dialog lists them. */
    struct XPanelTemplate { const char* typeName; const char* resourceName; };
    static const XPanelTemplate C_panelTemplates[3];

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCANControllerContainer)
};
