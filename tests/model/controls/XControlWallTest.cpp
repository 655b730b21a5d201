#include "XControlTestSupport.h"

#include "model/controls/image/XControlImageData.h"
#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/core/XPropertyDataList.h"
#include "../support/XScriptedMessageBox.h"

using namespace HVTest;

namespace
{
    using Wall = XControlMurvelControlComponent;

    std::unique_ptr<Wall> xwall()
    {
        XregisterModelClasses();
        return std::unique_ptr<Wall> (dynamic_cast<Wall*> (XBaseObject::XcreateObject ((QueltaObjectID) 113003, nullptr, nullptr)));
    }

    std::unique_ptr<Wall> xread (const juce::String& xml)
    {
        auto wall = xwall();
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr) << xml;
        EXPECT_TRUE (wall->XloadXML (element.get())) << xml;
        return wall;
    }

    std::string xwrite (Wall& wall)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (wall.XupdateXML (&stream, true, false, false));
        return XwrittenBytes (stream);
    }

    bool xedit (Wall& wall, int row, juce::var value)
    {
        return wall.XupdatePropertyAttributes ((QueltaPropertyID) row, value);
    }
}

class ControlWall : public XControlFixture
{
protected:
    XScriptedMessageBox boxes;
};

TEST_F (ControlWall, NumbersKeepTheirLowBitsAndActionButtonsAlwaysSend)
{
    EXPECT_EQ (xread ("<COMPONENT CONTROLLER_ID=\"300\"/>")->controllerID, 44);
    EXPECT_EQ (xwrite (*xread ("<COMPONENT/>")).find ("CONTROLLER_ID"), std::string::npos);

    struct Case { const char* reverse; int stored; bool written; };
    const Case cases[] = { { "TRUE", 0, false }, { "1", 1, true }, { "2", 2, false } };

    for (auto& c : cases)
    {
        auto wall = xread (juce::String ("<COMPONENT REVERSE=\"") + c.reverse + "\"/>");
        EXPECT_EQ (wall->reverse, c.stored) << c.reverse;
        EXPECT_EQ (xwrite (*wall).find (" REVERSE=\"1\"") != std::string::npos, c.written) << c.reverse;
    }

    EXPECT_TRUE (xread ("<COMPONENT ACTION_TYPE=\"2\"/>")->alwaysSend);
    EXPECT_FALSE (xread ("<COMPONENT ACTION_TYPE=\"1\"/>")->alwaysSend);
}

TEST_F (ControlWall, OptionStringsSplitOutsideQuotesAndWriteBackUnchanged)
{
    struct Case { const char* text; juce::StringArray expected; };
    const Case cases[] = {
        { "one,'two, three',,four", { "one", "'two, three'", "", "four" } },
        { "word,", { "word", "" } },
        { "", {} },
        { ",a", { "", "a" } },
        { "'open, rest", { "'open, rest" } },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (Wall::XsplitOptionString (c.text), c.expected) << c.text;

        auto wall = xread (juce::String ("<COMPONENT OPT_STR=\"") + c.text + "\"/>");
        const auto written = xwrite (*wall);

        if (c.expected.isEmpty())
            EXPECT_EQ (written.find ("OPT_STR"), std::string::npos);
        else
            EXPECT_NE (written.find (std::string (" OPT_STR=\"") + c.text + "\""), std::string::npos) << written;
    }

    // A quote or an ampersand taken over from a dial's option label keeps the file well-formed.
    auto wall = xwall();
    wall->XsetGenericControlOptionStringList ("a&b,say \"hi\"");
    const auto written = xwrite (*wall);
    EXPECT_NE (written.find (" OPT_STR=\"a&amp;b,say &quot;hi&quot;\""), std::string::npos);
    EXPECT_EQ (xread (juce::String (written))->optionStrings, juce::StringArray ({ "a&b", "say \"hi\"" }));
}

TEST_F (ControlWall, OptionTextsNameTheValuesOfAProtocolBinding)
{
    auto wall = xwall();
    wall->controlType = 3;
    wall->XcreateInitialGenericControlParameter();
    wall->uiMin = 0;
    wall->uiMax = 4;
    wall->uiStep = 2;
    wall->XsetGenericControlOptionStringList ("Off,On");

    EXPECT_EQ (wall->XgetDSPDisplayStirngFromDisplayRawValue (0), "Off");
    EXPECT_EQ (wall->XgetDSPDisplayStirngFromDisplayRawValue (1), "Off");
    EXPECT_EQ (wall->XgetDSPDisplayStirngFromDisplayRawValue (3), "On");
    EXPECT_EQ (wall->XgetDSPDisplayStirngFromDisplayRawValue (4), "4");   // the base text

    wall->uiStep = 0;   // a file may hold it: counts as 1, no division by zero
    EXPECT_EQ (wall->XgetDSPDisplayStirngFromDisplayRawValue (1), "On");
}

