#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

/**
    The shared look of the canvases, views, panels and dialogs: colours, IO point shapes,
    status images from the embedded resources with their sizes, and the stop cursor. Static
    only. XinitializeConstant fills everything once at start-up (the console calls it before the
    definition libraries load); until then every colour is transparent black, every shape null
    and every image null, so nothing may paint with these before that.

    A missing resource leaves its image null and its size 0: painting code copes with null images.

    Message thread only.
*/
class XGUIConstant
{
public:
    /** Creates the shapes, sets the colours, loads the images and records their sizes, then
        creates the stop and copy cursors. A second call does nothing. */
    static void XinitializeConstant();

    /** Frees the stop and copy cursors, the shapes and the images at shutdown (message thread; the
        console's teardown and the test programs' end call it, before JUCE shuts down). The shape
        pointers become null and the images null; a later XinitializeConstant does not make them
        again. */
    static void XreleaseConstant();

    /** True once XinitializeConstant has run. */
    static bool XisInitialized() noexcept;

    //==============================================================================
    static juce::Colour C_devoziMainCanvasColour;
    static juce::Colour C_networkViewDeviceColour;
    static juce::Colour C_danteViewConnectionDetailIOColour;
    static juce::Colour C_danteOverviewNameBackgroundColour;
    static juce::Colour C_danteNameBackgroundColour;
    static juce::Colour C_danteNameTextColour;
    static juce::Colour C_danteIOLabelBackgroundColour;
    static juce::Colour C_danteIOLabelTextColour;
    static juce::Colour C_danteOverviewDeviceColour;
    static juce::Colour C_danteOverviewIOColour;
    static juce::Colour C_danteOverviewIOHighlightColour;
    static juce::Colour C_objectSelectionBackgroundColour;
    static juce::Colour C_objectSelectionTopLevelTextColour;
    static juce::Colour C_objectSelectionCategoryTextColour;
    static juce::Colour C_objectSelectionTextColour;
    static juce::Colour C_objectSelectionTextDisabledColour;
    static juce::Colour C_objectSelectionTitleBackgroundColour;
    static juce::Colour C_objectSelectionDisabledBackgroundColour;
    static juce::Colour C_objectSelectionTitleTextColour;
    static juce::Colour C_propertyPanelBackgroundColour;
    static juce::Colour C_propertyPanelGroupBoxColour;
    static juce::Colour C_propertyPanelGroupTextColour;
    static juce::Colour C_propertyPanelTextColour;
    static juce::Colour C_propertyPanelTitleBackgroundColour;
    static juce::Colour C_propertyPanelDisabledBackgroundColour;
    static juce::Colour C_propertyPanelTitleTextColour;
    static juce::Colour C_dialogScreenBackgroundColour;
    static juce::Colour C_dialogScreenGroupBoxColour;
    static juce::Colour C_dialogScreenGroupTextColour;
    static juce::Colour C_dialogScreenTextColour;
    static juce::Colour C_dialogScreenLabelColour;
    static juce::Colour C_dialogEditorBackgroundColour;
    static juce::Colour C_dialogEditorDisabledBackgroundColour;
    static juce::Colour C_componentDefaultBaseColour;
    static juce::Colour C_componentDefaultBodyColour;
    static juce::Colour C_componentDefaultTextColour;
    static juce::Colour C_componentDefaultBorderColour;
    static juce::Colour C_componentDefaultGradientSideColour;
    static juce::Colour C_controlOffLineColour;
    static juce::Colour C_controlEditingColour;
    static juce::Colour C_controlSelectedColour;
    static juce::Colour C_controlAllowDropColour;
    static juce::Colour C_controlMiniHasDataColour;
    static juce::Colour C_controlMiniNoDataColour;
    static juce::Colour C_controlToggleButtonCenterColour;
    static juce::Colour C_controlToggleButtonEdgeColour;
    static juce::Colour C_controlButtonOffCoverColour;
    static juce::Colour C_controlButtonPressedCoverColour;
    static juce::Colour C_controlButtonPressedCoverColour2x;
    static juce::Colour C_controlButtonPressedCoverColour4x;
    static juce::Colour C_componentMeterLedOnColour;
    static juce::Colour C_componentMeterLedOffColour;
    static juce::Colour C_componentMeterLedPeakColour;
    static juce::Colour C_systemModuleDefualtBaseColour;
    static juce::Colour C_dspModuleDefaultBaseColour;
    static juce::Colour C_dspModuleDisabledBaseColour;
    static juce::Colour C_dspModulePhysicalIOCardColour;
    static juce::Colour C_dspModuleAnalogInputCardColour;
    static juce::Colour C_dspModuleAnalogOutputCardColour;
    static juce::Colour C_dspModuleLogicInputCardColour;
    static juce::Colour C_dspModuleLogicOutputCardColour;
    static juce::Colour C_dspModuleDanteCardColour;
    static juce::Colour C_dspModuleActionTriggerCardColour;
    static juce::Colour C_dspModuleAesEbuICardColour;
    static juce::Colour C_dspModuleUSBCardColour;
    static juce::Colour C_dspModuleSerialCardColour;
    static juce::Colour C_dspModuleBackgroundMessageColour;
    static juce::Colour C_ctlModuleDefaultBaseColour;
    static juce::Colour C_ctlModuleInputOutputBaseColour;
    static juce::Colour C_deviceDefaultBaseColour;
    static juce::Colour C_deviceMappableBaseColour;
    static juce::Colour C_projectGoingOnlineColour;
    static juce::Colour C_projectGoingOnlineTextColour;
    static juce::Colour C_editorColour;
    static juce::Colour C_editorBackColour;
    static juce::Colour C_editorProjectTitleBarColour;
    static juce::Colour C_editorProjectOnlineTitleBarColour;
    static juce::Colour C_editorTitleBarColour;
    static juce::Colour C_editorOnlineTitleBarColour;
    static juce::Colour C_fieldEnabledColour;
    static juce::Colour C_fieldDisabledColour;
    static juce::Colour C_localIOColour;
    static juce::Colour C_networkIOColour;
    static juce::Colour C_systemIOColour;
    static juce::Colour C_physicalIOColour;
    static juce::Colour C_ctlIOColour;
    static juce::Colour C_danteConnectionIOColour;
    static juce::Colour C_ethernetIOColour;
    static juce::Colour C_localIOConnectedColour;
    static juce::Colour C_networkIOConnectedColour;
    static juce::Colour C_systemIOConnectedColour;
    static juce::Colour C_physicalIOConnectedColour;
    static juce::Colour C_datneConnectionIOConnectedColour;
    static juce::Colour C_ethernetIOConnectedColour;
    static juce::Colour C_highlightedIOColour;
    static juce::Colour C_allowDropIOColour;
    static juce::Colour C_danteConnectionIOHighlightColour;
    static juce::Colour C_localLinkColour;
    static juce::Colour C_networkLinkColour;
    static juce::Colour C_systemLinkColour;
    static juce::Colour C_ctlLinkColour;
    static juce::Colour C_highlightedLinkColour;
    static juce::Colour C_danteConnectionLinkInProgressColour;
    static juce::Colour C_danteConnectionLinkColour;
    static juce::Colour C_3rdPartyStartByteColour;
    static juce::Colour C_3rdPartyCheckSumColour;
    static juce::Colour C_3rdPartyDataColour;

