#include "XPanelTestSupport.h"

#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XProjectWebServerContainer.h"

using namespace HVTest;

TEST (WebServerPages, NewServerGetsOnePageAndPageNamesStayUnique)
{
    auto server = XmakePanelObject<XProjectWebServerContainer> (130014);
    ASSERT_NE (server, nullptr);
    ASSERT_TRUE (server->XcreateDefaultChild());
    ASSERT_TRUE (server->XcreateDefaultChild());
    ASSERT_EQ (server->XgetChildren().size(), 2);

    auto* first = dynamic_cast<XControlPanelWebContainer*> (server->XgetChildren()[0]);
    auto* second = dynamic_cast<XControlPanelWebContainer*> (server->XgetChildren()[1]);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_FALSE (first->name.equalsIgnoreCase (second->name));
}

TEST (WebServerPages, RoundTripKeepsThePagesInOrder)
{
    auto server = XmakePanelObject<XProjectWebServerContainer> (130014);
    auto element = juce::parseXML ("<WEB_SERVER NAME=\"Site\"><WEB_PANEL DEF_ID=\"130015\" NAME=\"B\" DISPLAY_ORDER=\"0\"/>"
                                   "<WEB_PANEL DEF_ID=\"130015\" NAME=\"A\" DISPLAY_ORDER=\"2\"/>"
                                   "<PC_PANEL DEF_ID=\"130003\" NAME=\"Stray\"/></WEB_SERVER>");
    ASSERT_TRUE (server->XloadXML (element.get()));
    ASSERT_EQ (server->XgetChildren().size(), 2);

    const auto saved = XwriteObjectAsSaved (*server);
    EXPECT_EQ (saved.find ("\n<WEB_SERVER"), 0u);
    EXPECT_LT (saved.find ("NAME=\"B\""), saved.find ("NAME=\"A\""));

    auto back = XmakePanelObject<XProjectWebServerContainer> (130014);
    auto again = XparseElement (saved);
    ASSERT_TRUE (back->XloadXML (again.get()));
    EXPECT_EQ (XwriteObjectAsSaved (*back), saved);
}

TEST (WebServerPages, EditorForAForeignPageIsRefused)
{
    XLogCapture log ("web-editor");
    auto server = XmakePanelObject<XProjectWebServerContainer> (130014);
    auto stray = XmakePanelObject<XControlPanelWebContainer> (130015);
    EXPECT_EQ (server->XcreateObjectEditorForChild (nullptr, stray.get()), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XProjectWebServerContainer->XcreateObjectEditorForChild: Child not found!"));
}
