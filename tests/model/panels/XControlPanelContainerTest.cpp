#include "XPanelTestSupport.h"

#include "model/controls/button/XControlButtonComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/panels/XControlPanelLuaContainer.h"
#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/panels/XLuaDriverContainer.h"
#include "foundation/XSystemSetting.h"

#include "HVBinaryData.h"

using namespace HVTest;

namespace
{
    bool xpresent (const XPropertyDataList& list, int id)
    {
        const auto* entry = list.XgetPropertyData ((QueltaPropertyID) id);
        return entry != nullptr && entry->present;
    }
}

namespace
{
    using Panel = XControlPanelContainer;

    /** Every panel kind the factory makes, with its element. */
    struct Kind { int objectType; const char* element; unsigned int pasteBit; };

    const Kind C_kinds[] {
        { 130003, "PC_PANEL", 16 },       { 130004, "MINI_PANEL", 32 },     { 130009, "TOUCH_PANEL", 8 },
        { 130015, "WEB_PANEL", 64 },      { 130027, "LUA_PANEL", 128 },     { 130023, "MURVEL_PANEL", 512 },
        { 130020, "DEVOZI_PANEL", 128 },  { 130021, "EXPANABLE_PANEL", 0 }, { 130024, "CAN_PANEL", 32 },
    };

    std::unique_ptr<Panel> xread (int objectType, const juce::String& xml)
    {
        auto panel = XmakePanelObject<Panel> (objectType);
        EXPECT_NE (panel, nullptr) << objectType;
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr) << xml;
        EXPECT_TRUE (panel->XloadXML (element.get())) << xml;
        return panel;
    }

    juce::String xpanelText (const char* element, const juce::String& attributes, const juce::String& children = {})
    {
        return juce::String ("<") + element + " NAME=\"Page\" " + attributes + ">" + children + "</" + element + ">";
    }

    const juce::String C_dial { "<COMPONENT DEF_ID=\"112000\" X=\"10\" Y=\"20\" WIDTH=\"60\" HEIGHT=\"80\" DISPLAY_ORDER=\"0\">"
                                "<DSP_CONTROL MN=\"GAIN\" MID=\"3\" MT=\"2\" C=\"1\" A=\"0\" P=\"4\"/></COMPONENT>" };
}

TEST (ControlPanels, EveryKindKeepsItsBytesWhenSavedReadAndSavedAgain)
{
    const juce::String attributes { "PASSWORD=\"a&amp;b\" AUTO_LOGOUT=\"TRUE\" TIMEOUT_HOME=\"TRUE\" TIMEOUT_TIME=\"30\" "
                                    "BG_COLOR=\"red\" BG_IMAGE=\"back.png\" BG_IMAGE_DATA=\"3.PtNB\" SYS=\"TRUE\" "
                                    "BUS_ID=\"9\" RESOURCE=\"CAN_B4_xml\"" };

    for (const auto& kind : C_kinds)
    {
        auto first = xread (kind.objectType, xpanelText (kind.element, attributes, C_dial));
        const auto saved = XwriteObjectAsSaved (*first);
        EXPECT_EQ (saved.find (juce::String ("\n<" + juce::String (kind.element)).toStdString()), 0u) << saved;
        EXPECT_NE (saved.find ("</" + std::string (kind.element) + ">"), std::string::npos) << saved;
        ASSERT_EQ (first->XgetChildren().size(), 1) << kind.element;

        auto element = XparseElement (saved);
        ASSERT_NE (element, nullptr) << saved;
        auto second = XmakePanelObject<Panel> (kind.objectType);
        ASSERT_TRUE (second->XloadXML (element.get())) << saved;
        EXPECT_EQ (XwriteObjectAsSaved (*second), saved) << kind.element;
        EXPECT_EQ (second->password, "a&b");
        EXPECT_EQ (second->backgroundImageData.getSize(), 3u);
    }
}

TEST (ControlPanels, ImageDataOfThreeBytesIsWrittenAsCountPointAndFourCharacters)
{
    auto panel = XmakePanelObject<Panel> (130003);
    panel->backgroundImageName = "logo.png";
    panel->backgroundImageData.replaceAll ("abc", 3);
    const auto text = XwriteObjectAsSaved (*panel);
    const auto at = text.find (" BG_IMAGE_DATA=\"");
    ASSERT_NE (at, std::string::npos) << text;
    const auto value = text.substr (at + 16, text.find ('"', at + 16) - at - 16);
    EXPECT_EQ (value.substr (0, 2), "3.");
    EXPECT_EQ (value.size(), 6u);

    juce::MemoryBlock back;
    ASSERT_TRUE (back.fromBase64Encoding (value));
    EXPECT_EQ (back.toString(), "abc");
}

