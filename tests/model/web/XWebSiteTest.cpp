#include "XWebTestSupport.h"

#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/project/XProjectPassword.h"
#include "foundation/XSystemSetting.h"
#include "HVBinaryData.h"

using namespace HVTest;

namespace
{
    class WebSite : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            folder = HVTest::XmakeScratchFolder ("WebSiteTest");
            folder.deleteRecursively();
            ASSERT_TRUE (folder.createDirectory().wasOk());
        }

        void TearDown() override   { folder.deleteRecursively(); }

        XControlPanelWebContainer* xaddPage (const juce::String& name, const juce::String& password = {})
        {
            auto* page = new XControlPanelWebContainer();
            page->XobjectInitialize();
            page->XsetName (name);
            page->password = password;
            pages.add (page);
            return page;
        }

        template <typename ClassType>
        ClassType* xaddTo (XControlPanelWebContainer& page, juce::uint16 id, int displayOrder)
        {
            auto object = XmakeWebObject<ClassType> (id);
            auto* raw = object.get();
            page.XaddChild (object.release());
            raw->displayOrder = displayOrder;
            return raw;
        }

        bool xcompile()
        {
            return XVirentolSMDevice::XgenericCompileWebPanels (nullptr, deviceIDs, dspDeviceIDs, generic, dspTypes, pages, status, message, folder);
        }

        juce::String xread (const juce::String& path) const   { return folder.getChildFile (path).loadFileAsString(); }

        juce::File folder;
        juce::OwnedArray<XBaseObject> pages;
        XDeviceIDMap deviceIDs, dspDeviceIDs;
        XDeviceParameterMap generic;
        XDSPTypeMap dspTypes;
        QueltaResultStatus status = QueltaResultStatusOkay;
        juce::String message;
    };
}

