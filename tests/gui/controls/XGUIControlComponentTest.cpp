#include "gui/controls/XGUIControlDialComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyControlConfigDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazGenericControlDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazNativeControlStringDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/support/XLogCapture.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/project/XProjectContainer.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "model/dsp/thirdparty/XDSP3rdPartyControlList.h"
#include "foundation/text/XLabelText.h"
#include "model/project/XProjectPresetContainer.h"
#include "network/proxy/XDSPProxy.h"

using namespace HVTest;

namespace
{
    /** The dialogs' single instances go before the toolkit does. */
    struct XDialogInstances : public ::testing::Environment
    {
        void TearDown() override
        {
            XZuvovazNewPresetDialog::XdeleteInstance();
            XZuvovaz3rdPartyControlConfigDialog::XdeleteInstance();
            XZuvovaz3rdPartyDialog::XdeleteInstance();
            XZuvovazGenericControlDialog::XdeleteInstance();
            XZuvovazNativeControlStringDialog::XdeleteInstance();
        }
    };

    [[maybe_unused]] const auto* C_dialogInstances = ::testing::AddGlobalTestEnvironment (new XDialogInstances());

    using XDialRig = XWidgetRig<XGUIControlDialComponent, XControlDialComponent>;

    /** The IDs of a menu, "-" before a disabled item, "|" for a separator, submenus in []. */
    juce::String xmenuText (const juce::PopupMenu& menu)
    {
        juce::StringArray parts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                parts.add ("|");
            else if (item.subMenu != nullptr)
                parts.add ("[" + xmenuText (*item.subMenu) + "]");
            else
                parts.add ((item.isEnabled ? "" : "-") + juce::String (item.itemID) + (item.isTicked ? "*" : ""));
        }

        return parts.joinIntoString (" ");
    }

    juce::String xmenuOf (XGUIControlComponent& view)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE (view.XpreparePopup (&menu));
        return xmenuText (menu);
    }

    /** A Quelta identity on one module parameter. */
    std::unique_ptr<XDSPQueltaParameterID> xquelta (int parameter)
    {
        auto id = std::make_unique<XDSPQueltaParameterID>();
        id->XsetDevicePhysicalID (7);
        id->XsetModuleDefinitionName (juce::String ("GAIN____"));
        id->XsetModulePermID (3);
        id->XsetDSPModType (2);
        id->XsetDSPParamID ((juce::uint8) parameter);
        id->XregenerateParamKey();
        return id;
    }
}

TEST (XGUIControlComponent, ModesKeepTheEditThumbAndTheEditableFlagOfTheFirstCall)
{
    XDialRig rig;
    auto& view = *rig.view;
    EXPECT_EQ (view.XgetEditThumb(), nullptr);
    view.XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);   // same mode: flag untouched
    EXPECT_FALSE (view.dragAndDrop);

    view.XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);
    auto* edit = view.XgetEditThumb();
    ASSERT_NE (edit, nullptr);
    EXPECT_TRUE (view.XisShowingThumb (edit));

    view.XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
    EXPECT_FALSE (view.XisShowingThumb (edit));
    EXPECT_EQ (view.XgetEditThumb(), edit);
    EXPECT_TRUE (view.dragAndDrop);

    view.XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);
    EXPECT_TRUE (view.XisShowingThumb (edit));
    EXPECT_EQ (view.XgetEditThumb(), edit);
    EXPECT_EQ (view.getChildren().getLast(), edit);
}