TEST (ControlPanels, AnImageNamedAfterAResourceIsSavedWithoutItsData)
{
    auto panel = XmakePanelObject<Panel> (130024);
    panel->backgroundImageName = "Mini_B4_png";
    panel->backgroundImageData.replaceAll ("abc", 3);
    EXPECT_EQ (XwriteObjectAsSaved (*panel).find ("BG_IMAGE_DATA"), std::string::npos);
}

TEST (ControlPanels, AttributesReadAsTheFileStatesThem)
{
    struct Case { const char* attributes; bool autoLogout; bool timeoutLogout; int timeout; const char* colour; };
    const Case cases[] {
        { "AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"TRUE\"", false, false, 120, "transparentBlack" },   // no password
        { "PASSWORD=\"x\" AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"true\"", true, false, 120, "transparentBlack" },
        { "TIMEOUT_TIME=\"0\" BG_COLOR=\"blue\"", false, false, 0, "blue" },
        { "TIMEOUT_TIME=\"abc\"", false, false, 0, "transparentBlack" },
        { "TIMEOUT_TIME=\"-5\"", false, false, -5, "transparentBlack" },
    };

    for (const auto& c : cases)
    {
        auto panel = xread (130003, xpanelText ("PC_PANEL", c.attributes));
        EXPECT_EQ (panel->autoLogout, c.autoLogout) << c.attributes;
        EXPECT_EQ (panel->timeoutLogout, c.timeoutLogout) << c.attributes;
        EXPECT_EQ (panel->timeoutTime, c.timeout) << c.attributes;
        EXPECT_EQ (panel->backgroundColour, c.colour) << c.attributes;
    }

    // Neither flag is written without a password; 120 and an empty colour are not written.
    auto panel = xread (130003, xpanelText ("PC_PANEL", "AUTO_LOGOUT=\"TRUE\""));
    panel->backgroundColour = {};
    const auto text = XwriteObjectAsSaved (*panel);
    EXPECT_EQ (text.find ("AUTO_LOGOUT"), std::string::npos) << text;
    EXPECT_EQ (text.find ("TIMEOUT_TIME"), std::string::npos) << text;
    EXPECT_EQ (text.find ("BG_COLOR"), std::string::npos) << text;
}

TEST (ControlPanels, HostileImageAttributesAreRefusedWithoutLosingThePanel)
{
    XLogCapture log ("hostile-panel");
    const auto huge = juce::String ("99999999999.") + juce::String::repeatedString ("A", 64);
    const juce::String attributes { "BG_IMAGE=\"../../etc/passwd\" BG_IMAGE_DATA=\"" + huge + "\"" };
    auto panel = xread (130003, xpanelText ("PC_PANEL", attributes, C_dial));

    EXPECT_TRUE (panel->backgroundImageData.isEmpty());
    EXPECT_EQ (panel->backgroundImageName, "passwd");
    EXPECT_EQ (panel->XgetChildren().size(), 1);
    EXPECT_TRUE (log.XcontainsLine ("Image data refused"));

    // A file never points the loader at a path: the bare name is looked up in the data folder.
    juce::String message;
    EXPECT_FALSE (panel->XloadBackgroundImageDataFromImageName (message));
    EXPECT_TRUE (message.startsWith ("Image File Not Found:")) << message;
    EXPECT_TRUE (message.endsWith (XSystemSetting::XgetApplicationDataFolder().getFullPathName() + "/passwd")) << message;

    for (const char* name : { "..", "C:\\x\\..", "/" })
    {
        auto odd = xread (130003, xpanelText ("PC_PANEL", juce::String ("BG_IMAGE=\"") + name + "\""));
        EXPECT_TRUE (odd->backgroundImageName.isEmpty()) << name;
    }
}

TEST (ControlPanels, BackgroundImageComesFromTheDataFolderThenTheResources)
{
    auto panel = XmakePanelObject<Panel> (130020);
    juce::String message;
    panel->backgroundImageName = {};
    EXPECT_FALSE (panel->XloadBackgroundImageDataFromImageName (message));
    EXPECT_EQ (message, "No image name specified. Please retry.");

    panel->backgroundImageName = "Mini_D1.png";   // a resource, under its resource name
    panel->imagePending = true;
    ASSERT_TRUE (panel->XloadBackgroundImageDataFromImageName (message)) << message;
    EXPECT_FALSE (panel->imagePending);
    int size = 0;
    ASSERT_NE (HVBinaryData::getNamedResource ("Mini_D1_png", size), nullptr);
    EXPECT_EQ (panel->backgroundImageData.getSize(), (size_t) size);
}

