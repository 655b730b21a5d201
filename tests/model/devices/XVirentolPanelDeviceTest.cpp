#include "XDeviceTestSupport.h"
#include "../support/XLogCapture.h"
#include "../support/XModelTestSupport.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLiteral.h"
#include "model/controls/panel/XControlMiniDialComponent.h"
#include "model/core/XObjectFactory.h"
#include "model/devices/XDeviceFailureReport.h"
#include "model/devices/XPanelDeviceUpload.h"
#include "model/devices/XVirentolMiniDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/devices/XVirentolTouchDevice.h"
#include "model/panels/XControlPanelMiniContainer.h"
#include "model/panels/XControlPanelPCContainer.h"
#include "model/panels/XControlPanelTouchContainer.h"
#include "model/physical/XVirentolMiniPhysicalDevice.h"
#include "model/physical/XVirentolPCPhysicalDevice.h"
#include "model/physical/XVirentolTouchPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "network/proxy/XDeviceProxy.h"

#include <juce_cryptography/juce_cryptography.h>
#include <sys/stat.h>

using namespace HVTest;

namespace
{
    using XMiniPanel = XRecordingPanel<XVirentolMiniPhysicalDevice>;
    using XPCPanel = XRecordingPanel<XVirentolPCPhysicalDevice>;
    using XTouchPanel = XRecordingPanel<XVirentolTouchPhysicalDevice>;

    enum class XKind { mini, pc, touch };

    /** What the three device classes differ in, as the tests see it. */
    struct XKindInfo
    {
        XKind kind;
        int definitionID;
        const char* element;
        const char* pageElement;
        const char* className;
    };

    const XKindInfo C_kinds[] = {
        { XKind::mini, 700110, "VIRPANEL_MINI_DEVICE", "MINI_PANEL", "XVirentolMiniDevice" },
        { XKind::pc, 700100, "VIRPANEL_PC_DEVICE", "PC_PANEL", "XVirentolPCDevice" },
        { XKind::touch, 700104, "VIRPANEL_TOUCH_DEVICE", "TOUCH_PANEL", "XVirentolTouchDevice" },
    };

    /** An editor of the layers above the model: it remembers the document it was made on. */
    class XRecordingEditor : public XBaseObject
    {
    public:
        explicit XRecordingEditor (const void* data) : document (static_cast<const XBaseContainer*> (data)) {}
        const XBaseContainer* document;
    };

    /** Registers the recording editor under the editor class names while it lives. */
    class XScopedEditorClasses
    {
    public:
        XScopedEditorClasses()
        {
            for (const char* name : C_names)
            {
                previous.push_back (XObjectFactory::XgetConstructor (name));
                XObjectFactory::XregisterClass (name, [] (const void* data) -> XBaseObject* { return new XRecordingEditor (data); });
            }
        }

        ~XScopedEditorClasses()
        {
            for (size_t n = 0; n < std::size (C_names); ++n)
                XObjectFactory::XregisterClass (C_names[n], previous[n]);
        }

    private:
        static constexpr const char* C_names[] { "XControlPanelEditor", "XMiniControlPanelEditor" };
        std::vector<XObjectFactory::Constructor> previous;
    };

    /** A touch device that looks at its work file while its element is being written. */
    class XObservingTouchDevice : public XVirentolTouchDevice
    {
    public:
        using XVirentolTouchDevice::XVirentolTouchDevice;

        bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override
        {
            struct stat info {};
            const auto work = XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_PanelDevice.xml");

            if (::stat (work.getFullPathName().toRawUTF8(), &info) == 0)
                workFileMode = (int) (info.st_mode & 0777);

            return XVirentolTouchDevice::XupdateXML (stream, flag1, flag2, flag3);
        }

        int workFileMode = -1;
    };

    /** A page that counts its compiles and answers as told. */
    template <typename Page>
    class XCountingPage : public Page
    {
    public:
        bool XcompilePanel (const juce::HashMap<int, juce::int64>&, const juce::HashMap<int, juce::int64>&,
                            const juce::HashMap<int, XDeviceGenericParameterID*>&, const juce::HashMap<int, int>&,
                            QueltaResultStatus&, juce::String&) override
        {
            ++compiles;
            return answer;
        }

        int compiles = 0;
        bool answer = true;
    };

    bool xisDeviceOfKind (XBaseObject* object, XKind kind)
    {
        switch (kind)
        {
            case XKind::mini:  return dynamic_cast<XVirentolMiniDevice*> (object) != nullptr;
            case XKind::pc:    return dynamic_cast<XVirentolPCDevice*> (object) != nullptr;
            case XKind::touch: return dynamic_cast<XVirentolTouchDevice*> (object) != nullptr;
        }

        return false;
    }

    bool xisPageOfKind (XBaseObject* object, XKind kind)
    {
        switch (kind)
        {
            case XKind::mini:  return dynamic_cast<XControlPanelMiniContainer*> (object) != nullptr;
            case XKind::pc:    return dynamic_cast<XControlPanelPCContainer*> (object) != nullptr;
            case XKind::touch: return dynamic_cast<XControlPanelTouchContainer*> (object) != nullptr;
        }

        return false;
    }

    XUploadRecord& xrecord (XPanelPhysicalDevice* panel)
    {
        return *dynamic_cast<XUploadRecord*> (panel);
    }