TEST (XGUIControlComponent, AnOfflineNotificationVeilsTheWidgetInEitherModeAndTheVeilSwallowsPresses)
{
    XDialRig rig (100, 100, QueltaGUIOperatingModeEdit);
    auto& view = *rig.view;
    HVTest::XLogCapture log ("veil", XLogLevelDebug);
    rig.control.componentID = 7;
    // A repeated notification changes nothing: one line for the veil.
    view.XcontrolComponentOnlineStatusChangedHandler (&rig.control, false);
    view.XcontrolComponentOnlineStatusChangedHandler (&rig.control, false);
    EXPECT_EQ (log.Xcount ("XGUIControlComponent: control 7 veiled:"), 1);
    ASSERT_NE (view.XgetCover(), nullptr);
    EXPECT_TRUE (view.XisShowingThumb (view.XgetCover()));
    EXPECT_EQ (view.XgetCover()->XgetFillColour(), XGUIConstant::C_controlOffLineColour);

    // A press, its drag and its release: nothing reaches the widget, and the press (only the
    // press) is logged as swallowed, naming the control.
    rig.listener.calls.clear();
    auto& cover = *view.XgetCover();
    cover.mouseDown (XwidgetMouse (cover, { 5, 5 }, { 5, 5 }, C_leftButton));
    cover.mouseDrag (XwidgetMouse (cover, { 5, 40 }, { 5, 5 }, C_leftButton));
    cover.mouseUp (XwidgetMouse (cover, { 5, 40 }, { 5, 5 }, C_leftButton));
    EXPECT_TRUE (rig.listener.calls.isEmpty());
    EXPECT_EQ (log.Xcount ("swallowed a press"), 1);
    EXPECT_TRUE (log.XcontainsLine ("XControlSelectThumb: the cover of control 7 swallowed a press"));

    view.XcontrolComponentOnlineStatusChangedHandler (&rig.control, true);
    view.XcontrolComponentOnlineStatusChangedHandler (&rig.control, true);
    EXPECT_FALSE (view.XisShowingThumb (view.XgetCover()));
    EXPECT_EQ (log.Xcount ("XGUIControlComponent: control 7 unveiled"), 1);
}

TEST (XGUIControlComponent, ARangeComesFromTheModelNarrowedByTheDefinition)
{
    XDialRig rig;
    XParameterDefinition definition;
    definition.maximum = 50;
    definition.minimum = 0;
    definition.step = 5;
    rig.control.uiMax = 100;
    rig.control.uiMin = -10;
    rig.control.parameterDefinition = &definition;
    rig.control.fontSize = 15;
    rig.view->XobtainDataFromModel();
    rig.view->resized();
    EXPECT_EQ (rig.view->maximum, 50);
    EXPECT_EQ (rig.view->minimum, 0);
    EXPECT_EQ (rig.view->step, 5);
    EXPECT_EQ (rig.view->textBandHeight, 22);
}

TEST (XGUIControlComponent, PresetHighlightOnlyInControlMode)
{
    XDialRig edit (100, 100, QueltaGUIOperatingModeEdit);
    edit.view->XsetPresetHighlightState (true);
    EXPECT_FALSE (edit.view->presetHighlighted);

    XDialRig control;
    control.view->XsetPresetHighlightState (true);
    EXPECT_TRUE (control.view->presetHighlighted);
}

TEST (XGUIControlComponent, TheMenuFollowsModeBindingAndSelection)
{
    XDialRig rig (100, 100, QueltaGUIOperatingModeEdit);
    EXPECT_EQ (xmenuOf (*rig.view), "41 40 | 42 43");
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, false);
    EXPECT_EQ (xmenuOf (*rig.view), "");                       // the host edits nothing
    rig.control.nonEditable = true;
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, true);
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeEdit, true);
    EXPECT_EQ (xmenuOf (*rig.view), "");                       // a fixed control

    // Online, one parameter, one selected: the native control string; two parameters: nothing.
    rig.view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    rig.control.valueMode = 1;
    rig.control.controlType = 1;
    rig.control.dspParameters.add (xquelta (1).release());
    struct XOneSelected : public XRecordingGUIListener
    {
        void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& chosen) override   { chosen.add (nullptr); }
    } display;

    rig.view->XaddGUIComponentListener (&display);
    EXPECT_EQ (xmenuOf (*rig.view), "99");
    rig.control.dspParameters.add (xquelta (2).release());
    EXPECT_EQ (xmenuOf (*rig.view), "");
    rig.view->XremoveGUIComponentListener (&display);
}

TEST (XGUIControlComponent, PopupActionsReachTheDisplay)
{
    XDialRig rig;
    auto& view = *rig.view;
    view.XperformPopupAction (41);
    view.XperformPopupAction (40);
    view.XperformPopupAction (42);
    view.XperformPopupAction (43);
    view.XperformPopupAction (100);
    EXPECT_EQ (rig.listener.calls.joinIntoString (","), "copy,delete,top,back");
}

