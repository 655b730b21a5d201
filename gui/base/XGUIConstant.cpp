#include "gui/base/XGUIConstant.h"

#include "HVBinaryData.h"

namespace
{
    bool C_initialized = false;

    // Owns the shapes behind the public path pointers. XreleaseConstant empties it at shutdown:
    // left to static destruction, the shapes would go after JUCE's leak counter has reported them.
    juce::OwnedArray<juce::Path> C_ownedPaths;

    juce::Image xloadImage (const char* resourceName)
    {
        int size = 0;
        const auto* data = HVBinaryData::getNamedResource (resourceName, size);

        if (data == nullptr || size <= 0)
            return {};

        return juce::ImageCache::getFromMemory (data, size);
    }

    // The copy cursor, drawn rather than taken from the windowing toolkit, whose built-in copy
    // cursor picture is decoded by a reader that reads before its own buffer.
    constexpr int C_copyCursorSize = 24;
    constexpr int C_copyCursorHotSpot = 1;

    std::unique_ptr<juce::MouseCursor> C_copyCursor;

    juce::Image xdrawCopyCursorImage()
    {
        juce::Image image (juce::Image::ARGB, C_copyCursorSize, C_copyCursorSize, true);
        juce::Graphics g (image);

        // The arrow, its tip on the hot spot.
        const auto tip = (float) C_copyCursorHotSpot + 0.5f;
        juce::Path arrow;
        arrow.startNewSubPath (tip, tip);
        arrow.lineTo (tip, tip + 15.0f);
        arrow.lineTo (tip + 4.0f, tip + 11.0f);
        arrow.lineTo (tip + 7.0f, tip + 17.0f);
        arrow.lineTo (tip + 9.0f, tip + 16.0f);
        arrow.lineTo (tip + 6.0f, tip + 10.0f);
        arrow.lineTo (tip + 11.0f, tip + 10.0f);
        arrow.closeSubPath();
        g.setColour (juce::Colours::white);
        g.fillPath (arrow);
        g.setColour (juce::Colours::black);
        g.strokePath (arrow, juce::PathStrokeType (1.0f));

        // The plus, in a small box below and right of the arrow.
        const juce::Rectangle<int> box (13, 13, 9, 9);
        g.setColour (juce::Colours::white);
        g.fillRect (box);
        g.setColour (juce::Colours::black);
        g.drawRect (box);
        g.fillRect (box.getX() + 2, box.getCentreY(), 5, 1);
        g.fillRect (box.getCentreX(), box.getY() + 2, 1, 5);
        return image;
    }

    juce::MouseCursor xmakeCopyCursor()
    {
        return juce::MouseCursor (xdrawCopyCursorImage(), C_copyCursorHotSpot, C_copyCursorHotSpot);
    }
}

juce::Image XGUIConstant::XloadResourceImage (const juce::String& resourceName)
{
    return resourceName.isEmpty() ? juce::Image() : xloadImage (resourceName.toRawUTF8());
}