    // IO point shapes (pixels of the point's own box); XreleaseConstant frees them.
    static juce::Path* C_audioInputPath;
    static juce::Path* C_audioOutputPath;
    static juce::Path* C_audioInputOutputPath;
    static juce::Path* C_logicInputPath;
    static juce::Path* C_logicOutputPath;
    static juce::Path* C_logicInputOutputPath;
    static juce::Path* C_controlInputPath;
    static juce::Path* C_controlOutputPath;
    static juce::Path* C_controlInputOutputPath;
    static juce::Path* C_percentageInputPath;
    static juce::Path* C_percentageOutputPath;
    static juce::Path* C_percentageInputOutputPath;
    static juce::Path* C_numericInputPath;
    static juce::Path* C_numericOutputPath;
    static juce::Path* C_numericInputOutputPath;
    static juce::Path* C_byteStreamInputPath;
    static juce::Path* C_byteStreamOutputPath;
    static juce::Path* C_byteStreamInputOutputPath;
    static juce::Path* C_physicalInputPath;
    static juce::Path* C_physicalOutputPath;
    static juce::Path* C_danteDetailTransmitPath;
    static juce::Path* C_danteDetailReceivePath;
    static juce::Path* C_danteOverviewIOPath;

    static juce::Image C_interfaceOnImageData;
    static juce::Image C_interfaceOffImageData;
    static juce::Image C_interfaceIOImageData;
    static juce::Image C_rs232IOImageData;
    static juce::Image C_rs485IOImageData;
    static juce::Image C_potIOImageData;
    static juce::Image C_usbIOImageData;
    static juce::Image C_deviceBusyImageData;
    static juce::Image C_deviceWarningImageData;
    static juce::Image C_deviceStopImageData;
    static juce::Image C_readyImageData;
    static juce::Image C_readyIconImageData;
    static juce::Image C_deviceMuteImageData;
    static juce::Image C_deviceClockOKImageData;
    static juce::Image C_deviceClockErrorImageData;
    static juce::Image C_modifiedImageData;
    static juce::Image C_lockImageData;
    static juce::Image C_unlockImageData;
    static juce::Image C_warningIconImageData;
    static juce::Image C_errorIconImageData;
    static juce::Image C_danteLogoImageData;
    static juce::Image C_danteIconImageData;
    static juce::Image C_editorTileImageData;
    static juce::Image C_editorTileBlackImageData;
    static juce::Image C_customStopCursorImageData;

