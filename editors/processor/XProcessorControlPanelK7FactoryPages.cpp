// The factory pages of the K7 panel: speaker settings (8), driver settings (9), dynamic EQ (10)
// and factory compressor (11). No panel editor shows them; a page constructed with one of these
// types builds it.

#include "editors/processor/XProcessorControlPanelK7.h"
#include "editors/processor/XProcessorK7ControlKinds.h"

#include "model/controls/XControlBaseComponent.h"

namespace
{
    using namespace XProcessorK7ControlKinds;
    constexpr int C_out = QueltaProcessorDSPIOOutput;
}

//==============================================================================
// Speaker settings (8) and driver settings (9): the same level rows, crossover filters,
// equaliser and shelves, bound to the next block of every list on the driver page; the driver
// page has two all-pass filters and the processing buttons.

void XProcessorControlPanelK7::xaddSpeakerSettingsComponents()
{
    xaddSpeakerOrDriverComponents (false);
}

void XProcessorControlPanelK7::xaddDriverSettingsComponents()
{
    xaddSpeakerOrDriverComponents (true);
}

void XProcessorControlPanelK7::xaddSpeakerOrDriverComponents (bool driver)
{
    if (map == nullptr)
        return;

    const auto& outputs = map->outputs;
    const int next = driver ? 1 : 0;   // the driver page's block index over the speaker page's

    auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

    xaddChannelButtons (map->outNum, [] (int i) { return "Ch " + juce::String (i + 1); },
                        [] (int i) { return juce::Rectangle<int> (60 + 60 * i, 10, 60, 30); });

    // Level rows.
    label ("Gain", { 10, 280, 60, 50 });
    xaddBoundControl (xdial (C_horizontalSlider, xitem (outputs.XfindBlockOfClass<XParameterGain> (QueltaProcessorDSPTypeGain, 1 + next), 0, 0, channel),
                             C_horizontalCustomSlider, { 70, 280, 140, 50 }, C_out, QueltaProcessorDSPTypeGain, 1 + next, 0));
    label ("Delay", { 10, 330, 60, 50 });
    xaddBoundControl (xdial (C_dial, xitem (outputs.XfindBlockOfClass<XParameterDelay> (QueltaProcessorDSPTypeDelay, 1 + next), 0, 0, channel),
                             C_horizontalCustomSlider, { 70, 330, 140, 50 }, C_out, QueltaProcessorDSPTypeDelay, 1 + next, 0));
    label ("Polarity", { 10, 380, 60, 30 });
    {
        auto polarity = xbutton (xitem (outputs.XfindBlockOfClass<XParameterPolarity> (QueltaProcessorDSPTypePolarity, next), 0, 0, channel),
                                 { 70, 380, 140, 30 }, C_out, QueltaProcessorDSPTypePolarity, next, 0, 0, false);
        polarity.properties = { { 82, juce::var ("DarkGoldenRod") }, { 7, juce::var ("Yellow") }, { 8, white } };
        xaddBoundControl (polarity);
    }

    // Low-pass at 220, high-pass at 360.
    for (const auto& [kind, x, header] : { std::tuple<int, int, const char*> { QueltaProcessorDSPTypeLPF, 220, "LowPass" },
                                           std::tuple<int, int, const char*> { QueltaProcessorDSPTypeHPF, 360, "HighPass" } })
    {
        auto* bypassBlock = outputs.XfindBlockOfClass<XParameterHLPF> ((QueltaProcessorDSPType) kind, next);
        xaddBoundControl (xbutton (xitem (bypassBlock, 61, 0, channel), { x, 280, 60, 20 }, C_out, kind, next, 61, 0, true));
        label ("Type", { x, 300, 60, 30 });
        label ("Freq", { x, 330, 60, 90 });
        label ("Slope", { x, 420, 60, 30 });
        label (header, { x + 60, 280, 80, 20 });

        if (auto* block = outputs.XfindBlockOfClass<XParameterHLPF> ((QueltaProcessorDSPType) kind, next))
        {
            xaddBoundControl (xdial (C_dial, xitem (block, 0, 0, channel), C_optionBox, { x + 60, 300, 80, 30 }, C_out, kind, next, 0));
            xaddBoundControl (xdial (C_dial, xitem (block, 1, 0, channel), C_roundDial, { x + 60, 330, 80, 90 }, C_out, kind, next, 1));
            xaddBoundControl (xdial (C_dial, xitem (block, 2, 0, channel), C_optionBox, { x + 60, 420, 80, 30 }, C_out, kind, next, 2));
        }
    }

    // All-pass: one column (block 2) on the speaker page, two (blocks 3 and 4) on the driver page;
    // the equaliser starts 40 below the last column's bottom.
    auto addAllPass = [&] (const XParameterAllPassSecond* block, int blockIndex, int x)
    {
        xaddBoundControl (xdial (C_dial, xitem (block, 0, 0, channel), C_horizontalCustomSlider, { x, 300, 100, 50 }, C_out, QueltaProcessorDSPTypeAllPass, blockIndex, 0));
        xaddBoundControl (xdial (C_dial, xitem (block, 1, 0, channel), C_horizontalCustomSlider, { x, 350, 100, 50 }, C_out, QueltaProcessorDSPTypeAllPass, blockIndex, 1));
        xaddBoundControl (xbutton (xitem (block, 2, 0, channel), { x, 400, 100, 20 }, C_out, QueltaProcessorDSPTypeAllPass, blockIndex, 2, 0, false));
    };

    int Y = 390;

    if (driver)
    {
        label ("All Pass-A", { 570, 280, 100, 20 });
        label ("All Pass-B", { 670, 280, 100, 20 });
    }
    else
    {
        label ("All Pass", { 510, 280, 160, 20 });
    }

    label ("Freq", { 510, 300, 60, 50 });
    label ("BW(Oct)", { 510, 350, 60, 50 });
    label ("Bypass", { 510, 400, 60, 20 });

    for (int column = 0; column < (driver ? 2 : 1); ++column)
    {
        const int blockIndex = 2 + next + column;
        Y = 390;

        if (auto* block = outputs.XfindBlockOfClass<XParameterAllPassSecond> (QueltaProcessorDSPTypeAllPass, blockIndex))
        {
            addAllPass (block, blockIndex, 570 + 100 * column);
            Y = 460;
        }
    }

    // Parametric equaliser of eight bands.
    xaddPEQColumns (C_out, 1 + next, { 10, Y }, 8);
    const int height = Y + 330;

    // Shelving filters in the equaliser's rows.
    label ("LowShelf", { 550, Y + 10, 60, 30 });
    label ("HighShelf", { 610, Y + 10, 60, 30 });

    if (auto* low = outputs.XfindBlockOfClass<XParameterHLShelf> (QueltaProcessorDSPTypeLowShelf, 2 + next))
        xaddFilterColumn (low, 550, Y + 40, C_out, QueltaProcessorDSPTypeLowShelf, 2 + next, 61, 0);

    if (auto* high = outputs.XfindBlockOfClass<XParameterHLShelf> (QueltaProcessorDSPTypeHighShelf, 4 + next))
        xaddFilterColumn (high, 610, Y + 40, C_out, QueltaProcessorDSPTypeHighShelf, 4 + next, 61, 0);

    // The processing buttons of the driver page ask for the pages of their processing.
    if (driver)
    {
        const std::pair<std::unique_ptr<juce::Button>*, const char*> processing[] = {
            { &firButton, "FIR Filter" }, { &dynamicEQButton, "Dynamic Equalizer" }, { &compressorButton, "Compressor" }, { &limiterButton, "Limiter" }
        };
        int y = Y + 40;

        for (const auto& [member, text] : processing)
        {
            auto button = std::make_unique<juce::TextButton> (text);
            button->setColour (juce::TextButton::buttonColourId, juce::Colours::slategrey);
            button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
            button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
            button->setBounds (690, y, 130, 30);
            button->addListener (this);
            button->setVisible (true);
            content->addChildComponent (button.get(), -1);
            *member = std::move (button);
            y += 40;
        }
    }

    xclose (850, height);
}

