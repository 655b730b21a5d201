#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "../support/XScriptedMessageBox.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinition.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDanteLuaDevice.h"

using namespace HVTest;

namespace
{
    class XDanteLuaDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
        }

        /** A driver in the Lua library (and, through its signature, in the signature index). */
        XLuaDeviceDriverDefinition* xaddDriver (int id, const juce::String& sign, bool installed = true)
        {
            auto element = juce::parseXML ("<DEFINITION ID=\"" + juce::String (id) + "\" NAME=\"Drv " + juce::String (id)
                                           + "\" DESC=\"Amp &amp; more\" MANUFACTURER=\"Acme\" AUTHOR=\"Ann\" C_DATE=\"2026-01-02\""
                                           " VERSION=\"2.1\" SIGN=\"" + XXMLUtility::XconvertTextForXML (sign) + "\"/>");
            EXPECT_TRUE (XLuaDeviceDriverDefinitionLibrary::XgetInstalled()->xloadComponentDefinition (element.get()));
            auto* driver = XDefinitionLibraryManager::XgetLuaDeviceDriverDefinition ((unsigned int) id);

            if (driver != nullptr)
                driver->installed = installed;

            return driver;
        }

        std::unique_ptr<XDanteLuaDevice> xdevice (int id, const juce::String& sign)
        {
            std::unique_ptr<XDanteLuaDevice> device (XmakeDevice<XDanteLuaDevice> (id));
            device->signature = sign;
            device->description = "Amp";
            device->manufacturer = "Acme";
            device->author = "Ann";
            device->creationDate = "2026-01-02";
            return device;
        }
    };
}

TEST_F (XDanteLuaDeviceTest, OfficialDriverNotInstalledFailsWithTheInstallText)
{
    auto device = xdevice (4000123, {});
    int replacement = -1;
    bool changed = true;
    juce::String message;

    EXPECT_FALSE (device->XcheckAndValidateCustomLuaDriver (replacement, changed, message));
    EXPECT_EQ (replacement, 0);
    EXPECT_FALSE (changed);
    EXPECT_TRUE (message.startsWith (XLiteral::XgetText (466) + "4000123\n      - "));
    EXPECT_TRUE (message.contains ("Amp")) << message;
    EXPECT_TRUE (message.endsWith (XLiteral::XgetText (468)));

    xaddDriver (4000123, {});
    message.clear();
    EXPECT_TRUE (device->XcheckAndValidateCustomLuaDriver (replacement, changed, message));
    EXPECT_TRUE (message.isEmpty());
}

TEST_F (XDanteLuaDeviceTest, CustomDriverIsFoundBySignatureOnlyWhenTheUserAgrees)
{
    xaddDriver (4500200, "sig-A");
    XScriptedMessageBox box;

    struct Case { int deviceID; const char* sign; bool answer; bool passes; int replacement; bool changed; bool asked; };
    const Case cases[] = {
        { 4500100, "sig-A", true,  true,  4500200, true,  true },
        { 4500100, "sig-A", false, false, 0,       false, true },
        { 4500200, "sig-A", true,  true,  4500200, false, false },
        { 4500100, "sig-B", true,  false, 0,       false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.deviceID) + " " + c.sign + (c.answer ? " yes" : " no"));
        const auto askedBefore = box.shown.size();

        if (c.asked)
            box.XqueueAnswer (c.answer);

        auto device = xdevice (c.deviceID, c.sign);
        int replacement = -1;
        bool changed = false;
        juce::String message;

        EXPECT_EQ (device->XcheckAndValidateCustomLuaDriver (replacement, changed, message), c.passes);
        EXPECT_EQ (replacement, c.replacement);
        EXPECT_EQ (changed, c.changed);
        EXPECT_EQ (box.shown.size() > askedBefore, c.asked);
        EXPECT_EQ (message.startsWith (XLiteral::XgetText (467) + juce::String (c.deviceID)), ! c.passes);

        if (c.asked)
            EXPECT_TRUE (box.shown.back().message.contains ("Ann")) << "the user sees the driver's author";
    }
}

TEST_F (XDanteLuaDeviceTest, SavedAttributesComeFromTheInstalledDriver)
{
    xaddDriver (4000001, "sig-official");
    xaddDriver (4500001, "a\"b<c");

    auto official = xdevice (4000001, "old");
    const auto officialText = XwriteElement (*official);
    EXPECT_NE (officialText.find (" LUA_MANF=\"Acme\" LUA_AUTHOR=\"Ann\" LUA_CDATE=\"2026-01-02\" LUA_DESC=\"Amp &amp; more\""),
               std::string::npos) << officialText;
    EXPECT_EQ (officialText.find ("LUA_SIGN"), std::string::npos);

    auto custom = xdevice (4500001, "old");
    const auto customText = XwriteElement (*custom);
    EXPECT_NE (customText.find (" LUA_SIGN=\"a&quot;b&lt;c\""), std::string::npos) << customText;

    // Save, reopen, save: the same bytes.
    auto element = XparseElement (customText);
    ASSERT_NE (element, nullptr);
    std::unique_ptr<XDanteLuaDevice> reopened (XmakeDevice<XDanteLuaDevice> (4500001));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (reopened->signature, "a\"b<c");
    EXPECT_EQ (XwriteElement (*reopened), customText);
}

TEST_F (XDanteLuaDeviceTest, WithoutItsDriverADeviceKeepsTheDriverFactsInTheFile)
{
    auto device = xdevice (4500777, "keep-me & \"<sig>\"");
    const auto text = XwriteElement (*device);
    EXPECT_NE (text.find (" LUA_SIGN=\"keep-me &amp; &quot;&lt;sig&gt;&quot;\""), std::string::npos) << text;

    auto element = XparseElement (text);
    std::unique_ptr<XDanteLuaDevice> reopened (XmakeDevice<XDanteLuaDevice> (4500777));
    ASSERT_TRUE (reopened->XloadXML (element.get()));
    EXPECT_EQ (reopened->signature, "keep-me & \"<sig>\"");
    EXPECT_EQ (reopened->manufacturer, "Acme");
    EXPECT_EQ (reopened->creationDate, "2026-01-02");
    EXPECT_EQ (reopened->author, "Ann");
}

TEST_F (XDanteLuaDeviceTest, AnIDOutsideTheDriverRangeIsRefusedAndLogged)
{
    XLogCapture log;
    auto device = xdevice (900001, {});
    int replacement = 0;
    bool changed = false;
    juce::String message ("untouched");
    EXPECT_FALSE (device->XcheckAndValidateCustomLuaDriver (replacement, changed, message));
    EXPECT_EQ (message, "untouched");
    EXPECT_TRUE (log.XcontainsLine ("XDanteLuaDevice::XcheckValidCustomLuaDriver: Object ID not Lua device : 900001"));
}
