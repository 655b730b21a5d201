#include "gui/controls/XGUIControlCANButtonComponent.h"
#include "gui/controls/XGUIControlCANDialComponent.h"
#include "gui/controls/XGUIControlDialComponent.h"
#include "gui/controls/XGUIControlButtonComponent.h"
#include "gui/controls/XGUIControlMiniButtonComponent.h"
#include "gui/controls/XGUIControlMiniDialComponent.h"
#include "gui/controls/XGUIControlMurvelComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/panel/XControlCANButtonComponent.h"
#include "model/controls/panel/XControlCANDialComponent.h"
#include "model/controls/panel/XControlMiniButtonComponent.h"
#include "model/controls/panel/XControlMiniDialComponent.h"
#include "model/controls/wall/XControlMurvelControlComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/project/XProjectPreset.h"

using namespace HVTest;

namespace
{
    using XWallRig = XWidgetRig<XGUIControlMurvelComponent, XControlMurvelControlComponent>;
    using XButtonRig = XWidgetRig<XGUIControlButtonComponent, XControlButtonComponent>;
    using XDialRig = XWidgetRig<XGUIControlDialComponent, XControlDialComponent>;

    /** An identity on one module parameter of a processor of the given family and device. */
    std::unique_ptr<XDSPQueltaParameterID> xparameter (int number, QueltaDSPType family = QueltaDSPTypeVirentol,
                                                       int device = 5, const char* module = "GAIN____")
    {
        auto id = std::make_unique<XDSPQueltaParameterID>();
        id->XsetDeviceProjectPermID ((juce::uint16) device);
        id->XsetModuleDefinitionName (juce::String (module));
        id->XsetModulePermID (3);
        id->XsetDSPModType (0);
        id->XsetDSPParamID ((juce::uint8) number);
        id->XsetDSPType (family);
        id->XregenerateParamKey();
        return id;
    }

    /** The bit of a 128 x 24 label bitmap at (column, row). */
    bool xbit (const juce::MemoryBlock& bitmap, int column, int row)
    {
        const auto index = (size_t) (row * 16 + column / 8);
        return index < bitmap.getSize() && (static_cast<const juce::uint8*> (bitmap.getData())[index] & (0x80 >> (column % 8))) != 0;
    }

    /** A black picture file of the given size. */
    juce::File xpicture (const juce::File& folder, int w, int h, const juce::String& name)
    {
        juce::Image image (juce::Image::RGB, w, h, true);
        image.clear (image.getBounds(), juce::Colours::black);
        auto file = folder.getChildFile (name);
        juce::MemoryOutputStream bytes;
        juce::PNGImageFormat().writeImageToStream (image, bytes);
        file.replaceWithData (bytes.getData(), bytes.getDataSize());
        return file;
    }

    /** The widget as it paints, in a picture of its own size. */
    template <typename View>
    juce::Image xpaint (View& view)
    {
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g (image);
        view.paint (g);
        return image;
    }

    juce::String xmenuOf (XGUIControlComponent& view)
    {
        juce::PopupMenu menu;
        view.XpreparePopup (&menu);
        juce::StringArray parts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            parts.add (item.isSeparator ? juce::String ("|") : (item.isEnabled ? "" : "-") + juce::String (item.itemID));
        }

        return parts.joinIntoString (" ");
    }

    juce::var xvar (const juce::String& text)   { return juce::var (text); }
}

//==============================================================================
// Wall control: the label
//==============================================================================

