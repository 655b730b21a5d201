#include <gtest/gtest.h>

#include "gui/base/XGUIConstant.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/property/XBooleanCheckBox.h"
#include "foundation/widgets/property/XColorComboBox.h"
#include "foundation/widgets/property/XInt32InputTextBox.h"
#include "foundation/widgets/property/XNumberComboBox.h"
#include "foundation/widgets/property/XStringInputTextBox.h"
#include "model/core/XBaseObject.h"

namespace
{
    /** A selectable object with one property of each kind the grid shows. */
    struct XGridObject final : XBaseObject
    {
        bool XloadPropertyAttributes (XPropertyDataList& list, bool, bool) override
        {
            list.XaddPropertyData (QueltaPropertyIDComponentID, true, 5);
            list.XaddPropertyData (QueltaPropertyIDName, false, name);
            list.XaddPropertyData (QueltaPropertyIDX, false, x);
            list.XaddPropertyData (QueltaPropertyIDObjectColour, false, colour);
            list.XaddPropertyData (QueltaPropertyIDLinkPropagateLabel, false, propagate);
            list.XaddPropertyData (QueltaPropertyIDFontSize, false, fontSize);
            list.XsetPropertyOptions (QueltaPropertyIDFontSize, { "Small", "Large" }, { 10, 20 });
            return true;
        }

        bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override
        {
            switch (id)
            {
                case QueltaPropertyIDName:               name = value.toString(); return true;
                case QueltaPropertyIDX:                  x = (int) value; return true;
                case QueltaPropertyIDObjectColour:       colour = value.toString(); return true;
                case QueltaPropertyIDLinkPropagateLabel: propagate = (bool) value; return true;
                case QueltaPropertyIDFontSize:           fontSize = (int) value; return true;
                default:                                 return false;
            }
        }

        juce::String name { "Amp" };
        int x = 10;
        juce::String colour { "Red" };
        bool propagate = false;
        int fontSize = 20;
    };

    template <typename Editor>
    Editor* xeditorOf (XObjectPropertyDisplay& grid, int propertyID)
    {
        for (int i = 0; i < grid.XgetNumRows(); ++i)
            if (grid.XgetRowPropertyID (i) == propertyID)
                return dynamic_cast<Editor*> (grid.XgetRowEditor (i));

        return nullptr;
    }
}

TEST (PropertyGrid, OneRowPerPropertyWithTheEditorOfItsKind)
{
    XSystemSetting::XensureInitialized();
    XGUIConstant::XinitializeConstant();
    XGridObject object;
    XObjectPropertyDisplay grid;
    grid.layoutWidth = 240;
    grid.XloadObjects ({ &object });

    EXPECT_EQ (grid.XgetNumRows(), 6);
    EXPECT_EQ (grid.XgetRowLabel (1)->getText(), XObjectPropertyDisplay::XgetPropertyName (QueltaPropertyIDName));
    EXPECT_FALSE (grid.XgetRowLabel (1)->getText().isEmpty());

    auto* id = xeditorOf<XInt32InputTextBox> (grid, QueltaPropertyIDComponentID);
    ASSERT_NE (id, nullptr);
    EXPECT_FALSE (id->XgetEditor().isEnabled()) << "read-only properties cannot be edited";
    ASSERT_NE (xeditorOf<XStringInputTextBox> (grid, QueltaPropertyIDName), nullptr);
    ASSERT_NE (xeditorOf<XColorComboBox> (grid, QueltaPropertyIDObjectColour), nullptr);
    ASSERT_NE (xeditorOf<XBooleanCheckBox> (grid, QueltaPropertyIDLinkPropagateLabel), nullptr);
    auto* fonts = xeditorOf<XNumberComboBox> (grid, QueltaPropertyIDFontSize);
    ASSERT_NE (fonts, nullptr);
    EXPECT_EQ (fonts->comboBox.getText(), "Large");
    EXPECT_EQ (grid.getWidth(), 240);

    grid.XclearObjects();
    EXPECT_EQ (grid.XgetNumRows(), 0);
}

TEST (PropertyGrid, ACommittedChangeReachesEverySelectedObjectAndMixedValuesShowThePlaceholder)
{
    XSystemSetting::XensureInitialized();
    XGUIConstant::XinitializeConstant();
    XGridObject first, second;
    second.name = "Mixer";
    XObjectPropertyDisplay grid;
    grid.XloadObjects ({ &first, &second });

    auto* name = xeditorOf<XStringInputTextBox> (grid, QueltaPropertyIDName);
    ASSERT_NE (name, nullptr);
    EXPECT_EQ (name->XgetEditor().getText(), "<-->");
    EXPECT_EQ (xeditorOf<XInt32InputTextBox> (grid, QueltaPropertyIDX)->XgetEditor().getText(), "10");

    name->XgetEditor().setText ("Zone", false);
    name->textEditorTextChanged (name->XgetEditor());
    name->textEditorReturnKeyPressed (name->XgetEditor());
    EXPECT_EQ (first.name, "Zone");
    EXPECT_EQ (second.name, "Zone");

    // The rows are read again once the editor has returned.
    grid.XflushPendingRefresh();
    EXPECT_EQ (xeditorOf<XStringInputTextBox> (grid, QueltaPropertyIDName)->XgetEditor().getText(), "Zone");
}
