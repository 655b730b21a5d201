#include "XControlTestSupport.h"

#include "model/controls/button/XControlButtonComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XUtility.h"

using namespace HVTest;

namespace
{
    using Button = XControlButtonComponent;

    std::unique_ptr<Button> xbutton()
    {
        XregisterModelClasses();
        return std::unique_ptr<Button> (dynamic_cast<Button*> (XBaseObject::XcreateObject ((QueltaObjectID) 112005, nullptr, nullptr)));
    }

    std::unique_ptr<Button> xread (const juce::String& xml)
    {
        auto button = xbutton();
        auto element = juce::parseXML (xml);
        EXPECT_TRUE (button->XloadXML (element.get())) << xml;
        return button;
    }

    std::string xwrite (Button& button, bool passOn = false)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (button.XupdateXML (&stream, true, false, passOn));
        return XwrittenBytes (stream);
    }

    bool xedit (Button& button, int row, juce::var value)
    {
        return button.XupdatePropertyAttributes ((QueltaPropertyID) row, value);
    }
}

class ControlButton : public XControlFixture {};

TEST_F (ControlButton, NewButtonIsAnActionButtonThatAlwaysSends)
{
    auto button = xbutton();
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->buttonType, 1);
    EXPECT_TRUE (button->alwaysSend);
    EXPECT_FALSE (button->onlineAvailable);

    const auto written = xwrite (*button);
    for (auto* name : { "BUTTON_MIN_HOLD_TIME", "BUTTON_REPEAT_TIME", "IMG_SYS", "BUTTON_IMG" })
        EXPECT_EQ (written.find (name), std::string::npos) << name;
}

TEST_F (ControlButton, KindsFromDefinitionNamesAndLabelsFromName)
{
    struct Case { const char* attributes; int kind; };
    const Case cases[] = {
        { "DEF_NAME=\"ToggleColorButton\"", 5 },
        { "DEF_NAME=\"ToggleColourButton\"", 0 },
        { "DEF_NAME=\"ActionColourButton\"", 2 },
        { "BUTTON_TYPE=\"4\" DEF_NAME=\"ActionButton\"", 4 },
    };

    for (auto& c : cases)
        EXPECT_EQ (xread (juce::String ("<COMPONENT ") + c.attributes + "/>")->buttonType, c.kind) << c.attributes;

    auto named = xread ("<COMPONENT NAME=\"Mute\"/>");
    EXPECT_EQ (named->buttonOffText, "Mute");
    EXPECT_EQ (named->buttonOnText, "Mute");
}

TEST_F (ControlButton, KindChangesMoveTheActionValue)
{
    auto button = xbutton();
    ASSERT_TRUE (button->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));   // raw minimum -100
    button->buttonType = 4;
    button->alwaysSend = false;
    button->uiMin = -500;
    button->uiMax = 50;

    EXPECT_TRUE (xedit (*button, 88, 1));
    EXPECT_EQ (button->targetValue, -100);
    EXPECT_EQ (button->uiMax, XControlBaseComponent::C_notSetMax);
    EXPECT_TRUE (button->alwaysSend);

    EXPECT_TRUE (xedit (*button, 88, 4));
    EXPECT_EQ (button->targetValue, -1);
    EXPECT_FALSE (button->alwaysSend);
    EXPECT_FALSE (xedit (*button, 88, 4));

    EXPECT_TRUE (xedit (*button, 176, 20));
    EXPECT_EQ (button->momentaryMinHoldTime, 50);
    EXPECT_TRUE (xedit (*button, 176, 51));
    EXPECT_EQ (button->momentaryMinHoldTime, 51);

    button->buttonOffColor = "Red";
    EXPECT_TRUE (xedit (*button, 82, XUtility::C_defaultColourName));
    EXPECT_TRUE (button->buttonOffColor.isEmpty());
}