juce::Colour XGUIConstant::C_devoziMainCanvasColour;
juce::Colour XGUIConstant::C_networkViewDeviceColour;
juce::Colour XGUIConstant::C_danteViewConnectionDetailIOColour;
juce::Colour XGUIConstant::C_danteOverviewNameBackgroundColour;
juce::Colour XGUIConstant::C_danteNameBackgroundColour;
juce::Colour XGUIConstant::C_danteNameTextColour;
juce::Colour XGUIConstant::C_danteIOLabelBackgroundColour;
juce::Colour XGUIConstant::C_danteIOLabelTextColour;
juce::Colour XGUIConstant::C_danteOverviewDeviceColour;
juce::Colour XGUIConstant::C_danteOverviewIOColour;
juce::Colour XGUIConstant::C_danteOverviewIOHighlightColour;
juce::Colour XGUIConstant::C_objectSelectionBackgroundColour;
juce::Colour XGUIConstant::C_objectSelectionTopLevelTextColour;
juce::Colour XGUIConstant::C_objectSelectionCategoryTextColour;
juce::Colour XGUIConstant::C_objectSelectionTextColour;
juce::Colour XGUIConstant::C_objectSelectionTextDisabledColour;
juce::Colour XGUIConstant::C_objectSelectionTitleBackgroundColour;
juce::Colour XGUIConstant::C_objectSelectionDisabledBackgroundColour;
juce::Colour XGUIConstant::C_objectSelectionTitleTextColour;
juce::Colour XGUIConstant::C_propertyPanelBackgroundColour;
juce::Colour XGUIConstant::C_propertyPanelGroupBoxColour;
juce::Colour XGUIConstant::C_propertyPanelGroupTextColour;
juce::Colour XGUIConstant::C_propertyPanelTextColour;
juce::Colour XGUIConstant::C_propertyPanelTitleBackgroundColour;
juce::Colour XGUIConstant::C_propertyPanelDisabledBackgroundColour;
juce::Colour XGUIConstant::C_propertyPanelTitleTextColour;
juce::Colour XGUIConstant::C_dialogScreenBackgroundColour;
juce::Colour XGUIConstant::C_dialogScreenGroupBoxColour;
juce::Colour XGUIConstant::C_dialogScreenGroupTextColour;
juce::Colour XGUIConstant::C_dialogScreenTextColour;
juce::Colour XGUIConstant::C_dialogScreenLabelColour;
juce::Colour XGUIConstant::C_dialogEditorBackgroundColour;
juce::Colour XGUIConstant::C_dialogEditorDisabledBackgroundColour;
juce::Colour XGUIConstant::C_componentDefaultBaseColour;
juce::Colour XGUIConstant::C_componentDefaultBodyColour;
juce::Colour XGUIConstant::C_componentDefaultTextColour;
juce::Colour XGUIConstant::C_componentDefaultBorderColour;
juce::Colour XGUIConstant::C_componentDefaultGradientSideColour;
juce::Colour XGUIConstant::C_controlOffLineColour;
juce::Colour XGUIConstant::C_controlEditingColour;
juce::Colour XGUIConstant::C_controlSelectedColour;
juce::Colour XGUIConstant::C_controlAllowDropColour;
juce::Colour XGUIConstant::C_controlMiniHasDataColour;
juce::Colour XGUIConstant::C_controlMiniNoDataColour;
juce::Colour XGUIConstant::C_controlToggleButtonCenterColour;
juce::Colour XGUIConstant::C_controlToggleButtonEdgeColour;
juce::Colour XGUIConstant::C_controlButtonOffCoverColour;
juce::Colour XGUIConstant::C_controlButtonPressedCoverColour;
juce::Colour XGUIConstant::C_controlButtonPressedCoverColour2x;
juce::Colour XGUIConstant::C_controlButtonPressedCoverColour4x;
juce::Colour XGUIConstant::C_componentMeterLedOnColour;
juce::Colour XGUIConstant::C_componentMeterLedOffColour;
juce::Colour XGUIConstant::C_componentMeterLedPeakColour;
juce::Colour XGUIConstant::C_systemModuleDefualtBaseColour;
juce::Colour XGUIConstant::C_dspModuleDefaultBaseColour;
juce::Colour XGUIConstant::C_dspModuleDisabledBaseColour;
juce::Colour XGUIConstant::C_dspModulePhysicalIOCardColour;
juce::Colour XGUIConstant::C_dspModuleAnalogInputCardColour;
juce::Colour XGUIConstant::C_dspModuleAnalogOutputCardColour;
juce::Colour XGUIConstant::C_dspModuleLogicInputCardColour;
juce::Colour XGUIConstant::C_dspModuleLogicOutputCardColour;
juce::Colour XGUIConstant::C_dspModuleDanteCardColour;
juce::Colour XGUIConstant::C_dspModuleActionTriggerCardColour;
juce::Colour XGUIConstant::C_dspModuleAesEbuICardColour;
juce::Colour XGUIConstant::C_dspModuleUSBCardColour;
juce::Colour XGUIConstant::C_dspModuleSerialCardColour;
juce::Colour XGUIConstant::C_dspModuleBackgroundMessageColour;
juce::Colour XGUIConstant::C_ctlModuleDefaultBaseColour;
juce::Colour XGUIConstant::C_ctlModuleInputOutputBaseColour;
juce::Colour XGUIConstant::C_deviceDefaultBaseColour;
juce::Colour XGUIConstant::C_deviceMappableBaseColour;
juce::Colour XGUIConstant::C_projectGoingOnlineColour;
juce::Colour XGUIConstant::C_projectGoingOnlineTextColour;
juce::Colour XGUIConstant::C_editorColour;
juce::Colour XGUIConstant::C_editorBackColour;
juce::Colour XGUIConstant::C_editorProjectTitleBarColour;
juce::Colour XGUIConstant::C_editorProjectOnlineTitleBarColour;
juce::Colour XGUIConstant::C_editorTitleBarColour;
juce::Colour XGUIConstant::C_editorOnlineTitleBarColour;
juce::Colour XGUIConstant::C_fieldEnabledColour;
juce::Colour XGUIConstant::C_fieldDisabledColour;
juce::Colour XGUIConstant::C_localIOColour;
juce::Colour XGUIConstant::C_networkIOColour;
juce::Colour XGUIConstant::C_systemIOColour;
juce::Colour XGUIConstant::C_physicalIOColour;
juce::Colour XGUIConstant::C_ctlIOColour;
juce::Colour XGUIConstant::C_danteConnectionIOColour;
juce::Colour XGUIConstant::C_ethernetIOColour;
juce::Colour XGUIConstant::C_localIOConnectedColour;
juce::Colour XGUIConstant::C_networkIOConnectedColour;
juce::Colour XGUIConstant::C_systemIOConnectedColour;
juce::Colour XGUIConstant::C_physicalIOConnectedColour;
juce::Colour XGUIConstant::C_datneConnectionIOConnectedColour;
juce::Colour XGUIConstant::C_ethernetIOConnectedColour;
juce::Colour XGUIConstant::C_highlightedIOColour;
juce::Colour XGUIConstant::C_allowDropIOColour;
juce::Colour XGUIConstant::C_danteConnectionIOHighlightColour;
juce::Colour XGUIConstant::C_localLinkColour;
juce::Colour XGUIConstant::C_networkLinkColour;
juce::Colour XGUIConstant::C_systemLinkColour;
juce::Colour XGUIConstant::C_ctlLinkColour;
juce::Colour XGUIConstant::C_highlightedLinkColour;
juce::Colour XGUIConstant::C_danteConnectionLinkInProgressColour;
juce::Colour XGUIConstant::C_danteConnectionLinkColour;
juce::Colour XGUIConstant::C_3rdPartyStartByteColour;
juce::Colour XGUIConstant::C_3rdPartyCheckSumColour;
juce::Colour XGUIConstant::C_3rdPartyDataColour;