    std::string xfileBytes (XBaseObject& device, int xmlType, bool flag1, bool flag2, bool flag3)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (XXMLUtility::XwriteXMLHeader (&stream, (QueltaXMLType) xmlType));
        EXPECT_TRUE (device.XupdateXML (&stream, flag1, flag2, flag3));
        EXPECT_TRUE (XXMLUtility::XwriteXMLFooter (&stream));
        return XwrittenBytes (stream);
    }

    class XVirentolPanelDeviceTest : public XDeviceFixture
    {
    protected:
        void SetUp() override
        {
            XDeviceFixture::SetUp();
            log = std::make_unique<XLogCapture> ("panel-devices");

            for (auto* xml : { R"(<DEFINITION ID="700110" NAME="VIRPANEL-K1" MANUFACTURER="Quelta" MASTER_IO_CARD="CARD_3RD_MASTER" CHILD="MINI_K1_Panel_xml"/>)",
                               R"(<DEFINITION ID="700111" NAME="MINI_NO_CHILD" MASTER_IO_CARD="CARD_3RD_MASTER"/>)",
                               R"(<DEFINITION ID="700112" NAME="MINI_BAD_CHILD" MASTER_IO_CARD="CARD_3RD_MASTER" CHILD="NO_SUCH_Panel_xml"/>)",
                               R"(<DEFINITION ID="700113" NAME="MINI_OWN_CARD" MASTER_IO_CARD="CARD_IN_2" CHILD="MINI_K1_Panel_xml"/>)",
                               R"(<DEFINITION ID="700100" NAME="VIRPANEL-PC" MANUFACTURER="Quelta" MASTER_IO_CARD="CARD_3RD_MASTER"/>)",
                               R"(<DEFINITION ID="700104" NAME="VIRPANEL-T7" MANUFACTURER="Quelta" MASTER_IO_CARD="CARD_3RD_MASTER"/>)" })
                XaddDeviceTestDefinition<XDevoziDeviceDefinition> (xml);
        }

        void TearDown() override
        {
            XDeviceFixture::TearDown();
            log.reset();
        }

        /** A device of the definition made by the factory, with its default document. */
        static std::unique_ptr<XDevoziBaseDevice> xmake (int definitionID, bool withDocument = true)
        {
            auto device = XBaseObject::XcreateObjectOfClass<XDevoziBaseDevice> ((QueltaObjectID) definitionID, nullptr, nullptr);

            if (device != nullptr && withDocument)
                EXPECT_TRUE (device->XcreateDefaultChild());

            return device;
        }

        template <typename Panel>
        Panel* xregister (juce::int64 id, XDeviceProxy* proxy = nullptr)
        {
            auto* panel = new Panel (proxy);
            panel->proxyOnline = true;
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, panel);
            return panel;
        }

        /** Registers the kind's own panel under id; answers its recorder. */
        XPanelPhysicalDevice* xregisterOwnPanel (XKind kind, juce::int64 id, XDeviceProxy* proxy = nullptr)
        {
            switch (kind)
            {
                case XKind::mini:  return xregister<XMiniPanel> (id, proxy);
                case XKind::pc:    return xregister<XPCPanel> (id, proxy);
                case XKind::touch: return xregister<XTouchPanel> (id, proxy);
            }

            return nullptr;
        }

        static bool xcompile (XBaseDevice& device, QueltaResultStatus& status, juce::String& message, bool* hasTarget = nullptr,
                              bool* online = nullptr, juce::String* name = nullptr)
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;
            bool target = false, isOnline = false;
            juce::String targetName;
            auto modified = QueltaDSPNetlistModifiedTypeDifferent;
            const bool answer = device.XcompileDevice (ids, dspIDs, parameters, types, target, targetName, isOnline, modified, message, status);
            EXPECT_EQ (modified, target ? QueltaDSPNetlistModifiedTypeNotCompared : QueltaDSPNetlistModifiedTypeDifferent);

            if (hasTarget != nullptr) *hasTarget = target;
            if (online != nullptr)    *online = isOnline;
            if (name != nullptr)      *name = targetName;

            return answer;
        }

        static bool xhasImages (XBaseObject& device)
        {
            if (auto* mini = dynamic_cast<XVirentolMiniDevice*> (&device))
                return mini->miniPanelImage != nullptr || mini->schematicImage != nullptr;

            if (auto* pc = dynamic_cast<XVirentolPCDevice*> (&device))
                return pc->panelConfiguration != nullptr || pc->imageList != nullptr;

            auto& touch = dynamic_cast<XVirentolTouchDevice&> (device);
            return touch.panelConfiguration != nullptr || touch.imageList != nullptr;
        }

        static int xpushFiles()
        {
            return XSystemSetting::XgetApplicationDataFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*temp_*").size();
        }

        std::unique_ptr<XLogCapture> log;
    };
}

//==============================================================================
// Documents, element and editors