TEST (ControlPanels, ImageListHandsCopiesInPanelOrderAndRenamesThem)
{
    auto panel = XmakePanelObject<Panel> (130009);
    panel->backgroundImageName = "back.png";
    panel->backgroundImageData.replaceAll ("bg", 2);

    std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) 112005, panel.get(), nullptr));
    auto* button = dynamic_cast<XControlButtonComponent*> (made.get());
    ASSERT_NE (button, nullptr);
    button->buttonImageName = "off.png";
    button->buttonImageData.replaceAll ("off", 3);
    button->buttonOnImageName = "on.png";   // named, without data: a warning, not an image
    button->imageInSystem = button->onImageInSystem = false;
    panel->XaddChild (made.release());

    XVirentolPanelImageConfig::Ptr config = new XVirentolPanelImageConfig();
    auto status = QueltaResultStatusOkay;
    juce::String message;
    panel->XgenerateImageList (config.get(), status, message);

    ASSERT_EQ (config->XgetNumImages(), 2);
    EXPECT_EQ (panel->backgroundImageName, "PanelImage_1");
    EXPECT_EQ (button->buttonImageName, "PanelImage_2");
    EXPECT_TRUE (button->imageInSystem);
    EXPECT_EQ (button->buttonOnImageName, "on.png");
    EXPECT_FALSE (button->onImageInSystem);
    EXPECT_EQ (status, QueltaResultStatusWarning);
    EXPECT_EQ (message, "Empty Image detected. Image name: on.png\n");

    // The upload keeps what the panel held when the list was made.
    button->buttonImageData.fillWith (0);
    EXPECT_EQ (config->XgetImage (1)->toString(), "off");

    // A warning never lowers an error; a pending background stays out of the list.
    auto error = QueltaResultStatusError;
    panel->imagePending = true;
    XVirentolPanelImageConfig::Ptr second = new XVirentolPanelImageConfig();
    panel->XgenerateImageList (second.get(), error, message);
    EXPECT_EQ (error, QueltaResultStatusError);
    EXPECT_EQ (second->XgetNumImages(), 1);
}

TEST (ControlPanels, ARecompileGivesEveryPictureTheSameNameAndWarnsOfNothing)
{
    // A button without an on-state picture, then a picture item: the empty place stays in the
    // list but is given no name, so the next compile neither warns of it nor hands its number
    // to the picture after it.
    auto panel = XmakePanelObject<Panel> (130009);
    std::unique_ptr<XBaseObject> madeButton (XBaseObject::XcreateObject ((QueltaObjectID) 112005, panel.get(), nullptr));
    std::unique_ptr<XBaseObject> madeImage (XBaseObject::XcreateObject ((QueltaObjectID) 112101, panel.get(), nullptr));
    auto* button = dynamic_cast<XControlButtonComponent*> (madeButton.get());
    auto* image = dynamic_cast<XDrawingImageComponent*> (madeImage.get());
    ASSERT_TRUE (button != nullptr && image != nullptr);
    button->buttonImageData.replaceAll ("off", 3);
    image->image.name = "stage.png";
    image->image.data.replaceAll ("stage", 5);
    panel->XaddChild (madeButton.release());
    panel->XaddChild (madeImage.release());

    for (int compile = 1; compile <= 2; ++compile)
    {
        SCOPED_TRACE (compile);
        XVirentolPanelImageConfig::Ptr config = new XVirentolPanelImageConfig();
        auto status = QueltaResultStatusOkay;
        juce::String message;
        panel->XgenerateImageList (config.get(), status, message);

        ASSERT_EQ (config->XgetNumImages(), 3);
        EXPECT_EQ (config->XgetImage (0)->toString(), "off");
        EXPECT_EQ (config->XgetImage (1)->getSize(), 0u);
        EXPECT_EQ (config->XgetImage (2)->toString(), "stage");
        EXPECT_EQ (button->buttonImageName, "PanelImage_1");
        EXPECT_EQ (button->buttonOnImageName, "");
        EXPECT_EQ (image->image.name, "PanelImage_3");
        EXPECT_EQ (status, QueltaResultStatusOkay);
        EXPECT_EQ (message, "");
    }
}

TEST (ControlPanels, EachKindTakesOnlyItsOwnPastedComponents)
{
    for (const auto& kind : C_kinds)
    {
        auto panel = XmakePanelObject<Panel> (kind.objectType);
        ASSERT_NE (panel, nullptr) << kind.objectType;

        for (unsigned int bit = 1; bit <= 1024; bit <<= 1)
            EXPECT_EQ (panel->XallowComponentPaste (bit), bit == kind.pasteBit) << kind.element << " bit " << bit;
    }
}