TEST (XGUIControlComponent, ANewPresetResultOf200OrMoreAddsNothing)
{
    XDialRig rig;
    XRecordedDialogs dialogs;
    XModalDialog::XaddDialogResultListener (rig.view.get());
    rig.view->XmodalDialogResultCallback (1, 200);
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (rig.view.get()));
    EXPECT_TRUE (rig.listener.calls.isEmpty());

    rig.view->XmodalDialogResultCallback (1, 7);
    EXPECT_EQ (rig.listener.calls.joinIntoString (","), "copyPreset 7");
    rig.view->XmodalDialogResultCallback (1, -1);
    EXPECT_EQ (rig.listener.calls.size(), 1);
}

TEST (XGUIControlComponent, AWidgetDestroyedWithADialogOpenLeavesTheResultList)
{
    XRecordedDialogs dialogs;
    XGUIControlComponent* gone = nullptr;

    {
        XDialRig rig;
        gone = rig.view.get();
        rig.view->XperformPopupAction (96);
        EXPECT_EQ (dialogs.shown.joinIntoString ("/"), "2 3rd Party Control Configuration esc");
        EXPECT_TRUE (XModalDialog::C_callbackListener.contains (gone));
    }

    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (gone));
    XModalDialog::XdialogExitCallback (1, 2);   // must reach nobody
}

namespace
{
    /** A parameter proxy that builds its native strings from the value it is given. */
    class XNativeStringProxy : public XDSPProxy
    {
    public:
        void XobtainDSPWriteCommandString (juce::var value, juce::String& out) override  { out = "57 " + juce::String ((int) value); }
        void XobtainDSPReadCommandString (juce::String& out) override                    { out = "52 0a"; }
    };
}

TEST (XGUIControlComponent, TheNativeStringActionShowsTheProxysStringsForTheCurrentValue)
{
    XRecordedDialogs dialogs;
    XDialRig rig;
    XDSPProxy::Ptr proxy (new XNativeStringProxy());
    rig.control.dspProxies.add (dynamic_cast<XNativeStringProxy*> (proxy.get()));
    rig.control.dspValue = 250;

    rig.view->XperformPopupAction (99);
    EXPECT_EQ (dialogs.shown.joinIntoString ("/"), "6 Control Object Native Control String") << "resizable, Escape does not close it";
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (rig.view.get())) << "the dialog only informs";

    auto& screen = *XZuvovazNativeControlStringDialog::C_nativeScreen;
    EXPECT_EQ (screen.writeBox.getText(), "57 250");
    EXPECT_EQ (screen.readBox.getText(), "52 0a");
    EXPECT_EQ (screen.writeBox.getParentComponent(), &screen);
    EXPECT_EQ (screen.readBox.getParentComponent(), &screen);

    // The strings are taken when the dialog opens: a new value shows at the next opening.
    rig.control.dspValue = 7;
    EXPECT_EQ (screen.writeBox.getText(), "57 250");
    rig.view->XperformPopupAction (99);
    EXPECT_EQ (screen.writeBox.getText(), "57 7");
    EXPECT_EQ (screen.readBox.getText(), "52 0a");

    // A control without a proxy shows empty boxes, not the strings of the one before.
    XDialRig offline;
    offline.view->XperformPopupAction (99);
    EXPECT_TRUE (screen.writeBox.getText().isEmpty());
    EXPECT_TRUE (screen.readBox.getText().isEmpty());

    rig.control.dspProxies.clear();
}

TEST (XGUIControlComponent, DroppedWidgetsBindTheirParameters)
{
    XDialRig target, source, lua;
    target.control.controlType = 1;
    source.control.dspParameters.add (xquelta (1).release());
    source.control.dspParameters.add (xquelta (2).release());

    juce::Array<XBaseObject*> dragged { source.view.get() };
    XDragAndDropData data (XDragAndDropTypeCanvasObjects, &dragged);
    ASSERT_TRUE (target.view->xcheckDropOkay (&data));
    ASSERT_TRUE (target.view->xperformDrop (&data));
    EXPECT_EQ (target.control.dspParameters.size(), 2);
    EXPECT_EQ (target.listener.calls.joinIntoString (","), "startSelect,single,endSelect");

    // All already bound: refused, nothing added.
    EXPECT_FALSE (target.view->xperformDrop (&data));
    EXPECT_EQ (target.control.dspParameters.size(), 2);

    // A Lua-driver parameter on an unbound widget makes it a Lua-driver control.
    XDialRig unbound;
    auto generic = std::make_unique<XDSPGenericParameterID>();
    generic->protocolID = 4000001;
    lua.control.dspParameters.add (generic.release());
    juce::Array<XBaseObject*> luaDragged { lua.view.get() };
    XDragAndDropData luaData (XDragAndDropTypeCanvasObjects, &luaDragged);
    ASSERT_TRUE (unbound.view->xperformDrop (&luaData));
    EXPECT_EQ (unbound.control.controlType, 4);

    // A non-controllable target refuses every drop.
    target.control.nonControllable = true;
    EXPECT_FALSE (target.view->xcheckDropOkay (&data));
}

