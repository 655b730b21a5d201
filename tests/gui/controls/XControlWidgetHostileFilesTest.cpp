#include "gui/controls/XGUIControlButtonComponent.h"
#include "gui/controls/XGUIControlDialComponent.h"
#include "gui/controls/XGUIControlMeterComponent.h"
#include "gui/support/XControlWidgetTestSupport.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/controls/dial/XControlDialComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/support/XLogCapture.h"

using namespace HVTest;

namespace
{
    /** Loads the attributes of a damaged control element into a rig's model, builds the view
        again, draws it and pushes a value through it; answers what the proxy was sent. */
    template <typename Rig>
    size_t xloadDrawAndPush (Rig& rig, const juce::String& attributes)
    {
        auto element = juce::parseXML ("<COMPONENT X=\"0\" Y=\"0\" W=\"120\" H=\"90\" " + attributes + "/>");
        EXPECT_NE (element, nullptr);
        rig.control.XloadXMLAttribute (element.get());
        rig.control.width = 120;
        rig.control.height = 90;
        rig.view.reset();
        rig.xbuild (QueltaGUIOperatingModeControl);
        auto& writes = rig.xrecordWrites();

        juce::Image image (juce::Image::ARGB, 120, 90, true);
        {
            juce::Graphics g (image);
            rig.view->paintEntireComponent (g, false);
            rig.view->paintEntireComponent (g, false);
        }

        rig.control.displayRawValue = 5;
        rig.view->XcontrolComponentValueChangedHandler (&rig.control);
        return writes.values.size();
    }
}

TEST (XControlWidgetHostileFiles, DamagedControlsDrawLogOnceAndWriteNothing)
{
    XLogCapture log ("hostile-widgets", XLogLevelError);
    const juce::String options = [] { juce::StringArray s; for (int i = 0; i < 10000; ++i) s.add ("o" + juce::String (i)); return s.joinIntoString (","); }();

    for (const auto& attributes : { juce::String ("DIAL_TYPE=\"13\""), juce::String ("DIAL_TYPE=\"2\" MAX=\"-10\" MIN=\"10\""),
                                    juce::String ("DIAL_TYPE=\"7\" STEP=\"0\" MIN=\"0\" MAX=\"100000\""),
                                    juce::String ("DIAL_TYPE=\"1\" F_SIZE=\"100000\""),
                                    "DIAL_TYPE=\"7\" MIN=\"0\" MAX=\"20000\" STEP=\"1\" OPTION_LABEL=\"" + options + "\"" })
    {
        XWidgetRig<XGUIControlDialComponent, XControlDialComponent> rig;
        EXPECT_EQ (xloadDrawAndPush (rig, attributes), 0u) << attributes;

        if (rig.view->selector != nullptr)
            EXPECT_LE (rig.view->selector->getNumItems(), 502);
    }

    for (const auto& attributes : { juce::String ("METER_TYPE=\"7\""), juce::String ("METER_TYPE=\"3\" NUM_LED=\"1000\""),
                                    juce::String ("METER_TYPE=\"1\" MAX=\"-10\" MIN=\"10\""), juce::String ("METER_TYPE=\"2\" F_SIZE=\"100000\"") })
    {
        XWidgetRig<XGUIControlMeterComponent, XControlMeterComponent> rig;
        EXPECT_EQ (xloadDrawAndPush (rig, attributes), 0u) << attributes;
        EXPECT_LE (rig.view->segments.count, 32);
    }

    // A picture that claims 30000 x 30000 pixels, and an unknown button type.
    const juce::uint8 png[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0 };
    const auto base64 = juce::MemoryBlock (png, sizeof (png)).toBase64Encoding();

    for (const auto& attributes : { "BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"huge.png\" BUTTON_IMG_DATA=\"" + base64 + "\"",
                                    juce::String ("BUTTON_TYPE=\"14\"") })
    {
        XWidgetRig<XGUIControlButtonComponent, XControlButtonComponent> rig;
        EXPECT_EQ (xloadDrawAndPush (rig, attributes), 0u) << attributes;
    }

    // Read again and again, the picture is refused once in the log and the blank one is shown.
    {
        XWidgetRig<XGUIControlButtonComponent, XControlButtonComponent> rig;
        xloadDrawAndPush (rig, "BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"huge.png\" BUTTON_IMG_DATA=\"" + base64 + "\"");
        rig.view->XobtainDataFromModel();
        rig.view->XobtainDataFromModel();
        EXPECT_EQ (rig.control.buttonImageData.getSize(), sizeof (png));   // nothing written over
        ASSERT_TRUE (rig.view->iconImage.isValid());
        EXPECT_EQ (rig.view->iconImage.getWidth(), 64);
    }

    EXPECT_EQ (log.Xcount ("Unknown button type"), 1);
    EXPECT_EQ (log.Xcount ("Image is not a PNG or JPEG"), 2);   // once for each of the two widgets
}