TEST (XGUIControlMurvel, BitmapLabelTextsOfTenCharactersAreTakenElevenAndEmptyAreRefused)
{
    XScriptedMessageBoxes boxes;
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    auto& view = *rig.view;
    rig.control.useLabelImage = true;

    struct Row { juce::String text; bool taken; juce::String warning; };
    const Row rows[] = {
        { "ABCDEFGHIJ", true, {} },
        { juce::String (juce::CharPointer_UTF8 ("\xc3\x84\xc3\x96\xc3\x9c\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa9\xc3\xa8\xc3\xa0")), true, {} },
        { "ABCDEFGHIJK", false, "Number of characters in control object label is over display limit of : 10" },
        { "", false, "Control object label cannot be empty." },
    };

    for (const auto& row : rows)
    {
        boxes.messages.clear();
        rig.control.murvelLabel = "before";
        rig.control.imageData.reset();
        auto value = xvar (row.text);
        EXPECT_EQ (view.XupdatePropertyAttributes ((QueltaPropertyID) 206, value), row.taken) << row.text;
        EXPECT_EQ (rig.control.murvelLabel, row.taken ? row.text : juce::String ("before")) << row.text;
        EXPECT_EQ (rig.control.imageData.getSize(), row.taken ? (size_t) 384 : (size_t) 0) << row.text;
        EXPECT_EQ (boxes.messages.joinIntoString ("/"), row.warning) << row.text;
    }

    // The rendered text is dark in the middle of the bitmap and leaves its corners white.
    auto value = xvar ("WWWW");
    ASSERT_TRUE (view.XupdatePropertyAttributes ((QueltaPropertyID) 206, value));
    int dark = 0;

    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 128; ++column)
            dark += xbit (rig.control.imageData, column, row) ? 1 : 0;

    EXPECT_GT (dark, 50);
    EXPECT_FALSE (xbit (rig.control.imageData, 0, 0));
    EXPECT_FALSE (xbit (rig.control.imageData, 127, 23));
}

TEST (XGUIControlMurvel, LabelPicturesAreCheckedPlacedInTheMiddleAndClearedByAnEmptyName)
{
    XScriptedMessageBoxes boxes;
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    auto& view = *rig.view;
    rig.control.useLabelImage = true;
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    struct Row { int w, h; juce::String warning; };
    const Row refused[] = {
        { 129, 10, "Image larger than max allow size : 128 X 24" },
        { 100, 25, "Image larger than max allow size : 128 X 24" },
    };

    for (const auto& row : refused)
    {
        boxes.messages.clear();
        auto value = xvar (xpicture (folder, row.w, row.h, "big.png").getFullPathName());
        EXPECT_FALSE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, value));
        EXPECT_EQ (boxes.messages.joinIntoString ("/"), row.warning);
        EXPECT_TRUE (rig.control.imageName.isEmpty());
    }

    // 128 x 24 fills the bitmap.
    auto full = xvar (xpicture (folder, 128, 24, "full.png").getFullPathName());
    ASSERT_TRUE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, full));
    EXPECT_TRUE (xbit (rig.control.imageData, 0, 0));
    EXPECT_TRUE (xbit (rig.control.imageData, 127, 23));

    // 64 x 12 lands at column 32, row 6.
    auto half = xvar (xpicture (folder, 64, 12, "half.png").getFullPathName());
    ASSERT_TRUE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, half));
    EXPECT_EQ (rig.control.imageName, half.toString());
    EXPECT_EQ (rig.control.imageData.getSize(), (size_t) 384);
    EXPECT_TRUE (xbit (rig.control.imageData, 32, 6));
    EXPECT_TRUE (xbit (rig.control.imageData, 95, 17));
    EXPECT_FALSE (xbit (rig.control.imageData, 31, 6));
    EXPECT_FALSE (xbit (rig.control.imageData, 32, 5));
    EXPECT_FALSE (xbit (rig.control.imageData, 96, 17));
    EXPECT_FALSE (xbit (rig.control.imageData, 95, 18));

    // An empty name clears the picture; with none set it is a missing file.
    auto empty = xvar ({});
    ASSERT_TRUE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, empty));
    EXPECT_TRUE (rig.control.imageData.isEmpty());
    EXPECT_TRUE (rig.control.imageName.isEmpty());
    boxes.messages.clear();
    EXPECT_FALSE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, empty));
    EXPECT_EQ (boxes.messages.joinIntoString ("/"), "Image File Not Found:");
}