TEST (ControlPanels, PropertyRowsFollowThePanelKindAndThePassword)
{
    struct Case { int objectType; const char* password; std::vector<int> present; std::vector<int> absent; };
    const Case cases[] {
        { 130003, "", { 2, 70, 201 }, { 0, 1, 3, 152, 153, 209, 154 } },
        { 130003, "pw", { 70, 152, 153, 201 }, { 209 } },
        { 130004, "pw", { 152, 153, 201 }, { 70 } },
        { 130023, "pw", { 201 }, { 70, 152, 153 } },
        { 130027, "pw", { 154, 155 }, { 70, 152, 153, 201 } },
        { 130020, "", { 70, 154, 155, 201 }, {} },
        { 130024, "", { 201 }, { 70 } },
    };

    for (const auto& c : cases)
    {
        auto panel = XmakePanelObject<Panel> (c.objectType);
        panel->password = c.password;
        XPropertyDataList list;
        ASSERT_TRUE (panel->XloadPropertyAttributes (list, true, true));

        for (int id : c.present)
            EXPECT_TRUE (xpresent (list, id)) << c.objectType << " row " << id;

        for (int id : c.absent)
            EXPECT_FALSE (xpresent (list, id)) << c.objectType << " row " << id;
    }
}

TEST (ControlPanels, PropertyEditsKeepTheInvariants)
{
    auto panel = XmakePanelObject<Panel> (130020);
    auto edit = [&] (int id, juce::var value) { return panel->XupdatePropertyAttributes ((QueltaPropertyID) id, value); };

    EXPECT_TRUE (edit (70, "secret"));
    EXPECT_TRUE (edit (152, true));
    EXPECT_TRUE (edit (70, ""));
    EXPECT_FALSE (panel->autoLogout);
    EXPECT_TRUE (edit (209, 0));
    EXPECT_EQ (panel->timeoutTime, 120);
    EXPECT_TRUE (edit (154, "DEFAULT"));
    EXPECT_TRUE (panel->backgroundColour.isEmpty());
    EXPECT_TRUE (edit (155, "new.png"));
    EXPECT_TRUE (panel->imagePending);
    EXPECT_TRUE (edit (155, ""));
    EXPECT_FALSE (panel->imagePending);
    EXPECT_FALSE (edit (9999, 1));

    // A PC panel has no background rows.
    auto pc = XmakePanelObject<Panel> (130003);
    juce::var colour ("red");
    EXPECT_FALSE (pc->XupdatePropertyAttributes ((QueltaPropertyID) 154, colour));
}

TEST (ControlPanels, PasswordsNeverReachTheLog)
{
    XLogCapture log ("panel-password");
    auto panel = xread (130003, xpanelText ("PC_PANEL", "PASSWORD=\"hunter2-secret\" BG_IMAGE=\"/x/y.png\""));
    juce::var value ("other-secret");
    panel->XupdatePropertyAttributes ((QueltaPropertyID) 70, value);
    XwriteObjectAsSaved (*panel);
    EXPECT_FALSE (log.XcontainsLine ("secret"));
}

TEST (ControlPanels, DevoziControlsAreAllowedOnLuaDriverPagesOnly)
{
    EXPECT_FALSE (Panel::XisSupportDevoziControlElement (nullptr));
    auto driver = XmakePanelObject<XLuaDriverContainer> (130026);
    EXPECT_TRUE (Panel::XisSupportDevoziControlElement (driver.get()));
    auto other = XmakePanelObject<Panel> (130003);
    EXPECT_FALSE (Panel::XisSupportDevoziControlElement (other.get()));
}

TEST (ControlPanels, CloneCopiesThePanelSettingsAndTheImageBytes)
{
    auto source = xread (130020, xpanelText ("DEVOZI_PANEL", "PASSWORD=\"p\" TIMEOUT_LOGOUT=\"TRUE\" TIMEOUT_TIME=\"7\" "
                                                             "BG_IMAGE=\"b.png\" BG_IMAGE_DATA=\"3.PtNB\""));
    auto target = XmakePanelObject<Panel> (130020);
    source->XobjectClone (target.get(), true);
    EXPECT_EQ (target->password, "p");
    EXPECT_TRUE (target->timeoutLogout);
    EXPECT_EQ (target->timeoutTime, 7);
    EXPECT_EQ (target->backgroundImageData, source->backgroundImageData);
    EXPECT_NE (target->backgroundImageData.getData(), source->backgroundImageData.getData());
}