//==============================================================================
// Dynamic EQ (10): the output's dynamic equalisers 0 (group A) and 1 (group B), bands 1 and 2.

void XProcessorControlPanelK7::xaddDynamicEqComponents()
{
    if (map == nullptr)
        return;

    const auto& outputs = map->outputs;
    auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

    xaddChannelButtons (map->outNum, [] (int i) { return "Ch " + juce::String (i + 1); },
                        [] (int i) { return juce::Rectangle<int> (60 + 60 * i, 10, 60, 30); });

    struct XRow { const char* text; int p; int y; int height; int kind; };
    enum { option, round, meter, bypass };
    static const XRow rows[] = {
        { "Type", 2, 20, 30, option },          { "User Mode", 15, 50, 30, option },   { "Level", 3, 80, 100, round },
        { "Frequency", 4, 180, 100, round },    { "Bandwidth", 5, 280, 100, round },   { "Threshold", 7, 380, 100, round },
        { "Attack Time", 8, 480, 100, round },  { "Release Time", 9, 580, 100, round }, { "Ratio", 10, 680, 100, round },
        { "Active Ratio", 11, 780, 100, meter }, { "Filter Bypass", 6, 880, 30, bypass }
    };

    int bottom = 0;

    for (int group = 0; group < 2; ++group)
    {
        const int x0 = group == 0 ? 10 : 410;
        auto find = [&] { return outputs.XfindBlockOfClass<XParameterDymeq> (QueltaProcessorDSPTypeDymeq, group); };

        label ("Module Bypass", { x0, 60, 150, 30 });
        label ("Channel ByPass", { x0, 100, 150, 30 });

        int Y0 = 100;

        if (auto* block = find())
        {
            for (const auto& [p, y] : { std::pair<int, int> { 62, 60 }, std::pair<int, int> { 1, 100 } })
            {
                auto button = xbutton (xitem (block, p, 0, channel), { x0 + 160, y, 150, 30 }, C_out, QueltaProcessorDSPTypeDymeq, group, p, 0, false);
                button.properties.push_back ({ 78, juce::var (juce::String()) });
                button.properties.push_back ({ 79, juce::var (juce::String()) });
                xaddBoundControl (button);
            }

            Y0 = 140;
        }

        label ("Band", { x0, Y0, 80, 20 });

        for (const auto& row : rows)
            label (row.text, { x0, Y0 + row.y, 80, row.height });

        label ("1", { x0 + 80, Y0, 90, 20 });
        label ("2", { x0 + 170, Y0, 90, 20 });

        for (const auto& row : rows)
        {
            for (int band = 0; band < 2; ++band)
            {
                auto* block = find();
                auto* item = xitem (block, row.p, band, channel);
                const juce::Rectangle<int> bounds (x0 + 80 + 90 * band, Y0 + row.y, 90, row.height);

                if (row.kind == meter)
                {
                    XBound m;
                    m.objectType = C_verticalMeter;
                    m.item = item;
                    m.bounds = bounds;
                    m.properties = { { 7, darkGrey }, { 8, white } };
                    xaddBoundControl (m);
                }
                else if (row.kind == bypass)
                {
                    auto button = xbutton (item, bounds, C_out, QueltaProcessorDSPTypeDymeq, group, row.p, band, false);
                    button.properties.push_back ({ 78, juce::var ("Filter In") });
                    button.properties.push_back ({ 79, juce::var ("Filter Out") });
                    button.properties.push_back ({ 32, juce::var (true) });
                    xaddBoundControl (button);
                }
                else
                {
                    xaddBoundControl (xdial (C_dial, item, row.kind == option ? C_optionBox : C_roundDial, bounds, C_out,
                                             QueltaProcessorDSPTypeDymeq, group, row.p, band));
                }
            }
        }

        bottom = Y0 + 880 + 30 + 10;
    }

    xclose (760, bottom);
}