juce::Path* XGUIConstant::C_audioInputPath = nullptr;
juce::Path* XGUIConstant::C_audioOutputPath = nullptr;
juce::Path* XGUIConstant::C_audioInputOutputPath = nullptr;
juce::Path* XGUIConstant::C_logicInputPath = nullptr;
juce::Path* XGUIConstant::C_logicOutputPath = nullptr;
juce::Path* XGUIConstant::C_logicInputOutputPath = nullptr;
juce::Path* XGUIConstant::C_controlInputPath = nullptr;
juce::Path* XGUIConstant::C_controlOutputPath = nullptr;
juce::Path* XGUIConstant::C_controlInputOutputPath = nullptr;
juce::Path* XGUIConstant::C_percentageInputPath = nullptr;
juce::Path* XGUIConstant::C_percentageOutputPath = nullptr;
juce::Path* XGUIConstant::C_percentageInputOutputPath = nullptr;
juce::Path* XGUIConstant::C_numericInputPath = nullptr;
juce::Path* XGUIConstant::C_numericOutputPath = nullptr;
juce::Path* XGUIConstant::C_numericInputOutputPath = nullptr;
juce::Path* XGUIConstant::C_byteStreamInputPath = nullptr;
juce::Path* XGUIConstant::C_byteStreamOutputPath = nullptr;
juce::Path* XGUIConstant::C_byteStreamInputOutputPath = nullptr;
juce::Path* XGUIConstant::C_physicalInputPath = nullptr;
juce::Path* XGUIConstant::C_physicalOutputPath = nullptr;
juce::Path* XGUIConstant::C_danteDetailTransmitPath = nullptr;
juce::Path* XGUIConstant::C_danteDetailReceivePath = nullptr;
juce::Path* XGUIConstant::C_danteOverviewIOPath = nullptr;

