#pragma once

#include "model/core/containers/XNamedContainer.h"
#include "model/project/XProjectScheduleComponent.h"

/**
    A list of schedule entries: the project's own (written as "SCHEDULER" in the project file)
    or a site manager's. Its editor is the schedule table; when the project is compiled each
    entry becomes one line of the scheduler configuration.

    Message thread only.

    @see XProjectScheduleComponent
*/
class XProjectScheduleContainer : public XNamedContainer
{
public:
    XProjectScheduleContainer();
    ~XProjectScheduleContainer() override = default;

    /** Creates the schedule table editor (object type 220015) on this list; panel type 3. */
    bool XcreateObjectEditor (XBaseObject* parent, QueltaEditingPanelType& panelType,
                              juce::Array<XBaseObject*>& editors) override;

    /** Line break, "SCHEDULER" start tag with the named-container attributes, the entries, line
        break, end tag. */
    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** Adds every entry to list in sorted position, by name or else by start. The list is not
        cleared first and does not own the entries. */
    void XfillScheduleList (juce::Array<XProjectScheduleComponent*>& list, bool sortByName);

    static const juce::String C_elementName;
    static const juce::String C_allowedChildElementNames[1];

    static constexpr int C_containerKind = 5;
    static constexpr int C_editorObjectID = 220015;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectScheduleContainer)
};