TEST (XGUIControlMurvel, HostileLabelFilesAreRefusedBeforeDecodingAndKeepThePicture)
{
    XScriptedMessageBoxes boxes;
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    auto& view = *rig.view;
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    auto good = xvar (xpicture (folder, 64, 12, "good.png").getFullPathName());
    ASSERT_TRUE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, good));
    const auto kept = rig.control.imageData;

    // A PNG header claiming 30000 x 30000 and nothing behind it.
    juce::MemoryOutputStream claim;
    const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    claim.write (signature, sizeof (signature));
    claim.writeIntBigEndian (30000);
    claim.writeIntBigEndian (30000);
    auto huge = folder.getChildFile ("huge.png");
    huge.replaceWithData (claim.getData(), claim.getDataSize());

    // Exactly 2 MiB of text, and one byte more.
    auto text = folder.getChildFile ("text.png");
    text.replaceWithData (juce::MemoryBlock (2097152, true).getData(), 2097152);
    auto over = folder.getChildFile ("over.png");
    over.replaceWithData (juce::MemoryBlock (2097153, true).getData(), 2097153);

    struct Row { juce::File file; juce::String warning; };
    const Row rows[] = {
        { huge, "Image larger than max allow size : 128 X 24" },
        { text, "Cannot access the selected file. Please retry." },
        { over, "Image File larger than 2M image size limit, size =2097153" },
        { folder.getChildFile ("missing.png"), "Image File Not Found:" + folder.getChildFile ("missing.png").getFullPathName() },
        { folder, "Image File Not Found:" + folder.getFullPathName() },
    };

    for (const auto& row : rows)
    {
        boxes.messages.clear();
        auto value = xvar (row.file.getFullPathName());
        EXPECT_FALSE (view.XupdatePropertyAttributes ((QueltaPropertyID) 207, value)) << row.file.getFileName();
        EXPECT_EQ (boxes.messages.joinIntoString ("/"), row.warning);
        EXPECT_EQ (rig.control.imageData, kept);
        EXPECT_EQ (rig.control.imageName, good.toString());
    }
}

TEST (XGUIControlMurvel, PropertyRowsFollowTheBitmapFlag)
{
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    auto& view = *rig.view;
    rig.control.murvelLabel = "Volume";

    XPropertyDataList text;
    ASSERT_TRUE (view.XloadPropertyAttributes (text, true, true));
    EXPECT_TRUE (text.XgetPropertyData ((QueltaPropertyID) 33)->present);
    EXPECT_EQ (text.XgetPropertyData ((QueltaPropertyID) 33)->value.toString(), "Volume");
    EXPECT_FALSE (text.XgetPropertyData ((QueltaPropertyID) 206)->present);
    EXPECT_TRUE (text.XgetPropertyData ((QueltaPropertyID) 205)->present);

    auto on = juce::var (true);
    ASSERT_TRUE (view.XupdatePropertyAttributes ((QueltaPropertyID) 205, on));
    EXPECT_FALSE (view.XupdatePropertyAttributes ((QueltaPropertyID) 205, on));   // unchanged

    XPropertyDataList bitmap;
    ASSERT_TRUE (view.XloadPropertyAttributes (bitmap, true, true));
    EXPECT_TRUE (bitmap.XgetPropertyData ((QueltaPropertyID) 206)->present);
    EXPECT_TRUE (bitmap.XgetPropertyData ((QueltaPropertyID) 207)->present);
    EXPECT_FALSE (bitmap.XgetPropertyData ((QueltaPropertyID) 33)->present);

    // Read-only unless both flags are set.
    XPropertyDataList viewing;
    ASSERT_TRUE (view.XloadPropertyAttributes (viewing, true, false));
    EXPECT_TRUE (viewing.XgetPropertyData ((QueltaPropertyID) 206)->readOnly);
}

//==============================================================================
// Wall control: clearing and drops
//==============================================================================

