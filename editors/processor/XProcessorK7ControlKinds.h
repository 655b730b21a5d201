#pragma once

/** The object types and type values the K7 page builders place. */
namespace XProcessorK7ControlKinds
{
    // Object-type IDs.
    constexpr int C_dial = 112000;
    constexpr int C_verticalSlider = 112001;
    constexpr int C_horizontalSlider = 112002;
    constexpr int C_verticalMeter = 112003;
    constexpr int C_toggleButton = 112005;
    constexpr int C_led = 112006;
    constexpr int C_horizontalPeakMeter = 112008;
    constexpr int C_label = 112100;

    // Dial types.
    constexpr int C_roundDial = 1;
    constexpr int C_optionBox = 7;
    constexpr int C_verticalCustomSlider = 9;
    constexpr int C_horizontalCustomSlider = 10;

    constexpr int C_customToggleButton = 10;
}