TEST_F (ControlWall, LabelsAndActionTypesAreChecked)
{
    auto wall = xwall();
    ASSERT_TRUE (wall->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));   // raw -100..100 step 5

    EXPECT_FALSE (xedit (*wall, 33, "ABCDEFGHIJK"));
    EXPECT_EQ (boxes.shown.back().message, "Number of characters in control object label is over display limit of : 10");
    EXPECT_TRUE (xedit (*wall, 33, juce::String (juce::CharPointer_UTF8 ("\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4"))));
    EXPECT_FALSE (xedit (*wall, 33, ""));
    EXPECT_EQ (boxes.shown.back().message, "Control object label cannot be empty.");

    EXPECT_FALSE (xedit (*wall, 178, 1));   // "None"
    wall->uiMin = -20;
    EXPECT_TRUE (xedit (*wall, 178, 3));    // action button
    EXPECT_EQ (wall->targetValue, -20 > -100 ? -20 : -100);

    // Selection lists: 40 steps of 5 fit, 65 steps do not.
    EXPECT_TRUE (xedit (*wall, 178, 5));
    EXPECT_EQ (wall->targetValue, -1);

    auto wide = xwall();
    ASSERT_TRUE (wide->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));   // raw 0..255 step 1
    wide->uiMax = 64;
    EXPECT_TRUE (xedit (*wide, 178, 5));
    auto wider = xwall();
    ASSERT_TRUE (wider->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    wider->uiMax = 65;
    EXPECT_FALSE (xedit (*wider, 178, 5));
    EXPECT_EQ (boxes.shown.back().message, "Selection list has too many values. Max supported items : 64");
}

TEST_F (ControlWall, SliderTimeoutDefaultIsNinetyNineOnTheSheet)
{
    auto wall = xwall();
    ASSERT_TRUE (wall->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
    wall->actionType = 3;
    XPropertyDataList list;
    wall->XloadPropertyAttributes (list, true, true);
    EXPECT_EQ ((int) list.XgetPropertyData ((QueltaPropertyID) 179)->value, 99);

    EXPECT_TRUE (xedit (*wall, 179, 99));
    EXPECT_EQ (xwrite (*wall).find ("SLIDER_TIMEOUT"), std::string::npos);
    EXPECT_TRUE (xedit (*wall, 179, -1));
    EXPECT_NE (xwrite (*wall).find (" SLIDER_TIMEOUT=\"-1\""), std::string::npos);
}

TEST_F (ControlWall, ImageDataTravelsInTheElementWithinItsLimit)
{
    auto wall = xwall();
    const char bytes[] = { 1, 2, 3 };
    wall->imageData.replaceAll (bytes, 3);
    const auto written = xwrite (*wall);
    const auto at = written.find (" IMAGE_DATA=\"");
    ASSERT_NE (at, std::string::npos);
    EXPECT_EQ (written.substr (at + 13, 2), "3.");
    EXPECT_EQ (xread (juce::String (written))->imageData, wall->imageData);
    EXPECT_EQ (xwrite (*xwall()).find ("IMAGE_DATA"), std::string::npos);

    XLogCapture log ("wall-image");
    auto huge = xread ("<COMPONENT IMAGE_DATA=\"99999999999.abc\"/>");
    EXPECT_TRUE (huge->imageData.isEmpty());
    EXPECT_TRUE (log.XcontainsLine ("Image data refused"));

    auto overCap = xread ("<COMPONENT IMAGE_DATA=\"2097153.abc\"/>");
    EXPECT_TRUE (overCap->imageData.isEmpty());
}

TEST_F (ControlWall, LabelImageIsReadOnlyWhenPickedAndMustBeAnImage)
{
    auto folder = XmakeScratchFolder ("wall-images");
    juce::Image image (juce::Image::RGB, 2, 2, true);
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));
    ASSERT_TRUE (folder.getChildFile ("label.png").replaceWithData (png.getData(), png.getDataSize()));
    ASSERT_TRUE (folder.getChildFile ("text.png").replaceWithText ("not an image"));

    auto wall = xwall();
    EXPECT_TRUE (wall->XsetLabelImageFromFile ("label.png", folder));
    EXPECT_EQ (wall->imageName, "label.png");
    EXPECT_EQ ((size_t) wall->imageData.getSize(), png.getDataSize());

    XLogCapture log ("wall-image-file");
    auto other = xwall();
    EXPECT_FALSE (other->XsetLabelImageFromFile ("text.png", folder));
    EXPECT_FALSE (other->XsetLabelImageFromFile ("missing.png", folder));
    EXPECT_TRUE (other->imageData.isEmpty());
    EXPECT_TRUE (other->imageName.isEmpty());

    // A project load never reads the file: only the element's bytes count.
    auto loaded = xread ("<COMPONENT IMAGE=\"label.png\" LABEL_IMAGE=\"TRUE\"/>");
    EXPECT_TRUE (loaded->imageData.isEmpty());
}

TEST_F (ControlWall, AnActionButtonSendsTheLargerOfTheUIMinimumAndTheDefinitionsMinimum)
{
    XaddModule (21, "Trims", Xparameter (0, "MODULE", "D_MIN=\"-10\" D_MAX=\"10\""));

    struct Case { const char* module; int uiMin; int expected; };
    const Case cases[] = { { "Trims", -20, -10 }, { "Trims", -5, -5 }, { "Trims", -10, -10 }, { nullptr, -20, -20 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.module != nullptr ? c.module : "no definition") + " " + juce::String (c.uiMin));
        auto wall = xwall();

        if (c.module != nullptr)
            ASSERT_TRUE (wall->XaddDSPParameter (XmakeOwnParameter (c.module, 0)));

        wall->uiMin = c.uiMin;
        EXPECT_TRUE (xedit (*wall, 178, 3));    // action button
        EXPECT_EQ (wall->actionType, 2);
        EXPECT_EQ (wall->targetValue, c.expected);
    }
}