TEST_F (XVirentolPanelDeviceTest, EachKindComesWithItsDocumentAndItsElementRoundTrips)
{
    for (const auto& k : C_kinds)
    {
        SCOPED_TRACE (k.className);
        auto device = xmake (k.definitionID, false);
        ASSERT_NE (device, nullptr);
        EXPECT_TRUE (xisDeviceOfKind (device.get(), k.kind));
        EXPECT_EQ (device->width, 250);
        EXPECT_EQ (device->height, 120);
        EXPECT_TRUE (device->XgetChildren().isEmpty());
        EXPECT_FALSE (xhasImages (*device));

        auto status = QueltaResultStatusError;
        juce::String message;
        EXPECT_TRUE (device->XvalidateDeviceForSave (status, message)) << "an unmapped panel never stops a save";
        EXPECT_EQ (status, QueltaResultStatusOkay);

        ASSERT_TRUE (device->XcreateDefaultChild());
        ASSERT_EQ (device->XgetChildren().size(), 1);
        auto* page = dynamic_cast<XControlPanelContainer*> (device->XgetChildren().getFirst());
        ASSERT_NE (page, nullptr);

        EXPECT_TRUE (xisPageOfKind (page, k.kind));

        if (k.kind == XKind::mini)
        {
            ASSERT_EQ (page->XgetChildren().size(), 1) << "the one-knob template";
            EXPECT_NE (dynamic_cast<XControlMiniDialComponent*> (page->XgetChildren().getFirst()), nullptr);
        }
        else
        {
            EXPECT_EQ (page->name, "Page 1");
        }

        if (k.kind == XKind::touch)
        {
            EXPECT_EQ ((int) page->objectID, 130013);
            EXPECT_EQ ((int) page->guiObjectID, 9999999);
            EXPECT_EQ (page->containerWidth, 800);
            EXPECT_EQ (page->containerHeight, 430);
        }

        device->mappedDeviceID = -77;
        const auto text = XwriteElement (*device);
        EXPECT_EQ (text.rfind (std::string ("\n<") + k.element + " DEF_ID=\"" + std::to_string (k.definitionID) + "\"", 0), 0u) << text;
        EXPECT_NE (text.find (std::string ("<") + k.pageElement), std::string::npos);
        EXPECT_NE (text.find ("MAPPED_DEVICE_ID=\"-77\""), std::string::npos);
        EXPECT_EQ (text.substr (text.size() - std::strlen (k.element) - 4), std::string ("\n</") + k.element + ">");

        auto copy = xmake (k.definitionID, false);
        auto element = XparseElement (text);
        ASSERT_NE (element, nullptr);
        EXPECT_TRUE (copy->XloadXML (element.get()));
        EXPECT_EQ (XwriteElement (*copy), text);
        EXPECT_EQ (copy->mappedPhysicalDevice, nullptr) << "a negative stored ID is not mapped again";
    }
}

TEST_F (XVirentolPanelDeviceTest, AProjectWithThePanelDevicesSavesAndReopensToTheSameBytes)
{
    const auto newProject = []
    {
        return XBaseObject::XcreateObjectOfClass<XProjectContainer> ((QueltaObjectID) 130001, nullptr, nullptr);
    };
    const auto write = [] (XProjectContainer& project)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (project.XupdateXML (&stream, true, false, false));
        return XwrittenBytes (stream);
    };

    auto project = newProject();
    ASSERT_NE (project, nullptr);

    for (const auto& k : C_kinds)
    {
        auto device = XBaseObject::XcreateObjectOfClass<XDevoziBaseDevice> ((QueltaObjectID) k.definitionID, project.get(), nullptr);
        ASSERT_NE (device, nullptr);
        ASSERT_TRUE (device->XcreateDefaultChild());
        project->XaddChild (device.release());
    }

    const auto text = write (*project);
    auto reopened = newProject();
    EXPECT_TRUE (reopened->XloadXML (XparseElement (text).get()));
    ASSERT_EQ (reopened->XgetChildren().size(), 3);

    for (int n = 0; n < 3; ++n)
    {
        EXPECT_TRUE (xisDeviceOfKind (reopened->XgetChildren()[n], C_kinds[n].kind)) << n;
        auto* device = dynamic_cast<XBaseContainer*> (reopened->XgetChildren()[n]);
        ASSERT_NE (device, nullptr);
        ASSERT_EQ (device->XgetChildren().size(), 1);
        EXPECT_TRUE (xisPageOfKind (device->XgetChildren()[0], C_kinds[n].kind)) << n;
    }

    EXPECT_EQ (write (*reopened), text);
}

TEST_F (XVirentolPanelDeviceTest, AConfigurableIOCardIsWrittenAndReadBack)
{
    auto device = xmake (700113);
    const auto text = XwriteElement (*device);
    EXPECT_NE (text.find ("<DEVICE_IO_CARD"), std::string::npos) << text;
    EXPECT_LT (text.find ("<MINI_PANEL"), text.find ("<DEVICE_IO_CARD"));

    auto copy = xmake (700113, false);
    EXPECT_TRUE (copy->XloadXML (XparseElement (text).get()));
    EXPECT_EQ (XwriteElement (*copy), text);
}

TEST_F (XVirentolPanelDeviceTest, AFailedWriteEndsTheElementWithFalse)
{
    for (const auto& k : C_kinds)
    {
        SCOPED_TRACE (k.className);
        auto device = xmake (k.definitionID);
        XFailingOutputStream counter (1 << 20);
        ASSERT_TRUE (device->XupdateXML (&counter, false, false, false));
        const int writes = counter.attempts;

        for (int ok = 0; ok < writes; ++ok)
        {
            XFailingOutputStream stream (ok);
            EXPECT_FALSE (device->XupdateXML (&stream, false, false, false)) << "failing write " << ok;
            EXPECT_EQ (stream.attempts, ok + 1) << "nothing is written after the failure";
        }
    }
}

TEST_F (XVirentolPanelDeviceTest, AMiniWithoutItsTemplateGetsNoPanelButStillSavesAndLoads)
{
    for (int definitionID : { 700111, 700112 })
    {
        SCOPED_TRACE (definitionID);
        auto device = xmake (definitionID, false);
        EXPECT_FALSE (device->XcreateDefaultChild());
        EXPECT_TRUE (device->XgetChildren().isEmpty());
        EXPECT_TRUE (log->XcontainsLine ("XVirentolMiniDevice::XcreateDefaultChild: Error creating child mini panel"));

        const auto text = XwriteElement (*device);
        auto copy = xmake (definitionID, false);
        EXPECT_TRUE (copy->XloadXML (XparseElement (text).get()));
        EXPECT_EQ (XwriteElement (*copy), text);
    }
}

