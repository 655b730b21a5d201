#include "editors/property/XObjectPropertyDisplay.h"

#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XTextIDTables.h"
#include "foundation/text/XTooltips.h"
#include "foundation/widgets/property/XBaseActionList.h"
#include "foundation/widgets/property/XBooleanCheckBox.h"
#include "foundation/widgets/property/XColorComboBox.h"
#include "foundation/widgets/property/XInt32InputTextBox.h"
#include "foundation/widgets/property/XInt64InputTextBox.h"
#include "foundation/widgets/property/XNumberComboBox.h"
#include "foundation/widgets/property/XStringInputTextBox.h"
#include "gui/base/XGUIConstant.h"
#include "model/core/XBaseObject.h"
#include "model/core/containers/XUndoableContainer.h"

namespace
{
    namespace Grid = XTextIDTables::ObjectPropertyDisplay;

    juce::String xtextWithSuffix (const XTextIDTables::XTextIDWithSuffix& source, bool tooltip)
    {
        juce::String text;

        if (source.id != XTextIDTables::C_noText)
            text = tooltip ? XTooltips::XgetText (source.id) : XLabelText::XgetText (source.id);

        return text + juce::String (juce::CharPointer_UTF8 (source.suffix != nullptr ? source.suffix : ""));
    }

    bool xisColourProperty (int id) noexcept
    {
        return id == QueltaPropertyIDObjectColour || id == QueltaPropertyIDBorderColour || id == QueltaPropertyIDTextColour;
    }
}

XObjectPropertyDisplay::XObjectPropertyDisplay() = default;

XObjectPropertyDisplay::~XObjectPropertyDisplay()
{
    cancelPendingUpdate();
    rows.clear();
}

juce::String XObjectPropertyDisplay::XgetPropertyName (int propertyID)
{
    if (propertyID < 0 || propertyID >= Grid::C_numProperties)
        return {};

    return xtextWithSuffix (Grid::C_PropertyNameSource[propertyID], false);
}

XPropertyInputBox* XObjectPropertyDisplay::XgetRowEditor (int index) const noexcept
{
    return index >= 0 && index < (int) rows.size() ? rows[(size_t) index].editor.get() : nullptr;
}

juce::Label* XObjectPropertyDisplay::XgetRowLabel (int index) const noexcept
{
    return index >= 0 && index < (int) rows.size() ? rows[(size_t) index].label.get() : nullptr;
}

int XObjectPropertyDisplay::XgetRowPropertyID (int index) const noexcept
{
    return index >= 0 && index < (int) rows.size() ? rows[(size_t) index].propertyID : -1;
}

//==============================================================================
void XObjectPropertyDisplay::XloadObjects (const juce::Array<XBaseObject*>& objects)
{
    selectedObjects.clearQuick();

    for (auto* object : objects)
        if (object != nullptr)
            selectedObjects.addIfNotAlreadyThere (object);

    xbuildRows();
}

void XObjectPropertyDisplay::xbuildRows()
{
    cancelPendingUpdate();
    rows.clear();
    dataList.XclearAll();

    for (auto* object : selectedObjects)
        object->XloadPropertyAttributes (dataList, false, false);

    for (int id = 0; id < XPropertyDataList::C_numProperties; ++id)
    {
        const auto* data = dataList.XgetPropertyData ((QueltaPropertyID) id);

        if (data == nullptr || ! data->present)
            continue;

        Row row;
        row.propertyID = id;
        row.editor = xcreateEditor (*data, row.height);

        if (row.editor == nullptr)
            continue;

        row.label = std::make_unique<juce::Label> (juce::String(), XgetPropertyName (id));
        row.label->setFont (juce::Font (XLookAndFeel::C_fontSizeMedium));
        row.label->setColour (juce::Label::textColourId, XGUIConstant::C_propertyPanelTextColour);
        row.label->setTooltip (xtextWithSuffix (Grid::C_PropertyTooltipSource[id], true));
        addAndMakeVisible (*row.label);

        row.editor->propertyID = id;
        row.editor->XaddPropertyInputBoxListener (this);
        row.editor->XsetEnable (! data->readOnly);
        addAndMakeVisible (row.editor->XgetPropertyUI());
        rows.push_back (std::move (row));
    }

    xrepositionAttributes();
    repaint();
}