TEST (XGUIControlMurvel, ClearControlUnbindsRenamesAndIsOfferedOnlyWhileEditing)
{
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    auto& view = *rig.view;
    rig.control.controllerID = 3;

    EXPECT_TRUE (xmenuOf (view).startsWith ("-90 |"));
    rig.control.dspParameters.add (xparameter (1).release());
    rig.control.actionType = 2;
    rig.control.advance = true;
    rig.control.uiMax = 10;
    rig.control.targetValue = 4;
    EXPECT_TRUE (xmenuOf (view).startsWith ("90 |"));

    view.XperformPopupAction (90);
    EXPECT_EQ (rig.control.murvelLabel, "Item 4");
    EXPECT_TRUE (rig.control.dspParameters.isEmpty());
    EXPECT_EQ (rig.control.actionType, 0);
    EXPECT_FALSE (rig.control.advance);
    EXPECT_EQ (rig.control.uiMax, XControlBaseComponent::C_notSetMax);
    EXPECT_EQ (rig.control.targetValue, -1);

    view.XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
    EXPECT_FALSE (xmenuOf (view).contains ("90"));
}

TEST (XGUIControlMurvel, DroppedControlsSetTheWallControlType)
{
    XButtonRig action, toggle;
    action.control.buttonType = 1;
    action.control.targetValue = 7;
    toggle.control.buttonType = 4;
    XDialRig option, fader;
    option.control.dialType = 7;
    fader.control.dialType = 2;
    fader.control.uiMax = 40;
    fader.control.uiMin = 10;

    struct Row { XGUIControlComponent* source; int type; int action; };
    const Row rows[] = {
        { action.view.get(), 2, 7 },
        { toggle.view.get(), 1, -1 },
        { option.view.get(), 4, -1 },
        { fader.view.get(), 3, -1 },
    };

    for (const auto& row : rows)
    {
        row.source->XgetControlModel()->dspParameters.clear();
        row.source->XgetControlModel()->dspParameters.add (xparameter (1).release());
        XWallRig wall (200, 60, QueltaGUIOperatingModeEdit);
        juce::Array<XBaseObject*> dragged { row.source };
        XDragAndDropData data (XDragAndDropTypeCanvasObjects, &dragged);
        ASSERT_TRUE (wall.view->xcheckDropOkay (&data));
        ASSERT_TRUE (wall.view->xperformDrop (&data));
        EXPECT_EQ (wall.control.actionType, row.type);
        EXPECT_EQ (wall.control.targetValue, row.action);
        EXPECT_EQ (wall.control.dspParameters.size(), 1);
    }

    // The fader's range came along.
    XWallRig wall (200, 60, QueltaGUIOperatingModeEdit);
    juce::Array<XBaseObject*> dragged { fader.view.get() };
    XDragAndDropData data (XDragAndDropTypeCanvasObjects, &dragged);
    ASSERT_TRUE (wall.view->xperformDrop (&data));
    EXPECT_EQ (wall.control.uiMax, 40);
    EXPECT_EQ (wall.control.uiMin, 10);

    // A bound wall control keeps its type; a parameter of another kind is refused.
    XButtonRig other;
    other.control.buttonType = 1;
    other.control.dspParameters.add (xparameter (9).release());
    juce::Array<XBaseObject*> otherDragged { other.view.get() };
    XDragAndDropData otherData (XDragAndDropTypeCanvasObjects, &otherDragged);
    EXPECT_FALSE (wall.view->xcheckDropOkay (&otherData));
    EXPECT_EQ (wall.control.actionType, 3);
}

TEST (XGUIControlMurvel, AnOptionBoxOfAProtocolParameterGivesItsOptionTexts)
{
    XDialRig option;
    option.control.dialType = 7;
    option.control.controlType = 3;
    option.control.optionLabel = "Low,Mid,High";
    option.control.dspParameters.add (new XDSPGenericParameterID());
    XWallRig wall (200, 60, QueltaGUIOperatingModeEdit);
    wall.control.controlType = 3;
    juce::Array<XBaseObject*> dragged { option.view.get() };
    XDragAndDropData data (XDragAndDropTypeCanvasObjects, &dragged);
    wall.view->xperformDrop (&data);
    EXPECT_EQ (wall.control.actionType, 4);
    EXPECT_EQ (wall.control.optionStrings.joinIntoString ("|"), "Low|Mid|High");
}