TEST_F (XVirentolPanelDeviceTest, LoadingKeepsOnlyTheDevicesOwnKindOfPage)
{
    for (const auto& k : C_kinds)
    {
        SCOPED_TRACE (k.className);
        const std::string text = std::string ("<") + k.element + " DEF_ID=\"" + std::to_string (k.definitionID) + "\">"
                               + "<MINI_PANEL DEF_ID=\"130008\" NAME=\"m\"/><PC_PANEL DEF_ID=\"130007\" NAME=\"p\"/>"
                               + "<TOUCH_PANEL DEF_ID=\"130013\" NAME=\"t\"/><SCHEMATIC DEF_ID=\"130005\"/></" + k.element + ">";
        auto device = xmake (k.definitionID, false);
        EXPECT_TRUE (device->XloadXML (XparseElement (text).get()));
        ASSERT_EQ (device->XgetChildren().size(), 1);
        EXPECT_TRUE (xisPageOfKind (device->XgetChildren().getFirst(), k.kind));
    }
}

TEST_F (XVirentolPanelDeviceTest, PagesOpenInDisplayOrderAndPagesAfterAGapStillGetEditors)
{
    XScopedEditorClasses editorClasses;

    for (const auto& k : C_kinds)
    {
        if (k.kind == XKind::mini)
            continue;

        SCOPED_TRACE (k.className);
        auto device = xmake (k.definitionID);
        ASSERT_TRUE (device->XcreateDefaultChild());
        ASSERT_TRUE (device->XcreateDefaultChild());
        auto& pages = device->XgetChildren();
        ASSERT_EQ (pages.size(), 3);
        pages[0]->displayOrder = 3;
        pages[1]->displayOrder = 0;
        pages[2]->displayOrder = 1;

        QueltaEditingPanelType kind = QueltaEditingPanelTypeSingle;
        juce::Array<XBaseObject*> editors;
        EXPECT_TRUE (device->XcreateObjectEditor (nullptr, kind, editors));
        EXPECT_EQ (kind, QueltaEditingPanelTypeMultiPage);
        ASSERT_EQ (editors.size(), 3);
        const int expectedType = k.kind == XKind::pc ? 220004 : 220011;
        const XBaseObject* order[] = { pages[1], pages[2], pages[0] };

        for (int n = 0; n < 3; ++n)
        {
            auto* editor = dynamic_cast<XRecordingEditor*> (editors[n]);
            ASSERT_NE (editor, nullptr);
            EXPECT_EQ (editor->document, dynamic_cast<const XBaseContainer*> (order[n])) << "editor " << n;
            EXPECT_EQ ((int) editor->objectID, expectedType);
        }

        std::unique_ptr<XBaseObject> single (device->XcreateObjectEditorForChild (nullptr, pages[0]));
        ASSERT_NE (single, nullptr);
        EXPECT_EQ ((int) single->objectID, expectedType);

        XControlPanelMiniContainer stranger;
        EXPECT_EQ (device->XcreateObjectEditorForChild (nullptr, &stranger), nullptr);
        EXPECT_TRUE (log->XcontainsLine (juce::String (k.className) + "->XcreateObjectEditorForChild: Child not found!"));

        for (auto* editor : editors)
            delete editor;
    }
}

TEST_F (XVirentolPanelDeviceTest, TheMiniOpensOneEditorOnItsPanelOnly)
{
    XScopedEditorClasses editorClasses;
    auto device = xmake (700110);
    QueltaEditingPanelType kind = QueltaEditingPanelTypeMultiPage;
    juce::Array<XBaseObject*> editors;

    ASSERT_TRUE (device->XcreateObjectEditor (nullptr, kind, editors));
    EXPECT_EQ (kind, QueltaEditingPanelTypeSingle);
    ASSERT_EQ (editors.size(), 1);
    EXPECT_EQ ((int) editors[0]->objectID, 220005);
    EXPECT_EQ (dynamic_cast<XRecordingEditor*> (editors[0])->document, dynamic_cast<XBaseContainer*> (device->XgetChildren().getFirst()));
    delete editors[0];

    auto empty = xmake (700111, false);
    editors.clear();
    EXPECT_FALSE (empty->XcreateObjectEditor (nullptr, kind, editors));
    EXPECT_TRUE (editors.isEmpty());
    EXPECT_TRUE (log->XcontainsLine ("XVirentolMiniDevice::XcreateObjectEditor: Not able to obtain mini panel for device"));
}

//==============================================================================
// Compile

TEST_F (XVirentolPanelDeviceTest, OnlyAMappedPanelOfTheDevicesOwnKindIsCompiled)
{
    xregister<XMiniPanel> (11);
    xregister<XPCPanel> (12)->proxyOnline = false;
    xregister<XTouchPanel> (13);
    XregisterPhysical (14);

    struct Case { int kindIndex; juce::int64 mappedTo; bool target; bool online; };
    const Case cases[] = {
        { 0, 0, false, false }, { 0, 13, false, false }, { 0, 14, false, false }, { 0, 11, true, true },
        { 1, 0, false, false }, { 1, 11, false, false }, { 1, 12, true, false },
        { 2, 0, false, false }, { 2, 12, false, false }, { 2, 13, true, true },
    };

    for (const auto& c : cases)
    {
        const auto& k = C_kinds[c.kindIndex];
        SCOPED_TRACE (juce::String (k.className) + " mapped to " + juce::String (c.mappedTo));
        auto device = xmake (k.definitionID);

        if (c.mappedTo != 0)
            ASSERT_TRUE (device->XmapPhysicalDevice (c.mappedTo));

        auto status = QueltaResultStatusOkay;
        juce::String message ("before\n");
        bool target = true, online = false;
        EXPECT_TRUE (xcompile (*device, status, message, &target, &online));
        EXPECT_EQ (target, c.target);
        EXPECT_EQ (online, c.online);
        EXPECT_EQ (status, c.target ? QueltaResultStatusOkay : QueltaResultStatusWarning);
        EXPECT_EQ (message, "before\n");
        EXPECT_EQ (xhasImages (*device), c.target);
    }

}