std::unique_ptr<XPropertyInputBox> XObjectPropertyDisplay::xcreateEditor (const XPropertyData& data, int& height)
{
    const auto& value = data.value;
    const auto multiple = data.multiple;
    const auto equal = data.sameValue || ! data.multiple;
    height = C_rowHeight;

    auto prepare = [multiple, equal] (XPropertyInputBox& box)
    {
        box.multiple = multiple;
        box.valuesEqual = equal;
    };

    if (data.optionsSet)
    {
        auto box = std::make_unique<XNumberComboBox>();
        prepare (*box);
        box->XsetOptions (data.choiceTexts, data.choiceValues);
        box->XsetValue ((int) value);
        return box;
    }

    if (xisColourProperty (data.propertyID) && value.isString())
    {
        auto box = std::make_unique<XColorComboBox>();
        prepare (*box);
        box->XsetValue (value.toString());
        return box;
    }

    if (value.isBool())
    {
        auto box = std::make_unique<XBooleanCheckBox>();
        prepare (*box);
        box->XshowValue ((bool) value);
        return box;
    }

    if (value.isInt())
    {
        auto box = std::make_unique<XInt32InputTextBox>();
        prepare (*box);
        box->XshowValue ((int) value);
        return box;
    }

    if (value.isInt64())
    {
        auto box = std::make_unique<XInt64InputTextBox>();
        prepare (*box);
        box->XshowValue ((juce::int64) value);
        return box;
    }

    if (const auto* list = value.getArray())
    {
        auto box = std::make_unique<XBaseActionList>();
        prepare (*box);
        box->XshowValue (list);
        height = box->XgetRowsHeight();
        return box;
    }

    if (value.isVoid() || value.isUndefined())
        return nullptr;

    auto box = std::make_unique<XStringInputTextBox>();
    prepare (*box);
    box->XshowValue (value.toString());
    return box;
}

void XObjectPropertyDisplay::xrepositionAttributes()
{
    const auto width = juce::jmax (layoutWidth, 100);
    const auto labelWidth = width * 2 / 5;
    auto y = C_rowGap;

    for (auto& row : rows)
    {
        row.label->setBounds (4, y, labelWidth - 6, C_rowHeight);
        row.editor->XsetSizeAndPosition (labelWidth, y, width - labelWidth - 4, row.height);
        y += row.height + C_rowGap;
    }

    setSize (width, juce::jmax (y, layoutHeight));
}

//==============================================================================
void XObjectPropertyDisplay::XpropertyDataChangedHandler (int propertyID, juce::var& value)
{
    if (propertyID < 0 || propertyID >= XPropertyDataList::C_numProperties)
        return;

    // One undo group per change and container, so one undo takes back what one edit did.
    juce::Array<XUndoableContainer*> openedGroups;
    bool anyHandled = false;

    for (auto* object : selectedObjects)
    {
        if (auto* container = dynamic_cast<XUndoableContainer*> (object->parent))
        {
            if (! openedGroups.contains (container))
            {
                container->XpushUndoBufferStart();
                openedGroups.add (container);
            }

            container->XpushUndoBuffer (QueltaUndoActionTypeModify, object);
        }

        auto copy = value;
        anyHandled = object->XupdatePropertyAttributes ((QueltaPropertyID) propertyID, copy) || anyHandled;
    }

    if (! anyHandled && ! selectedObjects.isEmpty())
        XLogger::Xlog (XLogLevelWarning, "XObjectPropertyDisplay::XpropertyDataChangedHandler: no selected object took property "
                                             + juce::String (propertyID));

    // An object may refuse or adjust the value, and other rows may depend on it. The editor
    // that reported is still on the stack, so the rows are rebuilt after it returns.
    triggerAsyncUpdate();
}

void XObjectPropertyDisplay::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_propertyPanelBackgroundColour);
}