TEST (XGUIControlMurvel, AProjectPresetMakesAnUnboundControlAnActionButtonThatRecallsIt)
{
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    XProjectPreset preset;
    preset.presetID = 12;
    XDragAndDropData data (XDragAndDropTypeProjectPreset, &preset);
    ASSERT_TRUE (rig.view->xcheckDropOkay (&data));
    ASSERT_TRUE (rig.view->xperformDrop (&data));
    EXPECT_EQ (rig.control.actionType, 2);
    EXPECT_EQ (rig.control.targetValue, 12);
    EXPECT_TRUE (rig.control.toAllDevices);
    ASSERT_EQ (rig.control.dspParameters.size(), 1);
    auto* bound = dynamic_cast<XDSPQueltaParameterID*> (rig.control.dspParameters.getFirst());
    ASSERT_NE (bound, nullptr);
    EXPECT_EQ (bound->XgetModuleDefinitionName(), "CPU____0");
    EXPECT_EQ ((int) bound->XgetDSPChannelID(), 255);
    EXPECT_EQ ((int) bound->XgetModulePermID(), 1);

    // Bound now: another preset is refused, and so is a drop without a preset.
    EXPECT_FALSE (rig.view->xcheckDropOkay (&data));
    EXPECT_FALSE (rig.view->xperformDrop (&data));
    XDragAndDropData none (XDragAndDropTypeProjectPreset, nullptr);
    XWallRig unbound (200, 60, QueltaGUIOperatingModeEdit);
    EXPECT_FALSE (unbound.view->xcheckDropOkay (&none));
    EXPECT_FALSE (unbound.view->xperformDrop (&none));
}

TEST (XGUIControlMurvel, EveryTypePaintsItsMockUp)
{
    XWallRig rig (200, 60, QueltaGUIOperatingModeEdit);
    rig.control.murvelLabel = "Vol";

    // Type 0 and anything outside 1 to 5: light grey; 1 to 5: pale green with the element.
    for (int type : { 0, 9, -1 })
    {
        rig.control.actionType = type;
        const auto picture = xpaint (*rig.view);
        EXPECT_EQ (picture.getPixelAt (100, 8), juce::Colours::lightgrey) << type;
    }

    for (int type = 1; type <= 5; ++type)
    {
        rig.control.actionType = type;
        const auto picture = xpaint (*rig.view);
        EXPECT_EQ (picture.getPixelAt (190, 8), juce::Colours::palegreen) << type;
        // The element's body in the lower half, above its inner box and text: the slider's dark
        // bar, the others' grey box.
        const auto body = picture.getPixelAt (93, 31);
        EXPECT_EQ (body, type == 3 ? juce::Colours::darkgrey : juce::Colours::lightgrey) << type;
    }

    // A bitmap label draws its set bits in black from the top-left corner.
    rig.control.actionType = 1;
    rig.control.useLabelImage = true;
    rig.control.imageData = juce::MemoryBlock (384, true);
    static_cast<juce::uint8*> (rig.control.imageData.getData())[16 * 10 + 2] = 0x80;   // column 16, row 10
    const auto picture = xpaint (*rig.view);
    EXPECT_EQ (picture.getPixelAt (16, 10), juce::Colours::black);
    EXPECT_EQ (picture.getPixelAt (17, 10), juce::Colours::palegreen);

    // A short bitmap from a damaged file is drawn as far as it goes.
    rig.control.imageData = juce::MemoryBlock (51, true);
    static_cast<juce::uint8*> (rig.control.imageData.getData())[50] = 0x01;   // column 23, row 3
    const auto shortPicture = xpaint (*rig.view);
    EXPECT_EQ (shortPicture.getPixelAt (23, 3), juce::Colours::black);
    EXPECT_EQ (shortPicture.getPixelAt (22, 3), juce::Colours::palegreen);
}