TEST_F (WebSite, AnEmptyListGivesTheNoticesAndEmptyFiles)
{
    ASSERT_TRUE (xcompile()) << message;
    const auto index = xread ("web/index.html");
    EXPECT_TRUE (index.contains ("<div class=\"XMessage\">\n<p>No control page defined!</p></div>\n")) << index;
    EXPECT_TRUE (index.contains ("to setup web control page</p></div>\n</div>\n</body>\n</html>\n")) << index;
    EXPECT_EQ (xread ("web/password.conf"), "<QUELTA>\n</QUELTA>");
    EXPECT_EQ (xread ("web/webserver.conf"), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n<DSP_DATA>\n</DSP_DATA>\n</QUELTA>");
    EXPECT_EQ (xread ("project.conf"), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QUELTA>\n<PROJECT NAME=\"\">\n</PROJECT>\n</QUELTA>\n");
    EXPECT_EQ (status, QueltaResultStatusOkay);
}

TEST_F (WebSite, PagesAreWalkedInDisplayOrderAndNamedByTheirFiles)
{
    auto* page = xaddPage ("Main Room 2");
    xaddTo<XDrawingRectangleComponent> (*page, 1, 5);   // A
    xaddTo<XDrawingRectangleComponent> (*page, 2, 2);   // B
    xaddTo<XDrawingRectangleComponent> (*page, 3, 9);   // C
    xaddTo<XDrawingWebBrowserComponent> (*page, 4, 1);  // no entry of its own: nothing in the list
    xaddPage ("Zone A");

    ASSERT_TRUE (xcompile()) << message;
    const auto script = xread ("web/javascript/XObjectList_0.js");
    EXPECT_TRUE (script.startsWith ("var G_pageIndex = 0;\nvar G_objectList = new Array(4);\nfunction XscreenInit()\n{\nG_objectList[0] =\n{\nobjType:\"Rectangle\", objName:\"X_2\", \n"))
        << script;
    EXPECT_LT (script.indexOf ("\"X_2\""), script.indexOf ("\"X_1\""));
    EXPECT_LT (script.indexOf ("\"X_1\""), script.indexOf ("\"X_3\""));
    EXPECT_TRUE (script.endsWith ("\n};\nXobjectListInit();\n}\n"));
    EXPECT_EQ (juce::StringArray::fromLines (script).indexOf ("x:10, y:70, width:120, height:30,", false, 0), 7);
    EXPECT_EQ (script.length() - script.replace ("\nx:", "").length(), 3 * 3) << "common fields only inside the three entries";
    EXPECT_EQ (page->XgetChildren()[0]->displayOrder, 2);
    EXPECT_EQ (page->XgetChildren()[1]->displayOrder, 1);
    EXPECT_EQ (page->XgetChildren()[2]->displayOrder, 3);
    EXPECT_EQ (page->XgetChildren()[3]->displayOrder, 0);

    const auto html = xread ("web/Main_Room_2.html");
    EXPECT_TRUE (html.contains (" Web Control - Main Room 2</title>\n")) << html;
    EXPECT_TRUE (html.contains ("<script src=\"javascript/XObjectList_0.js\"> </script>\n"));
    EXPECT_TRUE (html.contains ("<div class=\"XPageHeader\">\nPage - Main Room 2\n</div>\n"));
    EXPECT_FALSE (html.contains ("No control object defined!"));

    EXPECT_TRUE (xread ("web/Zone_A.html").contains ("No control object defined!"));
    EXPECT_TRUE (xread ("web/javascript/XObjectList_1.js").startsWith ("var G_pageIndex = 1;\nvar G_objectList = new Array(0);\n"));
    EXPECT_TRUE (xread ("web/index.html").contains ("<div><input class=\"XPageButton\" type=\"button\" value=\"Main Room 2\" "
                                                    "onClick=\"window.location='cgi/XLogin.php?PAGE=Main_Room_2.html'\"></div>\n"));
}

TEST_F (WebSite, AnEmptyPageNameStopsTheSiteWithStatus2)
{
    XLogCapture log ("web-empty-name");
    xaddPage ("First");
    xaddPage ("");
    xaddPage ("Third");

    EXPECT_FALSE (xcompile());
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "\nError compiling web control page.");
    EXPECT_FALSE (folder.getChildFile ("project.conf").exists());
    EXPECT_FALSE (folder.getChildFile ("web/Third.html").exists()) << "later pages are not written";
    EXPECT_TRUE (log.XcontainsLine ("Web page name is null or empty string. Web Panel NOT saved!"));
}

TEST_F (WebSite, ProtectedPagesAreListedWithASaltedHashAndTheirIndex)
{
    xaddPage ("Open");
    xaddPage ("Main Room", "s3cret<&>");
    ASSERT_TRUE (xcompile()) << message;

    const auto list = xread ("web/password.conf");
    EXPECT_FALSE (list.contains ("s3cret")) << "no password in the clear";
    const auto record = juce::parseXML (list);
    ASSERT_NE (record, nullptr) << list;
    auto* entry = record->getChildByName ("PAGE");
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getChildElementAllSubText ("PAGE_NAME", {}), "Main_Room.html");
    EXPECT_EQ (entry->getChildElementAllSubText ("PAGE_INDEX", {}), "1");

    const auto parts = juce::StringArray::fromTokens (entry->getChildElementAllSubText ("PASSWORD", {}), "$", {});
    ASSERT_EQ (parts.size(), 4);
    EXPECT_EQ (parts[0], "pbkdf2-sha256");
    EXPECT_EQ (parts[3], XProjectPassword::XderiveHash ("s3cret<&>", parts[2], parts[1].getIntValue()));
    EXPECT_EQ (record->getNumChildElements(), 1) << "an open page has no record";
}