juce::Image XGUIConstant::C_interfaceOnImageData;
juce::Image XGUIConstant::C_interfaceOffImageData;
juce::Image XGUIConstant::C_interfaceIOImageData;
juce::Image XGUIConstant::C_rs232IOImageData;
juce::Image XGUIConstant::C_rs485IOImageData;
juce::Image XGUIConstant::C_potIOImageData;
juce::Image XGUIConstant::C_usbIOImageData;
juce::Image XGUIConstant::C_deviceBusyImageData;
juce::Image XGUIConstant::C_deviceWarningImageData;
juce::Image XGUIConstant::C_deviceStopImageData;
juce::Image XGUIConstant::C_readyImageData;
juce::Image XGUIConstant::C_readyIconImageData;
juce::Image XGUIConstant::C_deviceMuteImageData;
juce::Image XGUIConstant::C_deviceClockOKImageData;
juce::Image XGUIConstant::C_deviceClockErrorImageData;
juce::Image XGUIConstant::C_modifiedImageData;
juce::Image XGUIConstant::C_lockImageData;
juce::Image XGUIConstant::C_unlockImageData;
juce::Image XGUIConstant::C_warningIconImageData;
juce::Image XGUIConstant::C_errorIconImageData;
juce::Image XGUIConstant::C_danteLogoImageData;
juce::Image XGUIConstant::C_danteIconImageData;
juce::Image XGUIConstant::C_editorTileImageData;
juce::Image XGUIConstant::C_editorTileBlackImageData;
juce::Image XGUIConstant::C_customStopCursorImageData;
int XGUIConstant::C_interfaceImageWidth = 0;
int XGUIConstant::C_interfaceImageHeight = 0;
int XGUIConstant::C_interfaceIOImageWidth = 0;
int XGUIConstant::C_interfaceIOImageHeight = 0;
int XGUIConstant::C_rs232IOImageWidth = 0;
int XGUIConstant::C_rs232IOImageHeight = 0;
int XGUIConstant::C_rs485IOImageWidth = 0;
int XGUIConstant::C_rs485IOImageHeight = 0;
int XGUIConstant::C_potIOImageWidth = 0;
int XGUIConstant::C_potIOImageHeight = 0;
int XGUIConstant::C_usbIOImageWidth = 0;
int XGUIConstant::C_usbIOImageHeight = 0;
int XGUIConstant::C_deviceBusyImageWidth = 0;
int XGUIConstant::C_deviceBusyImageHeight = 0;
int XGUIConstant::C_readyIconImageWidth = 0;
int XGUIConstant::C_readyIconImageHeight = 0;
int XGUIConstant::C_deviceMuteImageWidth = 0;
int XGUIConstant::C_deviceMuteImageHeight = 0;
int XGUIConstant::C_lockImageWidth = 0;
int XGUIConstant::C_lockImageHeight = 0;
int XGUIConstant::C_unlockImageWidth = 0;
int XGUIConstant::C_unlockImageHeight = 0;
int XGUIConstant::C_warningIconImageWidth = 0;
int XGUIConstant::C_warningIconImageHeight = 0;
int XGUIConstant::C_errorIconImageWidth = 0;
int XGUIConstant::C_errorIconImageHeight = 0;
int XGUIConstant::C_danteIconImageWidth = 0;
juce::MouseCursor* XGUIConstant::C_customStopCursorPtr = nullptr;

//==============================================================================
void XGUIConstant::XinitializeConstant()
{
    if (C_initialized)
        return;

    xcreatePaths();
    xsetColours();
    xloadImages();

    C_customStopCursorImageData = xloadImage ("StopCursor_png");
    C_customStopCursorPtr = new juce::MouseCursor (C_customStopCursorImageData, 10, 10);
    C_copyCursor = std::make_unique<juce::MouseCursor> (xmakeCopyCursor());
    C_initialized = true;
}

void XGUIConstant::XreleaseConstant()
{
    // Called once at shutdown, while the windowing system and JUCE's leak counter still exist.
    // The static images would otherwise keep their pixel data until static destruction, after
    // the counter has reported them; the image cache lets its own references go with the toolkit.
    delete C_customStopCursorPtr;
    C_customStopCursorPtr = nullptr;
    C_copyCursor.reset();

    for (auto* path : { &C_audioInputPath, &C_audioOutputPath, &C_audioInputOutputPath,
                        &C_logicInputPath, &C_logicOutputPath, &C_logicInputOutputPath,
                        &C_controlInputPath, &C_controlOutputPath, &C_controlInputOutputPath,
                        &C_percentageInputPath, &C_percentageOutputPath, &C_percentageInputOutputPath,
                        &C_numericInputPath, &C_numericOutputPath, &C_numericInputOutputPath,
                        &C_byteStreamInputPath, &C_byteStreamOutputPath, &C_byteStreamInputOutputPath,
                        &C_physicalInputPath, &C_physicalOutputPath,
                        &C_danteDetailTransmitPath, &C_danteDetailReceivePath, &C_danteOverviewIOPath })
        *path = nullptr;

    C_ownedPaths.clear();

    for (auto* image : { &C_interfaceOnImageData, &C_interfaceOffImageData, &C_interfaceIOImageData,
                         &C_rs232IOImageData, &C_rs485IOImageData, &C_potIOImageData, &C_usbIOImageData,
                         &C_deviceBusyImageData, &C_deviceWarningImageData, &C_deviceStopImageData,
                         &C_readyImageData, &C_readyIconImageData, &C_deviceMuteImageData,
                         &C_deviceClockOKImageData, &C_deviceClockErrorImageData, &C_modifiedImageData,
                         &C_lockImageData, &C_unlockImageData, &C_warningIconImageData,
                         &C_errorIconImageData, &C_danteLogoImageData, &C_danteIconImageData,
                         &C_editorTileImageData, &C_editorTileBlackImageData,
                         &C_customStopCursorImageData })
        *image = juce::Image();
}