    static int C_interfaceImageWidth;
    static int C_interfaceImageHeight;
    static int C_interfaceIOImageWidth;
    static int C_interfaceIOImageHeight;
    static int C_rs232IOImageWidth;
    static int C_rs232IOImageHeight;
    static int C_rs485IOImageWidth;
    static int C_rs485IOImageHeight;
    static int C_potIOImageWidth;
    static int C_potIOImageHeight;
    static int C_usbIOImageWidth;
    static int C_usbIOImageHeight;
    static int C_deviceBusyImageWidth;
    static int C_deviceBusyImageHeight;
    static int C_readyIconImageWidth;
    static int C_readyIconImageHeight;
    static int C_deviceMuteImageWidth;
    static int C_deviceMuteImageHeight;
    static int C_lockImageWidth;
    static int C_lockImageHeight;
    static int C_unlockImageWidth;
    static int C_unlockImageHeight;
    static int C_warningIconImageWidth;
    static int C_warningIconImageHeight;
    static int C_errorIconImageWidth;
    static int C_errorIconImageHeight;
    static int C_danteIconImageWidth;

    static juce::MouseCursor* C_customStopCursorPtr;

    /** The program's copy cursor: an arrow with a small plus, its hot spot at the arrow's tip.
        Made once by XinitializeConstant; before that (or after XreleaseConstant) each call draws
        a fresh one, so a point or wire used early still gets a usable cursor. Used instead of the
        toolkit's standard copying cursor. */
    static juce::MouseCursor XgetCopyCursor();

    /** The embedded image resource with that name (through the image cache); an invalid image
        when no resource has that name. */
    static juce::Image XloadResourceImage (const juce::String& resourceName);

private:
    XGUIConstant() = delete;

    static void xcreatePaths();
    static void xsetColours();
    static void xloadImages();
};
