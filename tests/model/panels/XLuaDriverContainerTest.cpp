#include "XPanelTestSupport.h"

#include "model/core/XObjectFactory.h"
#include "model/core/XPropertyDataList.h"
#include "model/panels/XControlPanelLuaContainer.h"
#include "model/panels/XLuaDriverContainer.h"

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
    /** A Lua driver file as the driver editor saves it: header, definition, interface. */
    const char* const C_driverFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<QUELTA>
  <QUELTA_HEADER XML_TYPE="15"></QUELTA_HEADER>
  <DRIVER_DEF>
    <DEFINITION ID="4500010" NAME="Projector" DESC="First" AUTHOR="A" VERSION="1.2.0"/>
  </DRIVER_DEF>
  <DRIVER_DEF>
    <DEFINITION ID="4500011" NAME="Other" DESC="Second"/>
  </DRIVER_DEF>
  <LUA_INTERFACE_DEF NAME="Interface">
    <LUA_PANEL DEF_ID="130027" NAME="Main" DISPLAY_ORDER="0"/>
    <LUA_PANEL DEF_ID="130027" NAME="Setup" DISPLAY_ORDER="1"/>
    <LUA_PANEL DEF_ID="130027" NAME="Extra" DISPLAY_ORDER="3"/>
  </LUA_INTERFACE_DEF>
</QUELTA>)";

    std::unique_ptr<XLuaDriverContainer> xdriver()
    {
        auto driver = XmakePanelObject<XLuaDriverContainer> (130026);
        EXPECT_NE (driver, nullptr);
        return driver;
    }
}

TEST (LuaDriverDocument, FirstLoadableDefinitionWinsAndEveryPageIsKept)
{
    auto driver = xdriver();
    auto file = juce::parseXML (C_driverFile);
    ASSERT_TRUE (driver->XloadXML (file.get()));
    EXPECT_EQ (driver->driverDefinition.description, "First");
    EXPECT_EQ (driver->name, "Interface");

    // A gap in the display orders loses no page.
    ASSERT_EQ (driver->XgetChildren().size(), 3);
    EXPECT_EQ (dynamic_cast<XNamedComponent*> (driver->XgetChildren()[2])->name, "Extra");
    EXPECT_FALSE (driver->modified);
}

TEST (LuaDriverDocument, ADefinitionThatFailsLetsTheNextOneLoad)
{
    auto driver = xdriver();
    auto element = juce::parseXML ("<F><driver_def><DEFINITION NAME=\"no id\"/><definition ID=\"4500012\" DESC=\"Second\"/></driver_def>"
                                   "<lua_interface_def NAME=\"I\"/></F>");
    ASSERT_TRUE (driver->XloadXML (element.get()));
    EXPECT_EQ (driver->driverDefinition.description, "Second");
}

TEST (LuaDriverDocument, MissingPartsAreLoggedAndWhatLoadedStays)
{
    struct Case { const char* xml; const char* line; const char* description; };
    const Case cases[] {
        { "<F><DRIVER_DEF><DEFINITION ID=\"4500013\" DESC=\"Kept\"/></DRIVER_DEF></F>", "Interface tag not found!", "Kept" },
        { "<F><LUA_INTERFACE_DEF/></F>", "Driver tag not found!", nullptr },
        { "<F><DEFINITION ID=\"4500014\"/></F>", "Driver tag not found!", nullptr },
    };

    for (const auto& c : cases)
    {
        XLogCapture log ("lua-driver-missing");
        auto driver = xdriver();
        const auto before = driver->driverDefinition.description;
        auto element = juce::parseXML (c.xml);
        EXPECT_FALSE (driver->XloadXML (element.get())) << c.xml;
        EXPECT_TRUE (log.XcontainsLine (juce::String ("XLuaDriverContainer::XloadXML: ") + c.line)) << c.xml;
        EXPECT_EQ (driver->driverDefinition.description, c.description != nullptr ? juce::String (c.description) : before);
    }
}

TEST (LuaDriverDocument, WritesAFragmentThatReadsBackTheSame)
{
    auto driver = xdriver();
    auto file = juce::parseXML (C_driverFile);
    ASSERT_TRUE (driver->XloadXML (file.get()));

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (driver->XupdateXML (&stream, true, false, false));
    const auto saved = XwrittenBytes (stream);
    EXPECT_EQ (saved.find ("\n<DRIVER_DEF>\n\n<DEFINITION"), 0u) << saved;
    EXPECT_NE (saved.find ("\n</DRIVER_DEF>\n\n<LUA_INTERFACE_DEF"), std::string::npos) << saved;

    auto wrapped = XparseElement ("<F>" + saved + "</F>");
    ASSERT_NE (wrapped, nullptr);
    auto back = xdriver();
    ASSERT_TRUE (back->XloadXML (wrapped.get()));
    ASSERT_EQ (back->XgetChildren().size(), 3);

    juce::MemoryOutputStream again;
    ASSERT_TRUE (back->XupdateXML (&again, true, false, false));
    EXPECT_EQ (XwrittenBytes (again), saved);

    // The writer stops at the first failed write.
    for (int allowed = 0; allowed < 6; ++allowed)
    {
        XFailingOutputStream failing (allowed);
        EXPECT_FALSE (back->XupdateXML (&failing, true, false, false)) << allowed;
    }
}