TEST_F (XVirentolPanelDeviceTest, AMiniCompileMakesABlankImageAndAnEmptySchematic)
{
    xregister<XMiniPanel> (-21);
    auto device = xmake (700111, false);
    ASSERT_TRUE (device->XmapPhysicalDevice (-21));

    auto status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (xcompile (*device, status, message));
    auto& mini = dynamic_cast<XVirentolMiniDevice&> (*device);
    ASSERT_NE (mini.miniPanelImage, nullptr);
    ASSERT_NE (mini.schematicImage, nullptr);

    const std::vector<juce::uint8> blank (15360, 0xFF);
    EXPECT_EQ (std::vector<juce::uint8> (mini.miniPanelImage->image, mini.miniPanelImage->image + 15360), blank);
    EXPECT_EQ (mini.miniPanelImage->length, 0);
    EXPECT_EQ (mini.miniPanelImage->hash, "");
    EXPECT_EQ ((juce::int64) mini.miniPanelImage->deviceID, -21);
    EXPECT_EQ ((juce::int64) mini.schematicImage->deviceID, -21);
    EXPECT_EQ (mini.schematicImage->projectID, "");
    EXPECT_EQ ((int) mini.schematicImage->powerOnPreset, 1000);
    EXPECT_EQ (mini.schematicImage->bufferSize, 0u);

    // The template's knob writes its one record; the rest of the image stays blank.
    auto withPanel = xmake (700110);
    ASSERT_TRUE (withPanel->XmapPhysicalDevice (-21));
    ASSERT_TRUE (xcompile (*withPanel, status, message));
    auto& filled = dynamic_cast<XVirentolMiniDevice&> (*withPanel);
    constexpr int record = XVirentolMiniPanelConfig::C_recordSize;
    EXPECT_EQ (filled.miniPanelImage->length, record);
    EXPECT_EQ (std::vector<juce::uint8> (filled.miniPanelImage->image + record, filled.miniPanelImage->image + 15360),
               std::vector<juce::uint8> (15360 - record, 0xFF));
}

TEST_F (XVirentolPanelDeviceTest, AFailedMiniCompileIsAnErrorWithAMessageAndLeavesNoImages)
{
    XDeviceIDMap ids, dspIDs;
    XDeviceParameterMap parameters;
    XDSPTypeMap types;
    auto* panel = xregister<XMiniPanel> (31);
    auto* other = xregister<XTouchPanel> (32);
    auto device = xmake (700110);
    XVirentolMiniPanelConfig image;

    struct Case { XPhysicalDevice* physical; XVirentolMiniPanelConfig* image; juce::String message; };
    const Case cases[] = {
        { nullptr, &image, XLiteral::XgetText (12) + "Wall" + XLiteral::XgetText (15) + "\n" },
        { other, &image, XLiteral::XgetText (12) + "Wall" + XLiteral::XgetText (15) + "\n" },
        { panel, nullptr, XLiteral::XgetText (71) + "MINI0001\n" },
    };

    for (const auto& c : cases)
    {
        auto status = QueltaResultStatusOkay;
        juce::String message;
        EXPECT_FALSE (XVirentolMiniDevice::XgenericCompileMiniDevice (ids, dspIDs, parameters, types, device->XgetChildren(), "Wall",
                                                                      c.physical, c.image, status, message));
        EXPECT_EQ (status, QueltaResultStatusError);
        EXPECT_EQ (message, c.message);
    }

    auto status = QueltaResultStatusOkay;
    juce::String message;
    EXPECT_TRUE (XVirentolMiniDevice::XgenericCompileMiniDevice (ids, dspIDs, parameters, types, device->XgetChildren(), "Wall",
                                                                 panel, &image, status, message));
    EXPECT_EQ (status, QueltaResultStatusOkay);
}

TEST_F (XVirentolPanelDeviceTest, AFailureWithoutItsOwnMessageStillTellsTheUser)
{
    struct Case { juce::String before; bool stepAddedText; QueltaResultStatus status; juce::String after; };
    const Case cases[] = {
        { "", false, QueltaResultStatusOkay, XLiteral::XgetText (71) + "COM0001\n" },
        { "other device\n", false, QueltaResultStatusWarning, "other device\n" + XLiteral::XgetText (71) + "COM0001\n" },
        { "", true, QueltaResultStatusOkay, "step said why\n" },
    };

    for (const auto& c : cases)
    {
        auto status = c.status;
        juce::String message = c.before;
        const int before = message.length();

        if (c.stepAddedText)
            message << "step said why\n";

        EXPECT_FALSE (XDeviceFailureReport::XreportFailure (status, message, before, XDeviceFailureReport::C_compileCode));
        EXPECT_EQ (status, QueltaResultStatusError);
        EXPECT_EQ (message, c.after);
    }
}

