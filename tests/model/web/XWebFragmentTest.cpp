#include "XWebTestSupport.h"

#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/controls/preset/XControlPresetButtonComponent.h"
#include "model/controls/text/XControlTextBoxComponent.h"
#include "model/core/components/XWebText.h"
#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"

using namespace HVTest;

namespace
{
    const std::string C_common = "x:10, y:70, width:120, height:30,\nfontSize:14, objColor:\"black\", borderColor:\"white\", textColor:\"lime\",\n";
    const std::string C_unbound = "numParam:0,\nnonControl:false,\nuimax:2147483647, uimin:-2147483647, uistep:2147483647, unit:\"\", showunit:true, precision:0";

    void xfreeMap (XWebParameterMap& map)
    {
        for (XWebParameterMap::Iterator i (map); i.next();)
            delete i.getValue();

        map.clear();
    }
}

TEST (WebFragments, YIsMovedBelowThePageHeader)
{
    struct Case { int y; const char* expected; };

    for (const auto& c : { Case { -30, "y:0," }, Case { -31, "y:-1," }, Case { 0, "y:30," } })
    {
        auto browser = XmakeWebObject<XDrawingWebBrowserComponent> (3);
        browser->y = c.y;
        const auto out = XwriteFragment (*browser);
        EXPECT_TRUE (out.result);
        EXPECT_NE (out.script.find (c.expected), std::string::npos) << c.y << ": " << out.script;
        EXPECT_EQ (out.html, "") << "a web browser item writes only the common fields";
    }
}

TEST (WebFragments, MissingDefinitionOrStreamFailsWithoutWriting)
{
    XLogCapture log ("web-null");
    auto rectangle = XmakeWebObject<XDrawingRectangleComponent> (7);
    rectangle->definition = nullptr;
    const auto out = XwriteFragment (*rectangle);
    EXPECT_FALSE (out.result);
    EXPECT_EQ (out.script, "G_objectList[0] =\n{\nobjType:\"Rectangle\", objName:\"X_7\", \n");
    EXPECT_EQ (out.html, "");
    EXPECT_TRUE (log.XcontainsLine ("XSizableComponent::XgenerateWebFiles: null file stream! Abort!"));
}

TEST (WebFragments, ControlLinesWriteTheBindingRangesAndTable)
{
    auto dial = XmakeWebObject<XControlDialComponent> (12);
    dial->dialType = 1;
    dial->dspParameters.add (XwebParameter (0x12AB));
    auto definition = XwebDefinition (0, 2, { "Off", "Low", "High" });
    dial->parameterDefinition = definition.get();
    dial->showUnit = false;
    dial->uiMax = 10;
    dial->uiMin = 0;
    dial->uiStep = 1;

    const auto out = XwriteFragment (*dial);
    EXPECT_EQ (out.script, "G_objectList[0] =\n{\nobjType:\"Dial\", objName:\"X_12\", \n" + C_common
                               + "numParam:1,\ndevice:[0x0000000012AB],\nmodName:[\"CPU____0\"],\nmodType:[3],\nmodNum:[17],\n"
                                 "channel:[0],\naux:[0],\nparam:[5],\nmax:2, min:0, step:1,\nmapStr:true, str:[\"Off\", \"Low\", \"High\"],\n"
                                 "nonControl:false,\nuimax:2, uimin:0, uistep:1, unit:\"\", showunit:false, precision:0\n};\n");
}

TEST (WebFragments, UIStepAndRangeFollowTheDefinition)
{
    struct Case { int uiStep; int definitionStep; const char* expected; };

    for (const auto& c : { Case { 2147483647, 5, "uistep:5," }, Case { 1, 5, "uistep:5," }, Case { 10, 5, "uistep:10," } })
    {
        auto dial = XmakeWebObject<XControlDialComponent> (1);
        auto definition = XwebDefinition (0, 100);
        definition->step = c.definitionStep;
        dial->parameterDefinition = definition.get();
        dial->uiStep = c.uiStep;
        const auto out = XwriteFragment (*dial);
        EXPECT_NE (out.script.find (c.expected), std::string::npos) << c.uiStep << ": " << out.script;
    }

    // UI 0..10 inside a 0..3 definition with dynamic names: uimax 3 and the first four names.
    auto dial = XmakeWebObject<XControlDialComponent> (1);
    auto definition = XwebDefinition (0, 3, { "a", "b", "c", "d" });
    dial->parameterDefinition = definition.get();
    dial->uiMin = 0;
    dial->uiMax = 10;
    dial->hasDynName = true;
    dial->dynDisplayNames = { "N1", "N2", "N3", "N4", "N5", "N6" };
    const auto out = XwriteFragment (*dial);
    EXPECT_NE (out.script.find ("str:[\"N1\", \"N2\", \"N3\", \"N4\"],\n"), std::string::npos) << out.script;
    EXPECT_NE (out.script.find ("uimax:3, uimin:0,"), std::string::npos) << out.script;

    // No definition: the UI range as held, an empty unit, precision 0.
    auto bare = XmakeWebObject<XControlDialComponent> (1);
    EXPECT_NE (XwriteFragment (*bare).script.find (C_unbound), std::string::npos);
}