juce::MouseCursor XGUIConstant::XgetCopyCursor()
{
    return C_copyCursor != nullptr ? *C_copyCursor : xmakeCopyCursor();
}

bool XGUIConstant::XisInitialized() noexcept
{
    return C_initialized;
}

void XGUIConstant::xsetColours()
{
    C_devoziMainCanvasColour = juce::Colour (0xffcbcbcbu);
    C_networkViewDeviceColour = juce::Colour (0xff57578eu);
    C_danteViewConnectionDetailIOColour = juce::Colour (0x6684a0e8u);
    C_danteOverviewNameBackgroundColour = juce::Colour (0xff404040u);
    C_danteNameBackgroundColour = juce::Colour (0xff606060u);
    C_danteNameTextColour = juce::Colour (0xffffffffu);
    C_danteIOLabelBackgroundColour = juce::Colour (0xff999999u);
    C_danteIOLabelTextColour = juce::Colour (0xffffffffu);
    C_danteOverviewDeviceColour = juce::Colour (0xff57578eu);
    C_danteOverviewIOColour = juce::Colour (0xff000000u);
    C_danteOverviewIOHighlightColour = juce::Colour (0xff008000u);
    C_objectSelectionBackgroundColour = juce::Colour (0xffbfc6cdu);
    C_objectSelectionTopLevelTextColour = juce::Colour (0xff262626u);
    C_objectSelectionCategoryTextColour = juce::Colour (0xff262626u);
    C_objectSelectionTextColour = juce::Colour (0xff323232u);
    C_objectSelectionTextDisabledColour = juce::Colour (0xff121212u);
    C_objectSelectionTitleBackgroundColour = juce::Colour (0xff828282u);
    C_objectSelectionDisabledBackgroundColour = juce::Colour (0x99000000u);
    C_objectSelectionTitleTextColour = juce::Colour (0xffd2d2d2u);
    C_propertyPanelBackgroundColour = juce::Colour (0xffbfc6cdu);
    C_propertyPanelGroupBoxColour = juce::Colour (0xffddddddu);
    C_propertyPanelGroupTextColour = juce::Colour (0xff323232u);
    C_propertyPanelTextColour = juce::Colour (0xff4d4d4du);
    C_propertyPanelTitleBackgroundColour = juce::Colour (0xff828282u);
    C_propertyPanelDisabledBackgroundColour = juce::Colour (0x99000000u);
    C_propertyPanelTitleTextColour = juce::Colour (0xffd2d2d2u);
    C_dialogScreenBackgroundColour = juce::Colour (0xffbfc6cdu);
    C_dialogScreenGroupBoxColour = juce::Colour (0xffddddddu);
    C_dialogScreenGroupTextColour = juce::Colour (0xff5d5d5du);
    C_dialogScreenTextColour = juce::Colour (0xff323232u);
    C_dialogScreenLabelColour = juce::Colour (0xff494949u);
    C_dialogEditorBackgroundColour = juce::Colour (0xffeeeeeeu);
    C_dialogEditorDisabledBackgroundColour = juce::Colour (0xff9a9a9au);
    C_componentDefaultBaseColour = juce::Colour (0x00000000u);
    C_componentDefaultBodyColour = juce::Colour (0xff000000u);
    C_componentDefaultTextColour = juce::Colour (0xffffffffu);
    C_componentDefaultBorderColour = juce::Colour (0xff2f4f4fu);
    C_componentDefaultGradientSideColour = juce::Colour (0xff000000u);
    C_controlOffLineColour = juce::Colour (0xb2ffffffu);
    C_controlEditingColour = juce::Colour (0x00000000u);
    C_controlSelectedColour = juce::Colour (0x4cffa500u);
    C_controlAllowDropColour = juce::Colour (0xb2008000u);
    C_controlMiniHasDataColour = juce::Colour (0x80008000u);
    C_controlMiniNoDataColour = juce::Colour (0x4cffc0cbu);
    C_controlToggleButtonCenterColour = juce::Colour (0xffff0000u);
    C_controlToggleButtonEdgeColour = juce::Colour (0xff630000u);
    C_controlButtonOffCoverColour = juce::Colour (0x80000000u);
    C_controlButtonPressedCoverColour = juce::Colour (0x66ffc0cbu);
    C_controlButtonPressedCoverColour2x = juce::Colour (0x4cff0000u);
    C_controlButtonPressedCoverColour4x = juce::Colour (0x80ff0000u);
    C_componentMeterLedOnColour = juce::Colour (0xff00a0dcu);
    C_componentMeterLedOffColour = juce::Colour (0xff003232u);
    C_componentMeterLedPeakColour = juce::Colour (0xffff0000u);
    C_systemModuleDefualtBaseColour = juce::Colour (0xff808080u);
    C_dspModuleDefaultBaseColour = juce::Colour (0xff555555u);
    C_dspModuleDisabledBaseColour = juce::Colour (0xb25a0a0au);
    C_dspModulePhysicalIOCardColour = juce::Colour (0xff6060ffu);
    C_dspModuleAnalogInputCardColour = juce::Colour (0xff60a060u);
    C_dspModuleAnalogOutputCardColour = juce::Colour (0xff8273ffu);
    C_dspModuleLogicInputCardColour = juce::Colour (0xffe0a050u);
    C_dspModuleLogicOutputCardColour = juce::Colour (0xffd06a3eu);
    C_dspModuleDanteCardColour = juce::Colour (0xffc0c0ffu);
    C_dspModuleActionTriggerCardColour = juce::Colour (0xffc0c0ffu);
    C_dspModuleAesEbuICardColour = juce::Colour (0xff808080u);
    C_dspModuleUSBCardColour = juce::Colour (0xffc0c0c0u);
    C_dspModuleSerialCardColour = juce::Colour (0xffe4cd05u);
    C_dspModuleBackgroundMessageColour = juce::Colour (0xff808080u);
    C_ctlModuleDefaultBaseColour = juce::Colour (0xff8a8a8au);
    C_ctlModuleInputOutputBaseColour = juce::Colour (0xffa0a0ffu);
    C_deviceDefaultBaseColour = juce::Colour (0xffc0c0c0u);
    C_deviceMappableBaseColour = juce::Colour (0xffa0a0a0u);
    C_projectGoingOnlineColour = juce::Colour (0x99000000u);
    C_projectGoingOnlineTextColour = juce::Colour (0xff33ff33u);
    C_editorColour = juce::Colour (0xffeaeaeau);
    C_editorBackColour = juce::Colour (0xffcdcdcdu);
    C_editorProjectTitleBarColour = juce::Colour (0xffa0a0a0u);
    C_editorProjectOnlineTitleBarColour = juce::Colour (0xffa0a0a0u);
    C_editorTitleBarColour = juce::Colour (0xff606060u);
    C_editorOnlineTitleBarColour = juce::Colour (0xffd06060u);
    C_fieldEnabledColour = juce::Colour (0xffedededu);
    C_fieldDisabledColour = juce::Colour (0xffaaaaaau);
    C_localIOColour = juce::Colour (0x66ffc0cbu);
    C_networkIOColour = juce::Colour (0x66202020u);
    C_systemIOColour = juce::Colour (0x662020a0u);
    C_physicalIOColour = juce::Colour (0x66009000u);
    C_ctlIOColour = juce::Colour (0x66ffc0cbu);
    C_danteConnectionIOColour = juce::Colour (0x66ffa500u);
    C_ethernetIOColour = juce::Colour (0x66ffc0cbu);
    C_localIOConnectedColour = juce::Colour (0xffffc0cbu);
    C_networkIOConnectedColour = juce::Colour (0xff202020u);
    C_systemIOConnectedColour = juce::Colour (0xff2020a0u);
    C_physicalIOConnectedColour = juce::Colour (0xff009000u);
    C_datneConnectionIOConnectedColour = juce::Colour (0xff4ab436u);
    C_ethernetIOConnectedColour = juce::Colour (0xffffc0cbu);
    C_highlightedIOColour = juce::Colour (0xffc6802fu);
    C_allowDropIOColour = juce::Colour (0xffff0000u);
    C_danteConnectionIOHighlightColour = juce::Colour (0xff1187d4u);
    C_localLinkColour = juce::Colour (0xff00008bu);
    C_networkLinkColour = juce::Colour (0xff202020u);
    C_systemLinkColour = juce::Colour (0xff2020a0u);
    C_ctlLinkColour = juce::Colour (0xff00008bu);
    C_highlightedLinkColour = juce::Colour (0xffffa500u);
    C_danteConnectionLinkInProgressColour = juce::Colour (0x66ff0000u);
    C_danteConnectionLinkColour = juce::Colour (0xff00ff00u);
    C_3rdPartyStartByteColour = juce::Colour (0xff87a7ffu);
    C_3rdPartyCheckSumColour = juce::Colour (0xff3757ffu);
    C_3rdPartyDataColour = juce::Colour (0xff37ffffu);
}