TEST_F (ControlButton, ImagesAreReadWhenPickedAndTravelInTheElement)
{
    auto folder = XmakeScratchFolder ("button-images");
    juce::Image image (juce::Image::RGB, 2, 2, true);
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));
    ASSERT_TRUE (folder.getChildFile ("off.png").replaceWithData (png.getData(), png.getDataSize()));

    juce::MemoryBlock big;
    big.setSize (2097153, true);
    ASSERT_TRUE (folder.getChildFile ("big.png").replaceWithData (big.getData(), big.getSize()));

    auto button = xbutton();
    button->buttonType = 8;
    juce::String message;

    EXPECT_FALSE (button->XloadButtonImageDataFromFile ("", folder, message));
    EXPECT_EQ (message, "Image File Not Found:");
    EXPECT_FALSE (button->XloadButtonImageDataFromFile ("big.png", folder, message));
    EXPECT_EQ (message, "Image File larger than 2M image size limit, size =2097153");
    EXPECT_TRUE (button->buttonImageData.isEmpty());

    ASSERT_TRUE (button->XloadButtonImageDataFromFile ("off.png", folder, message));
    button->buttonImageName = "off.png";
    const auto written = xwrite (*button);
    EXPECT_NE (written.find (" BUTTON_IMG_DATA=\"" + std::to_string (png.getDataSize()) + "."), std::string::npos);

    auto reread = xread (juce::String (written));
    EXPECT_EQ (reread->buttonImageData, button->buttonImageData);
    EXPECT_EQ (xwrite (*reread), written);
}

TEST_F (ControlButton, EachKindGetsItsOwnPropertyRows)
{
    struct Case { int kind; std::vector<int> present, absent; };
    const Case cases[] = {
        { 1, { 88, 79, 32, 26 }, { 7, 78, 80, 81, 82, 176, 177 } },
        { 4, { 88, 78, 79, 32 }, { 7, 80, 81, 82, 176, 177, 26 } },
        { 5, { 88, 78, 79, 32, 82, 7 }, { 80, 81, 176, 177, 26 } },
        { 7, { 88, 81, 32, 26, 7 }, { 78, 79, 80, 82, 176, 177 } },
        { 8, { 88, 80, 81, 32, 7 }, { 78, 79, 82, 176, 177, 26 } },
        { 11, { 88, 78, 79, 82, 176, 177 }, { 80, 81, 26 } },
        { 12, { 88, 80, 81, 176, 177 }, { 78, 79, 82, 26 } },
        { 99, { 88, 79, 32, 7 }, { 78, 80, 81, 82, 176, 177, 26 } },
    };

    for (const auto& c : cases)
    {
        auto button = xbutton();
        button->buttonType = c.kind;
        XPropertyDataList list;
        button->XloadPropertyAttributes (list, true, true);

        for (int row : c.present)
        {
            auto* entry = list.XgetPropertyData ((QueltaPropertyID) row);
            EXPECT_TRUE (entry != nullptr && entry->present) << "kind " << c.kind << " row " << row;
        }

        for (int row : c.absent)
        {
            auto* entry = list.XgetPropertyData ((QueltaPropertyID) row);
            EXPECT_FALSE (entry != nullptr && entry->present) << "kind " << c.kind << " row " << row;
        }
    }
}

TEST_F (ControlButton, ATwoImageButtonWithBuiltInImagesWritesNoImageData)
{
    auto button = xbutton();
    button->buttonType = 8;
    button->buttonImageData.append ("off-bytes", 9);
    button->buttonOnImageData.append ("on-bytes", 8);

    button->buttonImageName = "MuteButton_png";
    button->buttonOnImageName = "PinButton_png";
    auto written = xwrite (*button);
    EXPECT_NE (written.find (" BUTTON_IMG_NAME=\"MuteButton_png\""), std::string::npos);
    EXPECT_NE (written.find (" BUTTON_ON_IMG_NAME=\"PinButton_png\""), std::string::npos);
    EXPECT_EQ (written.find ("IMG_DATA"), std::string::npos);

    // Image files of their own travel in the element.
    button->buttonImageName = "off.png";
    button->buttonOnImageName = "on.png";
    written = xwrite (*button);
    EXPECT_NE (written.find (" BUTTON_IMG_DATA=\""), std::string::npos);
    EXPECT_NE (written.find (" BUTTON_ON_IMG_DATA=\""), std::string::npos);
}