//==============================================================================
// Mini and CAN placeholders
//==============================================================================

namespace
{
    /** A container that says which device its panel belongs to. */
    struct XPanelDevice : public XComponent
    {
        unsigned short XgetAssociatedDeviceProjectID() override   { return 5; }
    };

    /** A dragged control bound to one parameter, with a definition of a mini control type. */
    struct XDraggedControl
    {
        XDraggedControl (int kind, QueltaDSPType family, int device, int miniType, int number = 1, bool button = false)
        {
            definition.miniControlType = miniType;
            auto& control = button ? buttonRig.control : static_cast<XControlBaseComponent&> (dialRig.control);
            control.controlType = kind;

            if (kind == 1)
                control.dspParameters.add (xparameter (number, family, device).release());
            else
                control.dspParameters.add (new XDSPGenericParameterID());

            control.parameterDefinition = &definition;
            widget = button ? static_cast<XGUIControlComponent*> (buttonRig.view.get()) : dialRig.view.get();
        }

        XDSPParameterDefinition definition;
        XDialRig dialRig;
        XButtonRig buttonRig;
        XGUIControlComponent* widget = nullptr;
    };

    template <typename View, typename Model>
    bool xaccepts (XDraggedControl& dragged, bool bound = false)
    {
        XPanelDevice device;
        XWidgetRig<View, Model> target (60, 60, QueltaGUIOperatingModeEdit);
        target.control.XupdateParentContainer (&device);

        if (bound)
            target.control.dspParameters.add (xparameter (1, QueltaDSPTypeVirentol, 5, "OTHER___").release());

        juce::Array<XBaseObject*> list { dragged.widget };
        XDragAndDropData data (XDragAndDropTypeCanvasObjects, &list);
        const auto result = target.view->xcheckDropOkay (&data);
        target.control.XupdateParentContainer (nullptr);
        return result;
    }

    using XMiniButton = XGUIControlMiniButtonComponent;
    using XMiniDial = XGUIControlMiniDialComponent;
    using XCANButton = XGUIControlCANButtonComponent;
    using XCANDial = XGUIControlCANDialComponent;
}

TEST (XGUIControlMiniAndCAN, TheDropMatrix)
{
    constexpr auto V = QueltaDSPTypeVirentol;
    constexpr auto D = QueltaDSPTypeDevozi;
    constexpr int dial = 1, button = 2, both = 3, none = 0;

    // Binding kind, family, device, mini type: mini button, mini dial, CAN button, CAN dial.
    struct Row { const char* what; int kind; QueltaDSPType family; int device; int mini; bool miniButton, miniDial, canButton, canDial; };
    const Row rows[] = {
        { "Virentol dial parameter",        1, V, 5, dial,   false, true,  false, false },
        { "Virentol button parameter",      1, V, 5, button, true,  false, false, false },
        { "Virentol dial-or-button",        1, V, 5, both,   true,  true,  false, false },
        { "Virentol without a mini type",   1, V, 5, none,   false, false, false, false },
        { "Devozi dial on the panel's own", 1, D, 5, dial,   false, false, false, true },
        { "Devozi button on its own",       1, D, 5, button, false, false, true,  false },
        { "Devozi dial-or-button on its own", 1, D, 5, both, false, false, true,  true },
        { "Devozi button of another device", 1, D, 6, button, false, false, false, false },
        { "Devozi dial of another device",  1, D, 6, dial,   false, false, false, false },
        { "protocol parameter",             3, V, 5, both,   false, false, false, false },
        { "3rd-party parameter",            2, V, 5, both,   false, false, false, false },
    };

    for (const auto& row : rows)
    {
        XDraggedControl dragged (row.kind, row.family, row.device, row.mini);
        EXPECT_EQ ((xaccepts<XMiniButton, XControlMiniButtonComponent> (dragged)), row.miniButton) << row.what;
        EXPECT_EQ ((xaccepts<XMiniDial, XControlMiniDialComponent> (dragged)), row.miniDial) << row.what;
        EXPECT_EQ ((xaccepts<XCANButton, XControlCANButtonComponent> (dragged)), row.canButton) << row.what;
        EXPECT_EQ ((xaccepts<XCANDial, XControlCANDialComponent> (dragged)), row.canDial) << row.what;
    }

    // A control without parameters, or a parameter of another kind than the bound one, is refused.
    XDraggedControl unbound (1, V, 5, both);
    unbound.dialRig.control.dspParameters.clear();
    EXPECT_FALSE ((xaccepts<XMiniDial, XControlMiniDialComponent> (unbound)));
    XDraggedControl suited (1, V, 5, both);
    EXPECT_FALSE ((xaccepts<XMiniDial, XControlMiniDialComponent> (suited, true)));

    // An empty list passes; a drag of another kind does not.
    XWidgetRig<XMiniDial, XControlMiniDialComponent> target (60, 60, QueltaGUIOperatingModeEdit);
    juce::Array<XBaseObject*> empty;
    XDragAndDropData emptyData (XDragAndDropTypeCanvasObjects, &empty);
    EXPECT_TRUE (target.view->xcheckDropOkay (&emptyData));
    XDragAndDropData palette (XDragAndDropTypePanelControl, &empty);
    EXPECT_FALSE (target.view->xcheckDropOkay (&palette));
}