TEST (XGUIControlComponent, TheParameterLimitHoldsForEveryParameterAndWarnsOnce)
{
    XScriptedMessageBoxes boxes;
    XDialRig target, source;
    target.control.controlType = 1;

    for (int i = 0; i < 31; ++i)
        target.control.dspParameters.add (xquelta (i).release());

    for (int i = 100; i < 104; ++i)
        source.control.dspParameters.add (xquelta (i).release());

    juce::Array<XBaseObject*> dragged { source.view.get() };
    XDragAndDropData data (XDragAndDropTypeCanvasObjects, &dragged);
    EXPECT_TRUE (target.view->xperformDrop (&data));
    EXPECT_EQ (target.control.dspParameters.size(), 32);
    EXPECT_EQ (boxes.messages.size(), 1);
    EXPECT_TRUE (boxes.messages[0].contains ("maximum number of 32"));
}

TEST (XGUIControlComponent, OfflineThePresetMenuOffersTheDevicesPresetNumbers)
{
    std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    ASSERT_NE (project, nullptr);
    auto* presets = project->XgetPresetContainer();
    ASSERT_NE (presets, nullptr);
    ASSERT_TRUE (presets->XaddProjectPresetData (5, "Five", false));
    ASSERT_TRUE (presets->XaddProjectPresetData (100, "Hundred", false));

    XDSPCompilableComponent module;
    module.parent = project.get();
    XParameterDefinition definition;

    struct Case { QueltaDSPType type; const char* menu; };
    const Case cases[] = {
        { QueltaDSPTypeVirentol, "[205 | 401] -95 |" },           // 70 numbers: 100 is not offered
        { QueltaDSPTypeDevozi,   "[205 300 | 401] -95 |" },
    };

    for (const auto& c : cases)
    {
        XDialRig rig;
        rig.control.controlType = 1;
        rig.control.valueMode = 0;
        rig.control.offlineModule = &module;
        rig.control.parameterDefinition = &definition;
        auto id = xquelta (1);
        id->XsetDSPType (c.type);
        rig.control.dspParameters.add (id.release());
        rig.control.dspParameters.add (xquelta (2).release());   // two parameters: no 3rd-party entries
        EXPECT_EQ (xmenuOf (*rig.view), c.menu);
        rig.control.offlineModule = nullptr;
    }
}

namespace
{
    /** A bare DSP module holding a 3rd-party control list (no definition, no project). */
    struct XListModule : public XDSPModuleComponent
    {
        XListModule() { thirdPartyList = std::make_unique<XDSP3rdPartyControlList>(); }
    };

    /** The display's part: this many objects selected. */
    struct XSelection : public XRecordingGUIListener
    {
        void XguiComponentParentSelectedComponentRequestHandler (juce::Array<XBaseObject*>& chosen) override
        {
            for (int i = 0; i < count; ++i)
                chosen.add (nullptr);
        }

        int count = 1;
    };

    /** "ID text" per item, "-" before a disabled ID, separators left out. */
    juce::StringArray xmenuEntries (XGUIControlComponent& view)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE (view.XpreparePopup (&menu));
        juce::StringArray entries;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                entries.add ((it.getItem().isEnabled ? "" : "-") + juce::String (it.getItem().itemID) + " " + it.getItem().text);

        return entries;
    }
}

