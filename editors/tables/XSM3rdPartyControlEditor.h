#pragma once

#include "editors/tables/XEditorListEditor.h"

class XProjectThirdPartyControlContainer;
class XProjectThirdPartyControlComponent;

/**
    The table of a 3rd-party control list: one row per entry (number, editable name, device,
    module, channels, parameter, its ranges, Delete), sorted by name or by device.

    Message thread only.

    @see XSM3rdPartyControlEditor
*/
class XSM3rdPartyControlTable : public XEditorEntryTable<XProjectThirdPartyControlComponent, XProjectThirdPartyControlContainer>
{
public:
    XSM3rdPartyControlTable();
    ~XSM3rdPartyControlTable() override = default;

    /** What a painted cell shows (columns 1 and 3 to 9); empty otherwise. */
    juce::String XgetCellText (int row, int column) const;

    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;

    bool XupdateStringValue (int row, int column, juce::String& text) override;
    bool XperformAction (int row, int column, QueltaTableAction action) override;

    static constexpr int C_width = 950;
    static constexpr int C_nameColumn = 2;
    static constexpr int C_deleteColumn = 10;
    static constexpr int C_maxNameLength = 32;

    /** The rules a new 3rd-party control name meets before it is tried anywhere: not empty,
        only the allowed characters, at most C_maxNameLength characters. A name that breaks one
        gets its warning box, and the answer is false. */
    static bool XcheckNewName (const juce::String& text);

protected:
    void xfillFrom (XProjectThirdPartyControlContainer& container, juce::Array<XProjectThirdPartyControlComponent*>& rowsOut,
                    bool byName) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSM3rdPartyControlTable)
};

//==============================================================================
/**
    The editor of a 3rd-party control list (object type 220014). Controls dragged out of a
    control-panel editor become entries, one per control, bound to the control's first DSP
    parameter; the table renames and deletes them. The entries have no canvas objects: the
    table is the whole view. The container is at least 400 pixels high.

    Message thread only.
*/
class XSM3rdPartyControlEditor : public XEditorListEditor<XSM3rdPartyControlTable, XProjectThirdPartyControlContainer>
{
public:
    explicit XSM3rdPartyControlEditor (XBaseContainer* container);

    void itemDropped (const SourceDetails& details) override;

    /** What a drop of canvas objects (the dragged views, grabbed one first) does; answers the
        number of entries added. */
    int XdropControls (const juce::Array<XBaseObject*>& dragged);

    /** The name a new entry for that control parameter gets: module, parameter and channel + 1
        joined by "_", with "=", '"' and blanks made "_", at most 32 characters. */
    static juce::String XmakeEntryName (const juce::String& module, const juce::String& parameter, int channel);

protected:
    /** The list has no settings of its own: with no entry selected the grid is empty. */
    bool xshowsContainerRows() const override                           { return false; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XSM3rdPartyControlEditor)
};