TEST (XGUIControlMiniAndCAN, OnlyAnUnboundMiniButtonTakesAProjectPreset)
{
    XProjectPreset preset;
    preset.presetID = 3;
    XDragAndDropData data (XDragAndDropTypeProjectPreset, &preset);

    XWidgetRig<XMiniDial, XControlMiniDialComponent> dial (60, 60, QueltaGUIOperatingModeEdit);
    XWidgetRig<XCANButton, XControlCANButtonComponent> canButton (60, 60, QueltaGUIOperatingModeEdit);
    XWidgetRig<XCANDial, XControlCANDialComponent> canDial (60, 60, QueltaGUIOperatingModeEdit);
    EXPECT_FALSE (dial.view->xcheckDropOkay (&data));
    EXPECT_FALSE (canButton.view->xcheckDropOkay (&data));
    EXPECT_FALSE (canDial.view->xcheckDropOkay (&data));

    XWidgetRig<XMiniButton, XControlMiniButtonComponent> button (60, 60, QueltaGUIOperatingModeEdit);
    ASSERT_TRUE (button.view->xcheckDropOkay (&data));
    ASSERT_TRUE (button.view->xperformDrop (&data));
    EXPECT_TRUE (button.control.actAsAction);
    EXPECT_EQ (button.control.targetValue, 3);
    EXPECT_TRUE (button.control.toAllDevices);
    EXPECT_EQ (button.control.dspParameters.size(), 1);

    EXPECT_FALSE (button.view->xcheckDropOkay (&data));
    EXPECT_FALSE (button.view->xperformDrop (&data));
    EXPECT_EQ (button.control.dspParameters.size(), 1);
}