TEST (WebFragments, AFullRangeTableStopsAtTheListLimitWithAWarning)
{
    XLogCapture log ("web-table");
    auto dial = XmakeWebObject<XControlDialComponent> (4);
    auto definition = XwebDefinition (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), { "first" });
    dial->parameterDefinition = definition.get();
    const auto out = XwriteFragment (*dial);
    const auto table = out.script.substr (out.script.find ("str:["));
    EXPECT_EQ (std::count (table.begin(), table.begin() + (std::ptrdiff_t) table.find ("],"), ','), XControlBaseComponent::C_maxWebTexts - 1);
    EXPECT_TRUE (log.XcontainsLine ("more display texts than 1024"));
}

TEST (WebFragments, ConfigLinesListEveryPageOnceInTableOrder)
{
    auto led = XmakeWebObject<XControlLedComponent> (2);
    led->dspParameters.add (XwebParameter (0x12AB));
    led->dspParameters.add (XwebParameter (0x12AB));   // the same parameter twice: one line
    XWebParameterMap map;

    for (int page : { 0, 5, 101, 5 })
    {
        int objectIndex = 0;
        EXPECT_TRUE (XwriteFragment (*led, map, page, objectIndex).result);
    }

    juce::MemoryOutputStream config;
    EXPECT_TRUE (led->XgenerateWebConfigFiles (&config, map));
    EXPECT_EQ (XwrittenBytes (config), "<DSP DEV=\"0x0000000012AB\" NAME=\"CPU____0\" MT=\"3\" MOD=\"17\" CH=\"0\" AUX=\"0\" PARAM=\"5\""
                                       " PAGE=\"101, 0, 5\" ></DSP>\n");
    EXPECT_EQ (map.size(), 0) << "the entry is taken out with its line";

    juce::MemoryOutputStream again;
    EXPECT_TRUE (led->XgenerateWebConfigFiles (&again, map));
    EXPECT_EQ (again.getDataSize(), (size_t) 0) << "a second control of the parameter writes nothing";
    xfreeMap (map);
}

TEST (WebFragments, ButtonEntriesFollowTheirKind)
{
    auto button = XmakeWebObject<XControlButtonComponent> (12);
    button->buttonType = 5;
    button->buttonOffText = "Mute";
    button->buttonOnText = "Muted";
    button->buttonOffColor = "Grey";
    XWebParameterMap map;
    int objectIndex = 3;
    const auto mute = XwriteFragment (*button, map, 0, objectIndex);
    EXPECT_EQ (objectIndex, 4);
    EXPECT_EQ (mute.script, "G_objectList[3] =\n{\nobjType:\"ToggleColorButton\", objName:\"X_12\", \n" + C_common + C_unbound
                                + ",\nobjLabel:\"Mute\", objOnLabel:\"Muted\", objOffColor:\"Grey\", reverse:false\n\n};\n");
    EXPECT_EQ (mute.html, "   <!-- Toggle Button -->\n   <div class=\"XButtonObject\" id=\"X_12_Obj\" >\n"
                          "   <div class=\"XButtonOffMask\" id=\"X_12_OffMask\"></div>\n   <div class=\"XButtonName\" id=\"X_12_Name\"></div>\n"
                          "   <div class=\"XButtonAction\" id=\"X_12_Action\"></div>\n   <div class=\"XControlOff\" id=\"X_12_Off\"></div>\n   </div>\n");

    // The momentary kinds write the script text of kinds 6, 8 and 10; only the comment differs.
    for (auto [momentary, toggle] : { std::pair { 11, 6 }, std::pair { 12, 8 }, std::pair { 13, 10 } })
    {
        button->buttonType = momentary;
        const auto a = XwriteFragment (*button);
        button->buttonType = toggle;
        const auto b = XwriteFragment (*button);
        EXPECT_EQ (a.script, b.script) << momentary;
        EXPECT_EQ (a.html.substr (a.html.find ('\n')), b.html.substr (b.html.find ('\n'))) << momentary;
        EXPECT_EQ (a.html.substr (0, a.html.find ('\n')), "   <!-- Momentary Button -->");
    }

    button->buttonType = 0;
    const auto none = XwriteFragment (*button);
    EXPECT_TRUE (none.result);
    EXPECT_EQ (none.script, "G_objectList[0] =\n{\nobjType:\"\", objName:\"X_12\", \n" + C_common + C_unbound + "\n};\n");
    EXPECT_EQ (none.html, "");

    button->buttonType = 7;
    button->buttonImageName = "Play.png";
    button->targetValue = -1;
    const auto image = XwriteFragment (*button);
    EXPECT_NE (image.script.find (C_unbound + ",\nimage:\"Play.png\",\nobjLabel:\"Mute\", actionValue:-1\n\n};\n"), std::string::npos) << image.script;
}