void XGUIConstant::xloadImages()
{
    C_interfaceOnImageData = xloadImage ("NetworkPortOn_png");
    C_interfaceOffImageData = xloadImage ("NetworkPortOff_png");
    C_interfaceIOImageData = xloadImage ("NetworkInterface_png");
    C_rs232IOImageData = xloadImage ("RS232_png");
    C_rs485IOImageData = xloadImage ("RS485_png");
    C_potIOImageData = xloadImage ("Pot_png");
    C_usbIOImageData = xloadImage ("Usb_png");
    C_deviceBusyImageData = xloadImage ("PleaseWait_png");
    C_deviceWarningImageData = xloadImage ("Warning_png");
    C_deviceStopImageData = xloadImage ("Stop_png");
    C_readyImageData = xloadImage ("Ready_png");
    C_readyIconImageData = xloadImage ("ReadyIcon_png");
    C_deviceMuteImageData = xloadImage ("MuteIcon_png");
    C_deviceClockOKImageData = xloadImage ("ClockOkIcon_png");
    C_deviceClockErrorImageData = xloadImage ("ClockWarningIcon_png");
    C_modifiedImageData = xloadImage ("ModifiedIcon_png");
    C_lockImageData = xloadImage ("LockIcon_png");
    C_unlockImageData = xloadImage ("UnlockIcon_png");
    C_warningIconImageData = xloadImage ("WarningIcon_png");
    C_errorIconImageData = xloadImage ("ErrorIcon_png");
    C_danteLogoImageData = xloadImage ("device_dante_png");
    C_danteIconImageData = xloadImage ("DanteIcon_png");
    C_editorTileImageData = xloadImage ("Tile_png");
    C_editorTileBlackImageData = xloadImage ("TransparentTileBlack_png");

    if (C_interfaceOnImageData.isValid())
    {
        C_interfaceImageWidth = C_interfaceOnImageData.getWidth();
        C_interfaceImageHeight = C_interfaceOnImageData.getHeight();
    }
    if (C_interfaceIOImageData.isValid())
    {
        C_interfaceIOImageWidth = C_interfaceIOImageData.getWidth();
        C_interfaceIOImageHeight = C_interfaceIOImageData.getHeight();
    }
    if (C_rs232IOImageData.isValid())
    {
        C_rs232IOImageWidth = C_rs232IOImageData.getWidth();
        C_rs232IOImageHeight = C_rs232IOImageData.getHeight();
    }
    if (C_rs485IOImageData.isValid())
    {
        C_rs485IOImageWidth = C_rs485IOImageData.getWidth();
        C_rs485IOImageHeight = C_rs485IOImageData.getHeight();
    }
    if (C_potIOImageData.isValid())
    {
        C_potIOImageWidth = C_potIOImageData.getWidth();
        C_potIOImageHeight = C_potIOImageData.getHeight();
    }
    if (C_usbIOImageData.isValid())
    {
        C_usbIOImageWidth = C_usbIOImageData.getWidth();
        C_usbIOImageHeight = C_usbIOImageData.getHeight();
    }
    if (C_deviceBusyImageData.isValid())
    {
        C_deviceBusyImageWidth = C_deviceBusyImageData.getWidth();
        C_deviceBusyImageHeight = C_deviceBusyImageData.getHeight();
    }
    if (C_readyIconImageData.isValid())
    {
        C_readyIconImageWidth = C_readyIconImageData.getWidth();
        C_readyIconImageHeight = C_readyIconImageData.getHeight();
    }
    if (C_deviceMuteImageData.isValid())
    {
        C_deviceMuteImageWidth = C_deviceMuteImageData.getWidth();
        C_deviceMuteImageHeight = C_deviceMuteImageData.getHeight();
    }
    if (C_lockImageData.isValid())
    {
        C_lockImageWidth = C_lockImageData.getWidth();
        C_lockImageHeight = C_lockImageData.getHeight();
    }
    if (C_unlockImageData.isValid())
    {
        C_unlockImageWidth = C_unlockImageData.getWidth();
        C_unlockImageHeight = C_unlockImageData.getHeight();
    }
    if (C_warningIconImageData.isValid())
    {
        C_warningIconImageWidth = C_warningIconImageData.getWidth();
        C_warningIconImageHeight = C_warningIconImageData.getHeight();
    }
    if (C_errorIconImageData.isValid())
    {
        C_errorIconImageWidth = C_errorIconImageData.getWidth();
        C_errorIconImageHeight = C_errorIconImageData.getHeight();
    }
    if (C_danteIconImageData.isValid())
        C_danteIconImageWidth = C_danteIconImageData.getWidth();
}