TEST (XGUIControlMiniAndCAN, ADroppedToggleLeavesTheActionOffAFaderSendsItsLowestValue)
{
    XDraggedControl toggle (1, QueltaDSPTypeVirentol, 5, 3, 1, true);
    toggle.buttonRig.control.buttonType = 10;
    XDraggedControl fader (1, QueltaDSPTypeVirentol, 5, 3, 1);
    fader.dialRig.control.uiMin = -5;
    fader.definition.minimum = 2;
    XDraggedControl low (1, QueltaDSPTypeVirentol, 5, 3, 1);
    low.dialRig.control.uiMin = 8;
    low.definition.minimum = 2;

    struct Row { XDraggedControl* source; bool action; int value; };
    const Row rows[] = { { &toggle, false, -1 }, { &fader, true, 2 }, { &low, true, 8 } };

    for (const auto& row : rows)
    {
        XWidgetRig<XMiniButton, XControlMiniButtonComponent> button (60, 60, QueltaGUIOperatingModeEdit);
        button.control.actAsAction = ! row.action;
        button.control.targetValue = 99;
        juce::Array<XBaseObject*> list { row.source->widget };
        XDragAndDropData data (XDragAndDropTypeCanvasObjects, &list);
        ASSERT_TRUE (button.view->xperformDrop (&data));
        EXPECT_EQ (button.control.actAsAction, row.action);
        EXPECT_EQ (button.control.targetValue, row.value);
        EXPECT_EQ (button.control.dspParameters.size(), 1);
        button.control.parameterDefinition = nullptr;
    }
}

TEST (XGUIControlMiniAndCAN, ClearControlTurnsTheFillFromGreenToPink)
{
    XWidgetRig<XMiniDial, XControlMiniDialComponent> mini (60, 60, QueltaGUIOperatingModeEdit);
    XWidgetRig<XCANButton, XControlCANButtonComponent> can (60, 60, QueltaGUIOperatingModeEdit);
    mini.control.miniLabel = "K1";

    for (XGUIControlComponent* view : { static_cast<XGUIControlComponent*> (mini.view.get()), static_cast<XGUIControlComponent*> (can.view.get()) })
    {
        auto& control = *view->XgetControlModel();
        control.dspParameters.add (xparameter (1).release());
        EXPECT_TRUE (xmenuOf (*view).startsWith ("90 |"));
        const auto bound = xpaint (*view).getPixelAt (3, 3);
        EXPECT_GT (bound.getGreen(), bound.getRed());

        view->XperformPopupAction (90);
        EXPECT_TRUE (control.dspParameters.isEmpty());
        EXPECT_TRUE (xmenuOf (*view).startsWith ("-90 |"));
        const auto unbound = xpaint (*view).getPixelAt (3, 3);
        EXPECT_GT (unbound.getRed(), unbound.getGreen());

        view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
        EXPECT_FALSE (xmenuOf (*view).contains ("90"));
    }
}

TEST (XGUIControlMiniAndCAN, TheFactoryMakesEachPlaceholderForItsModel)
{
    struct Row { int modelID; const char* view; };
    const Row rows[] = {
        { 113000, "XGUIControlMiniButtonComponent" }, { 113001, "XGUIControlMiniDialComponent" },
        { 113003, "XGUIControlMurvelComponent" }, { 113004, "XGUIControlCANButtonComponent" },
        { 113005, "XGUIControlCANDialComponent" },
    };

    for (const auto& row : rows)
    {
        std::unique_ptr<XBaseObject> control (XBaseObject::XcreateObject ((QueltaObjectID) row.modelID, nullptr, nullptr));
        auto* component = dynamic_cast<XComponent*> (control.get());
        ASSERT_NE (component, nullptr) << row.modelID;
        std::unique_ptr<XBaseObject> view (XBaseObject::XcreateObject ((QueltaObjectID) component->guiObjectID, nullptr, control.get()));
        ASSERT_NE (view, nullptr) << row.modelID;
        const bool right = (row.modelID == 113000 && dynamic_cast<XGUIControlMiniButtonComponent*> (view.get()) != nullptr)
                        || (row.modelID == 113001 && dynamic_cast<XGUIControlMiniDialComponent*> (view.get()) != nullptr)
                        || (row.modelID == 113003 && dynamic_cast<XGUIControlMurvelComponent*> (view.get()) != nullptr)
                        || (row.modelID == 113004 && dynamic_cast<XGUIControlCANButtonComponent*> (view.get()) != nullptr)
                        || (row.modelID == 113005 && dynamic_cast<XGUIControlCANDialComponent*> (view.get()) != nullptr);
        EXPECT_TRUE (right) << row.view;
        view.reset();
    }
}