//==============================================================================
// Factory compressor (11): compressor 0 ("RMS Compressor") over compressor 1 ("Compressor") of
// every output, one block per channel.

void XProcessorControlPanelK7::xaddFactoryCompressorComponents()
{
    if (map == nullptr)
        return;

    const auto& outputs = map->outputs;
    auto label = [this] (const juce::String& text, juce::Rectangle<int> bounds) { xaddLabelComponent (text, bounds, darkGrey, white, textWhite); };

    // The running rectangle: every block starts right of the last one's last placed rectangle.
    juce::Rectangle<int> r (20, 50, 0, 0);

    for (int row = 0; row < 2; ++row)
    {
        const int Y = row == 0 ? 50 : r.getBottom() + 50;
        int X = 20;

        for (int k = 0; k < 8; ++k)
        {
            auto bound = [k] (XBound c) { c.linkChannel = k; return c; };
            auto find = [&] { return outputs.XfindBlockOfClass<XParameterComperssor> (QueltaProcessorDSPTypeCompressor, row); };

            label ("Ch " + juce::String (k + 1), { X, Y, 240, 20 });

            if (auto* block = find())
                xaddBoundControl (bound (xbutton (xitem (block, 61, 0, k), { X, Y + 20, 60, 20 }, C_out, QueltaProcessorDSPTypeCompressor, row, 61, 0, true)));

            label ("Threshold", { X, Y + 40, 60, 50 });
            label ("Attack", { X, Y + 90, 60, 50 });
            label ("Release", { X, Y + 140, 60, 50 });
            label ("Ratio", { X, Y + 190, 60, 30 });
            label (row == 0 ? "RMS Compressor" : "Compressor", { X + 60, Y + 20, 180, 20 });
            r = { X + 60, Y + 40, 120, 50 };

            if (auto* block = find())
            {
                const std::tuple<int, int, int, int> dials[] = { { 0, 40, 50, C_horizontalCustomSlider }, { 1, 90, 50, C_horizontalCustomSlider },
                                                                 { 2, 140, 50, C_horizontalCustomSlider }, { 3, 190, 30, C_optionBox } };

                for (const auto& [p, dy, h, type] : dials)
                {
                    r = { X + 60, Y + dy, 120, h };
                    xaddBoundControl (bound (xdial (C_dial, xitem (block, p, 0, k), type, r, C_out, QueltaProcessorDSPTypeCompressor, row, p)));
                }

                r = { X + 180, Y + 40, 60, 150 };

                if (auto* meterItem = xitem (block, 4, 0, k))
                {
                    XBound m;
                    m.objectType = C_verticalMeter;
                    m.item = meterItem;
                    m.bounds = r;
                    m.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite } };
                    m.subscribe = true;
                    xaddBoundControl (m);

                    r = { X + 180, Y + 190, 60, 30 };
                    XBound led;
                    led.objectType = C_led;
                    led.item = meterItem;
                    led.bounds = r;
                    led.properties = { { 7, darkGrey }, { 8, white }, { 9, textWhite }, { 32, juce::var (true) }, { 22, juce::var (10) } };
                    xaddBoundControl (led);
                }
            }

            X = r.getRight() + 10;
        }
    }

    xclose (r.getRight() + 10, r.getBottom() + 10);
}

//==============================================================================
// Speaker (14): the page actions that save output channels' speaker settings to a preset file
// and import one into channels of the device.

void XProcessorControlPanelK7::xaddSpeakerPageComponents()
{
    int y = 20;

    for (const char* text : { "Import Speaker Parameters", "Save Speaker Parameters" })
    {
        auto* button = new juce::TextButton (text);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::slategrey);
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        button->setBounds (20, y, 240, 30);
        button->addListener (this);
        buttonLists[0].add (button);
        button->setVisible (true);
        content->addChildComponent (button, -1);
        y += 40;
    }

    xclose (280, 100);
}
