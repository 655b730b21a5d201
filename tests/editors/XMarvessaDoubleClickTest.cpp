#include "editors/support/XEditorTestSupport.h"

#include "model/devices/XMarvessaDSPDevice.h"

// A double-click on a Marvessa processor in the system drawing asks the hosting panel for the
// processor's simple parameter panel.

using namespace HVTest;

namespace
{
    class MarvessaDoubleClick : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            xmakeEditor();
            editor->XaddEditorListener (&requests);
        }

        XRecordingEditorListener requests;
    };
}

TEST_F (MarvessaDoubleClick, AsksForTheSimplePanelOfEveryMarvessaModel)
{
    for (int model : { 701500, 701501 })
    {
        SCOPED_TRACE (model);
        XLogCapture log ("marvessa-double-click");
        auto* device = dynamic_cast<XMarvessaDSPDevice*> (xaddDevice (model, 100, 100));
        ASSERT_NE (device, nullptr);
        ASSERT_TRUE (device->XgetChildren().size() > 0 || device->XcreateDefaultChild());
        requests.calls.clear();

        editor->XguiComponentDoubleClickRequestHandler (xtwin (device));

        EXPECT_EQ (requests.calls.joinIntoString (", "), "editSimple " + juce::String (device->componentID));
        EXPECT_FALSE (log.XgetText().contains ("not available")) << log.XgetText();
    }
}