TEST_F (XVirentolPanelDeviceTest, PagesCompileBeforeASaveAndTheFirstFailingPageFailsTheCompile)
{
    xregister<XPCPanel> (43);
    xregister<XTouchPanel> (44);

    for (int index : { 1, 2 })
    {
        const auto& k = C_kinds[index];
        SCOPED_TRACE (k.className);
        auto device = xmake (k.definitionID, false);
        ASSERT_TRUE (device->XmapPhysicalDevice (42 + index));
        std::vector<XControlPanelContainer*> pages;

        for (int n = 0; n < 3; ++n)
        {
            XControlPanelContainer* page = k.kind == XKind::pc ? static_cast<XControlPanelContainer*> (new XCountingPage<XControlPanelPCContainer>())
                                                               : new XCountingPage<XControlPanelTouchContainer>();
            page->parent = device.get();
            page->XobjectInitialize();
            device->XaddChild (page);
            pages.push_back (page);
        }

        const auto compiles = [&pages] (int n)
        {
            auto* pc = dynamic_cast<XCountingPage<XControlPanelPCContainer>*> (pages[(size_t) n]);
            return pc != nullptr ? pc->compiles : dynamic_cast<XCountingPage<XControlPanelTouchContainer>*> (pages[(size_t) n])->compiles;
        };

        XDeviceIDMap ids, dspIDs;
        XDeviceParameterMap parameters;
        XDSPTypeMap types;
        device->XsaveDevicePreProcessing (ids, dspIDs, parameters, types);
        EXPECT_EQ (compiles (0) + compiles (1) + compiles (2), 3);

        if (auto* pc = dynamic_cast<XCountingPage<XControlPanelPCContainer>*> (pages[1]))
            pc->answer = false;
        else
            dynamic_cast<XCountingPage<XControlPanelTouchContainer>*> (pages[1])->answer = false;

        auto status = QueltaResultStatusOkay;
        juce::String message;
        EXPECT_FALSE (xcompile (*device, status, message));
        EXPECT_EQ (status, QueltaResultStatusError);
        EXPECT_EQ (message, XLiteral::XgetText (71) + "COM0001\n");
        EXPECT_EQ (compiles (2), 1) << "no page after the failing one is compiled";
    }

    // The mini device's save leaves its panel alone.
    auto mini = xmake (700111, false);
    auto* page = new XCountingPage<XControlPanelMiniContainer>();
    page->parent = mini.get();
    page->XobjectInitialize();
    mini->XaddChild (page);
    XDeviceIDMap ids, dspIDs;
    XDeviceParameterMap parameters;
    XDSPTypeMap types;
    mini->XsaveDevicePreProcessing (ids, dspIDs, parameters, types);
    EXPECT_EQ (page->compiles, 0);
}

TEST_F (XVirentolPanelDeviceTest, PCAndTouchCompilesCollectThePagesImagesInChildOrder)
{
    xregister<XPCPanel> (41);
    xregister<XTouchPanel> (42);

    for (int index : { 1, 2 })
    {
        const auto& k = C_kinds[index];
        SCOPED_TRACE (k.className);
        auto device = xmake (k.definitionID);
        ASSERT_TRUE (device->XcreateDefaultChild());
        ASSERT_TRUE (device->XmapPhysicalDevice (40 + index));
        const char* pictures[] = { "first", "second" };

        for (int n = 0; n < 2; ++n)
        {
            auto* page = dynamic_cast<XControlPanelContainer*> (device->XgetChildren()[n]);
            page->backgroundImageName = juce::String ("picture_") + juce::String (n);
            page->backgroundImageData.replaceAll (pictures[n], std::strlen (pictures[n]));
        }

        auto status = QueltaResultStatusOkay;
        juce::String message;
        ASSERT_TRUE (xcompile (*device, status, message));
        auto* list = k.kind == XKind::pc ? dynamic_cast<XVirentolPCDevice&> (*device).imageList.get()
                                         : dynamic_cast<XVirentolTouchDevice&> (*device).imageList.get();
        ASSERT_NE (list, nullptr);
        EXPECT_EQ ((juce::int64) list->deviceID, 40 + index);
        ASSERT_EQ (list->XgetNumImages(), 2);

        for (int n = 0; n < 2; ++n)
        {
            EXPECT_EQ (list->XgetImage (n)->toString(), pictures[n]);
            EXPECT_EQ (dynamic_cast<XControlPanelContainer*> (device->XgetChildren()[n])->backgroundImageName,
                       "PanelImage_" + juce::String (n + 1));
        }
    }
}

//==============================================================================
// Push

TEST_F (XVirentolPanelDeviceTest, TheMiniPushSendsCommand18WithTheFileItWroteAndKeepsNothing)
{
    auto* panel = xregister<XMiniPanel> (51);
    auto device = xmake (700110);
    device->name = "Hall \"<east>\" ../x";
    ASSERT_TRUE (device->XmapPhysicalDevice (51));

    auto status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (xcompile (*device, status, message));
    auto& mini = dynamic_cast<XVirentolMiniDevice&> (*device);
    XVirentolMiniPanelConfig::Ptr compiledImage (mini.miniPanelImage);
    device->XpropagateChildModifiedState (true);

    juce::Array<XPhysicalDevice*> watch;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    EXPECT_EQ (message, "");
    EXPECT_EQ (panel->command, 18);
    EXPECT_EQ (panel->mode, 0);
    ASSERT_EQ (panel->arguments.size(), 4);
    EXPECT_EQ (panel->arguments[0].getObject(), compiledImage.get());
    EXPECT_EQ (panel->arguments[2].toString(), device->name);
    EXPECT_TRUE (panel->arguments[3].isBool() && (bool) panel->arguments[3]);
    EXPECT_EQ (compiledImage->hash, juce::MD5 (compiledImage->image, 1024).toHexString()) << "the used part, whole kilobytes";

    auto* schematic = dynamic_cast<XDSPQueltaSchematic*> (panel->arguments[1].getObject());
    ASSERT_NE (schematic, nullptr);
    const auto expected = xfileBytes (*device, 6, false, false, false);
    EXPECT_EQ (std::string ((const char*) schematic->buffer.get(), schematic->bufferSize), expected);
    EXPECT_NE (expected.find ("XML_TYPE=\"6\""), std::string::npos);
    EXPECT_NE (expected.find ("Hall &quot;&lt;east&gt;&quot; ../x"), std::string::npos);
    EXPECT_EQ (schematic->hash, juce::MD5 (expected.data(), expected.size()).toHexString());

    EXPECT_EQ (watch, juce::Array<XPhysicalDevice*> { panel });
    EXPECT_EQ (panel->status, 3);
    EXPECT_FALSE (xhasImages (*device)) << "the upload holds the images now";
    EXPECT_FALSE (device->modified);
    EXPECT_EQ (xpushFiles(), 0) << "no work or device file stays";

    message.clear();
    EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << "every push needs a compile";
    EXPECT_EQ (message, XLiteral::XgetText (68) + device->name + "\n");
    EXPECT_EQ (panel->uploads, 1);

    // A device deleted while its upload runs leaves the images to the upload.
    device.reset();
    compiledImage = nullptr;
    EXPECT_EQ (std::string ((const char*) schematic->buffer.get(), schematic->bufferSize), expected);
    EXPECT_EQ (panel->arguments.getReference (0).getObject()->getReferenceCount(), 1) << "held by the upload alone";
}