TEST (WebFragments, PresetButtonListsItsDevicesAndNeedsAParameter)
{
    auto preset = XmakeWebObject<XControlPresetButtonComponent> (12);
    preset->presetID = 3;
    preset->presetName = "Evening";
    preset->toAllDevices = true;
    preset->allDeviceIDs = { 255, 4096 };
    XWebParameterMap map;
    int objectIndex = 5;

    XLogCapture log ("web-preset");
    EXPECT_FALSE (XwriteFragment (*preset, map, 0, objectIndex).result) << "no bound parameter";

    preset->dspParameters.add (XwebParameter (255));
    objectIndex = 5;
    const auto out = XwriteFragment (*preset, map, 0, objectIndex);
    EXPECT_TRUE (out.result);
    EXPECT_NE (out.script.find ("precision:0,\ntoAllDevice:true, deviceList:[0x0000000000FF, 0x000000001000],\n"
                                "presetID:3, presetNameString:\"Evening\"\n\n};\n"), std::string::npos) << out.script;
    EXPECT_EQ (out.script.rfind ("G_objectList[5] =\n{\nobjType:\"PresetButton\", objName:\"X_12\", \n", 0), 0u);
    xfreeMap (map);
}

TEST (WebFragments, TextBoxNamesItsTypeForTheLedScript)
{
    auto box = XmakeWebObject<XControlTextBoxComponent> (9);
    box->nonControllable = true;
    const auto out = XwriteFragment (*box);
    EXPECT_EQ (out.script, "G_objectList[0] =\n{\nobjType:\"TextBox\", objName:\"X_9\", \n" + C_common
                               + "numParam:0,\nnonControl:true,\nuimax:2147483647, uimin:-2147483647, uistep:2147483647, unit:\"\", showunit:true, precision:0\n};\n");
    EXPECT_NE (out.html.find ("<input class=\"XLedValue\" id=\"X_9_Value\" type=\"text\" readonly></div>\n"), std::string::npos);
}

TEST (WebFragments, DrawingItemsWriteTheirKeys)
{
    auto ellipse = XmakeWebObject<XDrawingEllipseComponent> (7);
    ellipse->width = 61;
    ellipse->height = 41;
    ellipse->lineThickness = 2;
    ellipse->fillArea = true;
    EXPECT_EQ (XwriteFragment (*ellipse).script, "G_objectList[0] =\n{\nobjType:\"SolidEllipse\", objName:\"X_7\", \n"
                                                 "x:10, y:70, width:61, height:41,\nfontSize:14, objColor:\"black\", borderColor:\"white\", textColor:\"lime\",\n"
                                                 "lineThickness:2, halfWidth:30, halfHeight:20\n\n};\n");

    auto label = XmakeWebObject<XDrawingLabelComponent> (4);
    label->labelText = "Zone\nA";
    const auto labelOut = XwriteFragment (*label);
    EXPECT_NE (labelOut.script.find ("objLabel:\"Zone A\", labelText:\"Zone A\"\n};\n"), std::string::npos) << labelOut.script;

    auto button = XmakeWebObject<XDrawingPageButtonComponent> (9);
    button->buttonType = 2;
    button->image.name = "PanelImage_2";
    button->buttonLabel = "Next";
    button->pageName = "Main Room 2";
    EXPECT_NE (XwriteFragment (*button).script.find ("image:\"PanelImage_2\", objLabel:\"Next\", page:\"cgi/XLogin.php?PAGE=Main_Room_2.html\"\n\n};\n"),
               std::string::npos);

    auto logout = XmakeWebObject<XDrawingPageLogoutButtonComponent> (10);
    EXPECT_NE (XwriteFragment (*logout).script.find ("page:\"cgi/XLogin.php?LOGOUT=1\""), std::string::npos);

    auto line = XmakeWebObject<XDrawingLineComponent> (11);
    const auto lineOut = XwriteFragment (*line);
    EXPECT_NE (lineOut.script.find ("objType:\"Line\""), std::string::npos);
    EXPECT_EQ (lineOut.html, "   <!-- Line -->\n   <div class=\"XLineObject\" id=\"X_11_Obj\" ></div>\n");
}

TEST (WebFragments, ScriptTextsAreEscapedAndPlainOnesKeepTheirBytes)
{
    struct Case { juce::String text; juce::String expected; };
    const Case cases[] = {
        { "Main Room", "\"Main Room\"" },
        { "a\"b\\c", "\"a\\\"b\\\\c\"" },
        { "line\nfeed\rreturn", "\"line\\nfeed\\rreturn\"" },
        { juce::String::charToString (0x2028) + juce::String::charToString (0x2029), "\"\\u2028\\u2029\"" },
        { "</script><img src=x onerror=alert(1)>", "\"<\\/script><img src=x onerror=alert(1)>\"" },
        { "a/b", "\"a/b\"" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XWebText::XquoteForScript (c.text), c.expected) << c.text;

    EXPECT_EQ (XWebText::XescapeForHTML ("<b>\"Tom\" & 'Jo'</b>"), "&lt;b&gt;&quot;Tom&quot; &amp; &#39;Jo&#39;&lt;/b&gt;");
    EXPECT_EQ (XWebText::XformatDeviceID (0x12AB), "0x0000000012AB");
    EXPECT_EQ (XWebText::XformatDeviceID (0x1234567890ABCDull), "0x1234567890ABCD");
}