TEST (LuaDriverDocument, SettersMarkModifiedOnlyOnARealChange)
{
    auto driver = xdriver();
    driver->XsetDriverAuthor ("Ann");
    driver->XpropagateChildModifiedState (false);
    driver->XsetDriverAuthor ("Ann");
    EXPECT_FALSE (driver->modified);
    driver->XsetDriverAuthor ("ann");
    EXPECT_TRUE (driver->modified);
    EXPECT_EQ (driver->driverDefinition.author, "ann");

    driver->XsetDriverVersion ("2.0");
    driver->XsetDriverCat2 ("Video");
    driver->XsetDriverDescription ("D");
    EXPECT_EQ (driver->driverDefinition.version, "2.0");
    EXPECT_EQ (driver->driverDefinition.category2, "Video");
    EXPECT_EQ (driver->driverDefinition.description, "D");
}

TEST (LuaDriverDocument, PropertySheetShowsOnlyTypeAndUINames)
{
    auto driver = xdriver();
    XPropertyDataList list;
    ASSERT_TRUE (driver->XloadPropertyAttributes (list, true, true));
    ASSERT_TRUE (xpresent (list, 203));

    for (int id : { 1, 3, 4, 5, 6, 7, 8, 9, 22 })
        EXPECT_FALSE (xpresent (list, id)) << id;
}

TEST (LuaDriverDocument, DefaultPageAndCloneCarryTheDefinition)
{
    auto driver = xdriver();
    ASSERT_TRUE (driver->XcreateDefaultChild());
    ASSERT_EQ (driver->XgetChildren().size(), 1);
    auto* page = dynamic_cast<XControlPanelLuaContainer*> (driver->XgetChildren()[0]);
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->name, "Page 1");
    EXPECT_EQ (page->containerWidth, 656);
    EXPECT_EQ (page->containerHeight, 369);

    driver->driverDefinition.script = "return 1";
    auto copy = xdriver();
    driver->XcontainerClone (copy.get());
    EXPECT_EQ (copy->XgetChildren().size(), 1);
    EXPECT_EQ (copy->driverDefinition.script, "return 1");
}

namespace
{
    /** Stands in for the editor and display classes of the layers above the model. */
    class XScopedViewClasses
    {
    public:
        XScopedViewClasses()
        {
            for (const char* name : C_names)
            {
                previous.push_back (XObjectFactory::XgetConstructor (name));
                XObjectFactory::XregisterClass (name, [] (const void*) -> XBaseObject* { return new XBaseObject(); });
            }
        }

        ~XScopedViewClasses()
        {
            for (size_t n = 0; n < std::size (C_names); ++n)
                XObjectFactory::XregisterClass (C_names[n], previous[n]);
        }

    private:
        static constexpr const char* C_names[] { "XControlPanelEditor", "XLuaDriverEditor", "XLuaDriverScriptEditor", "XControlDisplay" };
        std::vector<XObjectFactory::Constructor> previous;
    };
}

TEST (LuaDriverDocument, AGapInPageOrdersStillGivesEveryPageItsEditorAndDisplay)
{
    auto driver = xdriver();
    auto file = juce::parseXML (C_driverFile);
    ASSERT_TRUE (driver->XloadXML (file.get()));

    {
        // Without the driver's own editor classes the step is not available and says so; the
        // control panel editors (registered by the editors layer) are made all the same. Another
        // test of this program may have registered the editors layer: take its two classes out.
        const char* driverEditors[] { "XLuaDriverEditor", "XLuaDriverScriptEditor" };
        std::vector<XObjectFactory::Constructor> registered;

        for (const char* name : driverEditors)
        {
            registered.push_back (XObjectFactory::XgetConstructor (name));
            XObjectFactory::XregisterClass (name, nullptr);
        }

        const juce::ScopeGuard restore { [&] {
            for (size_t n = 0; n < std::size (driverEditors); ++n)
                XObjectFactory::XregisterClass (driverEditors[n], registered[n]);
        } };

        QueltaEditingPanelType type {};
        juce::Array<XBaseObject*> editors;
        EXPECT_FALSE (driver->XcreateObjectEditor (nullptr, type, editors));

        for (auto* editor : editors)
        {
            EXPECT_EQ ((int) editor->objectID, 220008);
            delete editor;
        }
    }

    XScopedViewClasses views;
    QueltaEditingPanelType type {};
    juce::Array<XBaseObject*> editors;
    ASSERT_TRUE (driver->XcreateObjectEditor (nullptr, type, editors));
    EXPECT_EQ (type, QueltaEditingPanelTypeMultiPage);
    ASSERT_EQ (editors.size(), 5);
    EXPECT_EQ ((int) editors[0]->objectID, 220021);
    EXPECT_EQ ((int) editors[1]->objectID, 220020);
    EXPECT_EQ ((int) editors[4]->objectID, 220008);

    int displays = 0;

    for (auto* child : driver->XgetChildren())
        if (auto* page = dynamic_cast<XControlPanelContainer*> (child))
            if (std::unique_ptr<XBaseObject> display { page->XcreateControlDisplay (nullptr) })
                ++displays;

    EXPECT_EQ (displays, 3);

    for (auto* editor : editors)
        delete editor;
}