namespace
{
    juce::Path* xpolygon (std::initializer_list<juce::Point<float>> points)
    {
        auto* path = C_ownedPaths.add (new juce::Path());
        auto first = true;

        for (auto p : points)
        {
            if (first)
                path->startNewSubPath (p);
            else
                path->lineTo (p);

            first = false;
        }

        path->closeSubPath();
        return path;
    }

    juce::Path* xellipse()
    {
        auto* path = C_ownedPaths.add (new juce::Path());
        path->addEllipse (0.0f, 0.0f, 15.0f, 8.0f);
        return path;
    }

    juce::Path* xdiamond10()
    {
        return xpolygon ({ { 7.5f, 0.0f }, { 0.0f, 5.0f }, { 7.5f, 10.0f }, { 15.0f, 5.0f } });
    }

    juce::Path* xrectangle()
    {
        return xpolygon ({ { 0.0f, 0.0f }, { 15.0f, 0.0f }, { 15.0f, 8.0f }, { 0.0f, 8.0f } });
    }
}

void XGUIConstant::xcreatePaths()
{
    C_audioInputPath = C_ownedPaths.add (new juce::Path());
    C_audioInputPath->startNewSubPath (0.0f, 0.0f);
    C_audioInputPath->lineTo (11.25f, 0.0f);
    C_audioInputPath->quadraticTo (15.0f, 4.0f, 11.25f, 8.0f);
    C_audioInputPath->lineTo (0.0f, 8.0f);
    C_audioInputPath->closeSubPath();

    C_audioOutputPath = C_ownedPaths.add (new juce::Path());
    C_audioOutputPath->startNewSubPath (15.0f, 0.0f);
    C_audioOutputPath->lineTo (15.0f, 8.0f);
    C_audioOutputPath->lineTo (3.75f, 8.0f);
    C_audioOutputPath->quadraticTo (0.0f, 4.0f, 3.75f, 0.0f);
    C_audioOutputPath->closeSubPath();

    C_audioInputOutputPath = C_ownedPaths.add (new juce::Path());
    C_audioInputOutputPath->startNewSubPath (7.5f, 0.0f);
    C_audioInputOutputPath->lineTo (11.25f, 0.0f);
    C_audioInputOutputPath->quadraticTo (15.0f, 4.0f, 11.25f, 8.0f);
    C_audioInputOutputPath->lineTo (3.75f, 8.0f);
    C_audioInputOutputPath->quadraticTo (0.0f, 4.0f, 3.75f, 0.0f);
    C_audioInputOutputPath->closeSubPath();

    C_logicInputPath = xpolygon ({ { 0.0f, 0.0f }, { 15.0f, 4.0f }, { 0.0f, 8.0f } });
    C_logicOutputPath = xpolygon ({ { 0.0f, 4.0f }, { 15.0f, 0.0f }, { 15.0f, 8.0f } });
    C_logicInputOutputPath = xpolygon ({ { 0.0f, 4.0f }, { 7.5f, 0.0f }, { 15.0f, 4.0f }, { 7.5f, 8.0f } });
    C_controlInputPath = xellipse();
    C_controlOutputPath = xellipse();
    C_controlInputOutputPath = xdiamond10();
    C_percentageInputPath = xellipse();
    C_percentageOutputPath = xellipse();
    C_percentageInputOutputPath = xdiamond10();
    C_numericInputPath = xpolygon ({ { 0.0f, 0.0f }, { 15.0f, 2.0f }, { 15.0f, 7.0f }, { 0.0f, 9.0f } });
    C_numericOutputPath = xpolygon ({ { 0.0f, 2.0f }, { 15.0f, 0.0f }, { 15.0f, 9.0f }, { 0.0f, 7.0f } });
    C_numericInputOutputPath = xdiamond10();
    C_byteStreamInputPath = xrectangle();
    C_byteStreamOutputPath = xrectangle();
    C_byteStreamInputOutputPath = xrectangle();
    C_physicalInputPath = xrectangle();
    C_physicalOutputPath = xrectangle();
    C_danteDetailTransmitPath = xpolygon ({ { 12.0f, 0.0f }, { 12.0f, 40.0f / 3.0f }, { 6.0f, 20.0f },
                                            { 0.0f, 40.0f / 3.0f }, { 0.0f, 0.0f } });
    C_danteDetailReceivePath = xpolygon ({ { 20.0f, 0.0f }, { 20.0f, 12.0f }, { 20.0f / 3.0f, 12.0f },
                                           { 0.0f, 6.0f }, { 20.0f / 3.0f, 0.0f } });
    C_danteOverviewIOPath = xpolygon ({ { 257.0f, 50.0f }, { 267.0f, 40.0f }, { 267.0f, 60.0f } });
}