TEST_F (WebSite, HostileTextsKeepTheScriptsParsableAndReadBackLiterally)
{
    if (! XhaveNode())
        GTEST_SKIP() << "node is not installed";

    const juce::String hostile ("\"</script><img src=x onerror=alert(1)>'\\" + juce::String::charToString (0x2028) + "end");
    auto* page = xaddPage ("Hall \"<b>&");
    auto* label = xaddTo<XDrawingLabelComponent> (*page, 1, 0);
    label->labelText = hostile;
    auto* button = xaddTo<XControlButtonComponent> (*page, 2, 1);
    button->buttonType = 4;
    button->buttonOffText = hostile;
    button->buttonOffColor = hostile;
    auto* preset = xaddTo<XControlPresetButtonComponent> (*page, 3, 2);
    preset->presetName = "two\nlines " + hostile;
    preset->dspParameters.add (XwebParameter (7));
    auto definition = XwebDefinition (0, 1, { hostile, "b" }, hostile);
    preset->parameterDefinition = definition.get();

    ASSERT_TRUE (xcompile()) << message;
    const auto html = xread ("web/Hall___b__.html");
    EXPECT_TRUE (html.contains ("Page - Hall &quot;&lt;b&gt;&amp;\n")) << html;
    EXPECT_FALSE (html.contains ("<b>"));

    // The object list runs in node with a stand-in start and prints the texts it holds.
    const auto probe = folder.getChildFile ("probe.js");
    ASSERT_TRUE (probe.replaceWithText ("const fs = require('fs');\nglobal.XobjectListInit = function () {};\n"
                                        "eval(fs.readFileSync(process.argv[2], 'utf8') + '\\nXscreenInit(); global.L = G_objectList;');\n"
                                        "process.stdout.write(JSON.stringify([L[0].labelText, L[1].objLabel, L[1].objOffColor, L[2].presetNameString, L[2].unit, L[2].str[0]]));\n"));
    int exitCode = -1;
    const auto output = XrunNode ({ probe.getFullPathName(), folder.getChildFile ("web/javascript/XObjectList_0.js").getFullPathName() }, exitCode);
    ASSERT_EQ (exitCode, 0) << output;
    const auto texts = juce::JSON::parse (output);
    ASSERT_TRUE (texts.isArray()) << output;
    const juce::String web = hostile;   // no line feed in it, so the web form is the same
    EXPECT_EQ (texts[0].toString(), web);
    EXPECT_EQ (texts[1].toString(), web);
    EXPECT_EQ (texts[2].toString(), hostile);
    EXPECT_EQ (texts[3].toString(), "two\nlines " + hostile);
    EXPECT_EQ (texts[4].toString(), hostile);
    EXPECT_EQ (texts[5].toString(), hostile);
}

TEST_F (WebSite, TheClientKeepsParameterKeysApartAndNamesValuesFromTheMinimum)
{
    if (! XhaveNode())
        GTEST_SKIP() << "node is not installed";

    int size = 0;
    const char* core = HVBinaryData::getNamedResource ("XBaseCore_js", size);
    ASSERT_NE (core, nullptr);
    const auto coreFile = folder.getChildFile ("XBaseCore.js");
    ASSERT_TRUE (coreFile.replaceWithData (core, (size_t) size));

    // Keys of device 1 module "23" and device 12 module "3" must differ, and a value list
    // starts at the control's minimum (the texts are written for minimum to maximum).
    const auto probe = folder.getChildFile ("probe.js");
    ASSERT_TRUE (probe.replaceWithText ("const fs = require('fs');\nglobal.window = { addEventListener: function () {} };\n"
                                        "eval(fs.readFileSync(process.argv[2], 'utf8') + '\\nglobal.K = XproxyKeyText; global.D = XdisplayString;');\n"
                                        "const list = { mapStr: true, str: ['Low', 'High'], min: 1 };\n"
                                        "process.stdout.write(JSON.stringify([K(1, '23', 4, 5, 6, 7, 8) === K(12, '3', 4, 5, 6, 7, 8),"
                                        " D(list, 1), D(list, 2), D(list, 0)]));\n"));
    int exitCode = -1;
    const auto output = XrunNode ({ probe.getFullPathName(), coreFile.getFullPathName() }, exitCode);
    ASSERT_EQ (exitCode, 0) << output;
    EXPECT_EQ (output, "[false,\"Low\",\"High\",\"0\"]");
}
