#pragma once

#include "model/core/containers/XNamedContainer.h"
#include "model/project/XProjectThirdPartyControlComponent.h"

/**
    The 3rd-party control list of a site manager or console device: which control names other
    makers' control systems may use and which DSP parameter each stands for. Written as
    "THIRD_PARTY_CONTROL". No two entries added through XaddControlParameterOkay stand for the
    same parameter; names are unique without regard to case.

    Message thread only.

    @see XProjectThirdPartyControlComponent
*/
class XProjectThirdPartyControlContainer : public XNamedContainer
{
public:
    XProjectThirdPartyControlContainer();
    ~XProjectThirdPartyControlContainer() override = default;

    /** Creates the 3rd-party control table editor (object type 220014) on this list; panel type 0. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    //==============================================================================
    /** Whether an entry for that parameter may be added; the message (texts 270, 271) only on false. */
    bool XaddControlParameterOkay (XDSPQueltaParameterID& candidate, juce::String& message);

    /** Renames the entry bound to that parameter; true on success or when nothing changes,
        else false with the message (texts 273, 274, 275). */
    bool XrenameControlObjectName (XDSPQueltaParameterID& parameter, const juce::String& newName, juce::String& message);

    /** Adds every entry to list in sorted position: by name, or by the parameter's device
        project ID. The list is not cleared first. */
    void Xfill3rdPartyControlList (juce::Array<XProjectThirdPartyControlComponent*>& list, bool sortByName);

    static const juce::String C_elementName;
    static const juce::String C_allowedChildElementNames[1];

    static constexpr int C_editorObjectID = 220014;

private:
    XProjectThirdPartyControlComponent* xfindEntry (XDSPQueltaParameterID& parameter) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectThirdPartyControlContainer)
};