TEST_F (XVirentolPanelDeviceTest, PCAndTouchPushesSendCommand17WithTheirFileAndImageList)
{
    auto* pc = xregister<XPCPanel> (61);
    auto* touch = xregister<XTouchPanel> (62);

    struct Case { int kindIndex; XPanelPhysicalDevice* panel; bool secondFlag; bool keepsList; };
    const Case cases[] = { { 1, pc, false, true }, { 2, touch, true, false } };

    for (const auto& c : cases)
    {
        const auto& k = C_kinds[c.kindIndex];
        SCOPED_TRACE (k.className);
        auto device = xmake (k.definitionID);
        device->name = "Lobby";
        dynamic_cast<XControlPanelContainer*> (device->XgetChildren()[0])->password = "pw-4711";
        ASSERT_TRUE (device->XmapPhysicalDevice (60 + c.kindIndex));

        auto status = QueltaResultStatusOkay;
        juce::String message;
        ASSERT_TRUE (xcompile (*device, status, message));

        juce::Array<XPhysicalDevice*> watch;
        ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
        const auto& arguments = xrecord (c.panel).arguments;
        const auto& uploaded = xrecord (c.panel).uploaded;

        EXPECT_EQ (xrecord (c.panel).command, 17);
        EXPECT_EQ (xrecord (c.panel).mode, 0);
        ASSERT_EQ (arguments.size(), 3);
        EXPECT_EQ (arguments[2].toString(), "Lobby");
        EXPECT_NE (dynamic_cast<XVirentolPanelImageConfig*> (arguments[1].getObject()), nullptr);

        const auto expected = xfileBytes (*device, 3, false, c.secondFlag, true);
        EXPECT_EQ (uploaded.toStdString(), expected);
        EXPECT_NE (expected.find ("XML_TYPE=\"3\""), std::string::npos);
        auto* configuration = dynamic_cast<XVirentolPanelConfig*> (arguments[0].getObject());
        EXPECT_EQ (configuration->hash, juce::MD5 (expected.data(), expected.size()).toHexString());
        EXPECT_EQ ((juce::int64) configuration->deviceID, 60 + c.kindIndex);

        EXPECT_EQ (watch.size(), 1);
        EXPECT_EQ (c.panel->status, 3);
        EXPECT_EQ (xpushFiles(), 0) << "no work or device file stays";
        EXPECT_FALSE (log->XgetText().contains ("pw-4711")) << "passwords are never logged";

        // The PC panel keeps its image list for the next push; the touch panel needs a compile.
        message.clear();
        EXPECT_EQ (device->XpushProjectToPhysicalDevice (watch, true, true, message), c.keepsList);
        EXPECT_EQ (message, c.keepsList ? juce::String() : XLiteral::XgetText (68) + "Lobby\n");
        EXPECT_EQ (xpushFiles(), 0);
    }
}

TEST_F (XVirentolPanelDeviceTest, PushFailuresReportTheirMessageAndDropWhatTheDeviceMustNotKeep)
{
    XregisterPhysical (71);

    enum class XSetup { unmapped, otherClass, refused, workFileBlocked };
    struct Case { int kindIndex; XSetup setup; int literal; bool watched; bool keepsImages; };
    const Case cases[] = {
        { 0, XSetup::unmapped, 12, false, false }, { 1, XSetup::unmapped, 12, false, true }, { 2, XSetup::unmapped, 12, false, true },
        { 0, XSetup::otherClass, 12, false, false }, { 1, XSetup::otherClass, 12, false, true }, { 2, XSetup::otherClass, 12, false, false },
        { 0, XSetup::refused, 67, true, false }, { 1, XSetup::refused, 75, true, true }, { 2, XSetup::refused, 75, true, false },
        { 0, XSetup::workFileBlocked, 70, false, false }, { 1, XSetup::workFileBlocked, 74, false, true },
        { 2, XSetup::workFileBlocked, 74, false, false },
    };

    const auto blocked = XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_PanelDevice.xml");

    for (const auto& c : cases)
    {
        const auto& k = C_kinds[c.kindIndex];
        SCOPED_TRACE (juce::String (k.className) + " case " + juce::String ((int) c.setup));
        auto* panel = xregisterOwnPanel (k.kind, 72 + c.kindIndex);
        auto device = xmake (k.definitionID);
        device->name = "Dev";
        ASSERT_TRUE (device->XmapPhysicalDevice (72 + c.kindIndex));

        auto status = QueltaResultStatusOkay;
        juce::String message;
        ASSERT_TRUE (xcompile (*device, status, message));
        ASSERT_TRUE (xhasImages (*device));

        if (c.setup == XSetup::unmapped)
            device->XunMapPhysicalDevice();
        else if (c.setup == XSetup::otherClass)
            ASSERT_TRUE (device->XmapPhysicalDevice (71));
        else if (c.setup == XSetup::refused)
            xrecord (panel).accept = false;
        else
            ASSERT_TRUE (blocked.getChildFile ("inside").create().wasOk()) << "a folder in the work file's place";

        juce::Array<XPhysicalDevice*> watch;
        EXPECT_FALSE (device->XpushProjectToPhysicalDevice (watch, true, true, message));
        const auto expected = c.literal == 12 ? XLiteral::XgetText (12) + "Dev" + XLiteral::XgetText (15) + "\n"
                                              : XLiteral::XgetText (c.literal) + "Dev\n";
        EXPECT_EQ (message, expected);
        EXPECT_EQ (watch.contains (panel), c.watched);
        EXPECT_NE (panel->status, 3) << "no ready status without a taken upload";
        EXPECT_EQ (xhasImages (*device), c.keepsImages);

        if (c.setup == XSetup::workFileBlocked)
        {
            EXPECT_TRUE (log->XcontainsLine (juce::String (k.className) + "::Xsave"));
            EXPECT_TRUE (log->XcontainsLine ("Error creating temp file"));
            EXPECT_TRUE (blocked.deleteRecursively());
        }

        EXPECT_EQ (xpushFiles(), 0);
    }
}

