#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"
#include "model/core/XPropertyDataList.h"

#include <array>

class XBaseObject;
class XComponent;
class XGUIComponent;
class XGUIIO;
class XUndoableContainer;

/**
    What an editor hands the property grid to load: its selected component twins, else its
    selected wire views, else its selected IO point views, else the editor itself. The grid takes
    the first non-empty one and keeps a copy until the next load.
*/
struct XPropertySource
{
    juce::Array<XBaseObject*> components;   ///< component twins (or plain models)
    juce::Array<XGUIComponent*> links;      ///< views whose model is a link
    juce::Array<XGUIIO*> ioPoints;          ///< IO point views
    XBaseObject* editor = nullptr;          ///< the editor, asked when nothing is selected
    const void* owner = nullptr;            ///< who holds these objects (XforgetOwner)
};

/**
    The property grid: the properties of the active editor's selection in titled groups, one row
    per property with a right-aligned name label and the editor widget of the property's kind.

    Every row exists from construction on: 211 name labels and fixed pools of editor widgets,
    one widget per property for the life of the grid. A load only shows, hides and sets them.
    The catalogue (group, editor kind, whether the grid supplies the choices, whether the row
    stays editable for several objects) is constant class data indexed by property ID.

    A committed edit is written to every object of the last load as one undo step of the
    editor's undoable container, and the rows are read again from the objects. A commit that
    arrives while another is being applied (a prompt inside an object's update, then a focus
    loss) is ignored.

    The owner panel stores the available width and height and calls xrepositionAttributes.

    Message thread only.
*/
class XObjectPropertyDisplay : public juce::Component,
                               public XPropertyInputBoxListener
{
public:
    static constexpr int C_numProperties = XPropertyDataList::C_numProperties;
    static constexpr int C_numGroups = 43;
    static constexpr int C_numKinds = 16;

    /** One catalogue row: its group (0..42), editor kind (0..15), whether the grid supplies
        the choices (kinds 5, 6) or the file extension (property 31), and whether the row stays
        editable while several objects are selected. */
    struct XCatalogueEntry
    {
        juce::int32 group;
        juce::int32 kind;
        juce::uint8 systemDefinedLimits;
        juce::uint8 enableMultipleEdit;
    };

    static const XCatalogueEntry C_catalogue[C_numProperties];

    /** Display names and group titles in the language current when the first grid was built
        (group 37 "SuperUser"; entry 43 stays empty). */
    static juce::String C_PropertyName[C_numProperties];
    static juce::String C_GroupName[C_numGroups + 1];
    static bool C_initialized;

    /** The fixed choice lists (texts shown, values stored), filled by the first construction. */
    static juce::StringArray C_fontSizeString, C_controlLineThicknessString, C_meterNumLEDString,
        C_controlPageButtonTypeString, C_controlDialTypeString, C_controlMeterTypeString,
        C_controlButtonTypeString, C_controlLineTypeString, C_deviceEthernetIOString,
        C_device64IOString, C_device128IOString, C_3rdPartyTransportString, C_numOfDecimalString,
        C_controlAccessTimeoutString, C_wallControlTypeString, C_orlinaSliderTimeoutString,
        C_firNumOfTapString, C_masterEnableString, C_miniButtonActionString;
    static juce::Array<int> C_fontSizeID, C_controlLineThicknessID, C_meterNumLEDID,
        C_controlPageButtonTypeID, C_controlDialTypeID, C_controlMeterTypeID, C_controlButtonTypeID,
        C_controlLineTypeID, C_deviceEthernetIOID, C_device64IOID, C_device128IOID,
        C_3rdPartyTransportID, C_numOfDecimalID, C_controlAccessTimeoutID, C_wallControlTypeID,
        C_orlinaSliderTimeoutID, C_firNumOfTapID, C_masterEnableID, C_miniButtonActionID;

    /** The extension given to the file box of property 31. */
    static const juce::String C_imageFileExtension;

    /** The tooltip of a property's name label in the current language (empty: none). */
    static juce::String XgetPropertyTooltip (int propertyID);

    /** The display name of a property (empty outside the table). */
    static juce::String XgetPropertyName (int propertyID);

    XObjectPropertyDisplay();
    ~XObjectPropertyDisplay() override;

    //==============================================================================
    /** Loads the grid from an editor's selection: the undo container (null: edits are not
        recorded), the source and the two flags the objects are asked with. */
    void XloadSelection (XUndoableContainer* undoContainer, const XPropertySource& source, bool flag1, bool flag2);

    /** Reads the rows again from the objects already shown: for figures a model changed by
        itself (a compile's resource figures), not through the grid. */
    void XreloadShownObjects();

    /** Loads plain objects as the selected components, without undo. */
    void XloadObjects (const juce::Array<XBaseObject*>& objects);
    void XclearObjects()   { XloadObjects ({}); }

    /** Forgets an object of the last load (its twin is being removed), so no edit reaches it. */
    void XforgetObject (XBaseObject* object);

    /** Empties the grid when its last load came from this owner (an editor going away). */
    void XforgetOwner (const void* owner);

    /** Forgets every view of the last load that shows this model or one of its points. */
    void XforgetViewsOf (const XBaseObject* model);

    /** Loads one row's editor from its record. */
    void xupdatePropertyData (QueltaPropertyID id, XPropertyData& data);

    /** Lays the shown rows out for the available width and sizes the grid. */
    void xrepositionAttributes();

    void XpropertyDataChangedHandler (int propertyID, juce::var& value) override;
    void paint (juce::Graphics&) override;

    //==============================================================================
    /** Set by the owner panel: its width (at least 200) and height. */
    int layoutWidth = 200;
    int layoutHeight = 0;

    /** The shown rows in display order (group order, then ascending ID). */
    int XgetNumRows() const noexcept                { return shownRows.size(); }
    int XgetRowPropertyID (int index) const noexcept { return shownRows[index]; }
    XPropertyInputBox* XgetRowEditor (int index) const noexcept;
    juce::Label* XgetRowLabel (int index) const noexcept;

    /** The editor of a property (null for a kind outside 0..15), its label, its state. */
    XPropertyInputBox* XgetEditorOf (int propertyID) const noexcept;
    juce::Label* XgetLabelOf (int propertyID) noexcept;
    bool XisRowShown (int propertyID) const noexcept;
    bool XisGroupShown (int group) const noexcept;
    int XgetRowTop (int propertyID) const noexcept;
    int XgetEditorHeight (int propertyID) const noexcept;
    int XgetGroupHeight (int group) const noexcept;
    int XgetNumSelectedObjects() const noexcept     { return sourceObjects.size(); }
    XBaseObject* XgetSelectedObject (int index) const noexcept { return sourceObjects[index]; }
    const void* XgetSourceOwner() const noexcept    { return sourceOwner; }
    const XPropertyDataList& XgetPropertyData() const noexcept { return propertyData; }

    /** The total number of editor widgets of the pools (fixed at construction). */
    int XgetNumPoolWidgets() const noexcept;

private:
    enum class Source { none, components, links, ioPoints, editor };

    void xreloadRows();
    void xshowLoadedRows();
    XBaseObject* xundoObjectOf (XBaseObject* object) const;
    void xapplyMasking (int propertyID, bool differing);
    void xlogLoad (const char* prefix) const;

    XPropertyDataList propertyData;
    std::array<juce::Array<XPropertyInputBox*>, C_numGroups> groupEditors;
    std::array<juce::Array<int>, C_numGroups> groupProperties;
    std::array<bool, C_numGroups> groupShown {};
    juce::OwnedArray<juce::Label> nameLabels;
    std::array<bool, C_numProperties> rowShown {};
    std::array<int, C_numProperties> editorPoolIndex {};
    std::array<int, C_numProperties> rowTop {};
    std::array<int, C_numProperties> editorHeight {};
    std::array<XPropertyInputBox*, C_numProperties> rowEditor {};
    std::array<int, C_numGroups> groupHeight {};
    std::array<juce::OwnedArray<XPropertyInputBox>, C_numKinds - 1> pools;
    std::array<juce::Array<int>, C_numKinds - 1> poolOwners;
    juce::Array<int> shownRows;

    Source source = Source::none;
    juce::Array<XBaseObject*> sourceObjects;
    XUndoableContainer* undoContainer = nullptr;
    const void* sourceOwner = nullptr;
    bool loadFlag1 = false, loadFlag2 = false;
    bool committing = false;
    juce::var actionListValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XObjectPropertyDisplay)
};