TEST (XGUIControlComponent, TheThirdPartyEntriesFollowTheBindingTheSelectionAndTheDeviceFamily)
{
    XDSPParameterDefinition definition;
    definition.precision = 2;
    XListModule module;
    XSelection selection;
    const auto create = XLabelText::XgetText (501), remove = XLabelText::XgetText (500);

    struct Row { const char* what; QueltaDSPType family; int thirdPartyType; int selected; const char* configName; juce::StringArray expected; };
    const Row rows[] = {
        { "a Virentol parameter without a name", QueltaDSPTypeVirentol, 1, 1, "",
          { "96 " + create, "-98 " + remove } },
        { "a Virentol parameter with its name", QueltaDSPTypeVirentol, 1, 1, "Lobby Gain",
          { "97 " + XLabelText::XgetText (499) + "Lobby Gain\"", "98 " + remove } },
        { "a Devozi parameter: target string and precision inform", QueltaDSPTypeDevozi, 1, 1, "",
          { "96 " + create, "-98 " + remove, "100 " + XLabelText::XgetText (833) + " : TARGET",
            "101 " + XLabelText::XgetText (834) + " : 2 decimal places (value x 100)" } },
        { "two selected", QueltaDSPTypeVirentol, 1, 2, "", {} },
        { "a parameter that takes no 3rd-party control", QueltaDSPTypeVirentol, 0, 1, "", {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        XDialRig rig;   // control mode
        rig.control.valueMode = 0;   // offline: the design's values
        rig.control.controlType = 1;
        definition.thirdPartyType = (juce::int8) row.thirdPartyType;
        rig.control.parameterDefinition = &definition;
        auto id = xquelta (4);
        id->XsetDSPType (row.family);
        const int key = id->XgenerateParamKey();
        rig.control.dspParameters.add (id.release());
        rig.control.offlineModule = &module;
        module.thirdPartyList->XclearConfigs();

        if (juce::String (row.configName).isNotEmpty())
        {
            auto config = std::make_unique<XDSP3rdPartyConfigData>();
            config->XsetKey (key);
            config->name = row.configName;
            ASSERT_TRUE (module.thirdPartyList->xaddConfig (std::move (config)));
        }

        selection.count = row.selected;
        rig.view->XaddGUIComponentListener (&selection);
        auto entries = xmenuEntries (*rig.view);
        rig.view->XremoveGUIComponentListener (&selection);

        if (row.family == QueltaDSPTypeDevozi)
        {
            // The target string is the parameter's own; only its place is checked here.
            const auto target = rig.control.Xget3rdPartyDevoziControlTargetString();
            ASSERT_TRUE (target.isNotEmpty());
            entries.set (2, entries[2].replace (target, "TARGET"));
        }

        EXPECT_EQ (entries.joinIntoString ("\n"), row.expected.joinIntoString ("\n"));
        rig.control.offlineModule = nullptr;
    }
}

TEST (XGUIControlComponent, RemovingANameThatCannotBeRemovedSaysSo)
{
    XScriptedMessageBoxes boxes;
    XDSPParameterDefinition definition;
    definition.thirdPartyType = 1;
    XDialRig rig;
    rig.control.controlType = 1;
    rig.control.parameterDefinition = &definition;
    rig.control.dspParameters.add (xquelta (4).release());

    // No module to remove it from.
    rig.view->XperformPopupAction (98);
    EXPECT_EQ (boxes.messages, juce::StringArray ("Error removing 3rd Party Control Config Name. Please retry."));
}

TEST (XGUIControlComponent, AWidgetDroppedOnTheEditThumbBindsItsParametersAndLeavesItsOwnSelection)
{
    XDialRig target (100, 100, QueltaGUIOperatingModeEdit), source, bound;
    target.control.controlType = 1;
    source.control.dspParameters.add (xquelta (1).release());
    auto* thumb = target.view->XgetEditThumb();
    ASSERT_NE (thumb, nullptr);

    juce::Array<XBaseObject*> dragged { source.view.get() };
    const juce::DragAndDropTarget::SourceDetails details (juce::var (new XDragAndDropData (XDragAndDropTypeCanvasObjects, &dragged)),
                                                          source.view.get(), { 10, 10 });
    EXPECT_TRUE (thumb->isInterestedInDragSource (details));
    thumb->itemDropped (details);
    EXPECT_EQ (target.control.dspParameters.size(), 1);
    EXPECT_TRUE (source.listener.calls.contains ("deselect")) << source.listener.calls.joinIntoString (",");

    // A drop the widget refuses (its parameters are all there already) leaves the source selected.
    source.listener.calls.clear();
    thumb->itemDropped (details);
    EXPECT_EQ (target.control.dspParameters.size(), 1);
    EXPECT_FALSE (source.listener.calls.contains ("deselect"));

    // Another kind of drag is of no interest.
    const juce::DragAndDropTarget::SourceDetails text (juce::var ("text"), source.view.get(), { 10, 10 });
    EXPECT_FALSE (thumb->isInterestedInDragSource (text));
}