TEST_F (XVirentolPanelDeviceTest, ATakenUploadMarksPanelAndProxyNotLoadedAnnouncingOnlyAChange)
{
    auto* identity = new XDeviceID();
    identity->name = "Reception Panel";
    XBaseProxy::Ptr proxy (new XDeviceProxy (identity));
    XReadyCounter counter;
    proxy->addActionListener (&counter);

    // The registry's physical device and the listener go before the proxy, on every path.
    struct XReleaseFirst
    {
        ~XReleaseFirst()
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            proxy.removeActionListener (&listener);
        }

        XBaseProxy& proxy;
        XReadyCounter& listener;
    } releaseFirst { *proxy, counter };

    auto* panel = xregister<XTouchPanel> (81, dynamic_cast<XDeviceProxy*> (proxy.get()));
    auto device = xmake (700104);
    ASSERT_TRUE (device->XmapPhysicalDevice (81));

    for (int push = 0; push < 2; ++push)
    {
        auto status = QueltaResultStatusOkay;
        juce::String message, targetName;
        ASSERT_TRUE (xcompile (*device, status, message, nullptr, nullptr, &targetName));
        EXPECT_EQ (targetName, "Reception Panel") << "the name the panel reports";
        juce::Array<XPhysicalDevice*> watch;
        ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        EXPECT_EQ (panel->status, 3);
        EXPECT_EQ (dynamic_cast<XDeviceProxy*> (proxy.get())->XgetReadyStatus(), 3);
        EXPECT_EQ (counter.count, 1) << "push " << push << ": announced once, when it changed";
    }
}

TEST_F (XVirentolPanelDeviceTest, TheDanteStepRunsOnlyAfterATakenUploadAndUnlessSkipped)
{
    struct Case { bool skipDante; bool accept; bool expectRequests; };
    const Case cases[] = { { false, true, true }, { true, true, false }, { false, false, false } };
    juce::int64 id = 90;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.skipDante) + juce::String ((int) c.accept));
        auto* panel = xregister<XMiniPanel> (++id);
        panel->dante = true;
        panel->accept = c.accept;
        auto device = xmake (700110);
        ASSERT_TRUE (device->XmapPhysicalDevice (id));

        auto status = QueltaResultStatusOkay;
        juce::String message;
        ASSERT_TRUE (xcompile (*device, status, message));
        juce::Array<XPhysicalDevice*> watch;
        EXPECT_EQ (device->XpushProjectToPhysicalDevice (watch, true, c.skipDante, message), c.accept);
        EXPECT_EQ (panel->danteRequests > 0, c.expectRequests);
    }
}

TEST_F (XVirentolPanelDeviceTest, PushFilesArePrivateAndNamedByTheDeviceID)
{
    xregister<XTouchPanel> (-5);
    std::unique_ptr<XObservingTouchDevice> device (XmakeDevice<XObservingTouchDevice> (700104));
    ASSERT_TRUE (device->XcreateDefaultChild());
    ASSERT_TRUE (device->XmapPhysicalDevice (-5));

    auto status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (xcompile (*device, status, message));
    juce::Array<XPhysicalDevice*> watch;
    ASSERT_TRUE (device->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    EXPECT_EQ (device->workFileMode, 0600);
    EXPECT_EQ (xpushFiles(), 0);

    EXPECT_EQ (XPanelDeviceUpload::XgetDeviceFile (-5, "PanelDevice.xml").getFileName(), "-5temp_PanelDevice.xml");
    EXPECT_EQ (XPanelDeviceUpload::XgetDeviceFile (-5, "PanelDevice.xml").getParentDirectory(),
               XSystemSetting::XgetApplicationDataFolder());
}

TEST_F (XVirentolPanelDeviceTest, TheFactoryMakesEachPanelFoundOnTheNetworkItsOwnClass)
{
    XBaseProxy::Ptr proxy (new XDeviceProxy (new XDeviceID()));
    auto* deviceProxy = dynamic_cast<XDeviceProxy*> (proxy.get());

    struct Case { int id; XKind kind; };
    const Case cases[] = { { 320003, XKind::mini }, { 320004, XKind::touch }, { 320005, XKind::pc } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) c.id, nullptr, deviceProxy));
        auto* panel = dynamic_cast<XPanelPhysicalDevice*> (created.get());
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (dynamic_cast<XVirentolMiniPhysicalDevice*> (panel) != nullptr, c.kind == XKind::mini);
        EXPECT_EQ (dynamic_cast<XVirentolPCPhysicalDevice*> (panel) != nullptr, c.kind == XKind::pc);
        EXPECT_EQ (dynamic_cast<XVirentolTouchPhysicalDevice*> (panel) != nullptr, c.kind == XKind::touch);
        EXPECT_EQ (panel->XgetDeviceProxy(), deviceProxy);
    }
}
