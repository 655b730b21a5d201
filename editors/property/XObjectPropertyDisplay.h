#pragma once

#include "foundation/widgets/property/XPropertyInputBox.h"
#include "model/core/XPropertyDataList.h"

#include <memory>
#include <vector>

class XBaseObject;

/**
    The property grid: one row per property that the selected objects enter (a name label and an
    editor chosen by the value's kind: choices, colour names, flags, numbers, texts, lists). Mixed
    values show "<-->". A committed change is written to every selected object, recorded first in
    the undo buffer of the container that holds it, and the rows are read again.

    The panel sets the layout width and height and calls xrepositionAttributes.

    Message thread only.
*/
class XObjectPropertyDisplay : public juce::Component,
                               public XPropertyInputBoxListener,
                               private juce::AsyncUpdater
{
public:
    XObjectPropertyDisplay();
    ~XObjectPropertyDisplay() override;

    /** Shows the properties of the selected objects (none: an empty grid). The objects must
        stay alive until the next call or XclearObjects. */
    void XloadObjects (const juce::Array<XBaseObject*>& objects);

    void XclearObjects()   { XloadObjects ({}); }

    /** Lays the rows out for the layout width and height. */
    void xrepositionAttributes();

    void XpropertyDataChangedHandler (int propertyID, juce::var& value) override;

    /** The name a row shows for a property ID (empty outside the table). */
    static juce::String XgetPropertyName (int propertyID);

    int XgetNumRows() const noexcept { return (int) rows.size(); }
    XPropertyInputBox* XgetRowEditor (int index) const noexcept;
    juce::Label* XgetRowLabel (int index) const noexcept;
    int XgetRowPropertyID (int index) const noexcept;

    /** Runs a pending re-read of the rows now (tests; otherwise the message loop does). */
    void XflushPendingRefresh() { handleUpdateNowIfNeeded(); }

    void paint (juce::Graphics&) override;

    int layoutWidth = 200;
    int layoutHeight = 0;

    static constexpr int C_rowHeight = 22;
    static constexpr int C_rowGap = 3;

private:
    struct Row
    {
        int propertyID = 0;
        int height = C_rowHeight;
        std::unique_ptr<juce::Label> label;
        std::unique_ptr<XPropertyInputBox> editor;
    };

    void xbuildRows();
    void handleAsyncUpdate() override { xbuildRows(); }
    std::unique_ptr<XPropertyInputBox> xcreateEditor (const XPropertyData& data, int& height);

    juce::Array<XBaseObject*> selectedObjects;
    XPropertyDataList dataList;
    std::vector<Row> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XObjectPropertyDisplay)
};
