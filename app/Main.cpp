#include "app/DevoziApplication.h"
#include "foundation/lookandfeel/XLookAndFeel.h"

JUCE_CREATE_APPLICATION_DEFINE (DevoziApplication)

// The toolkit's own entry point, with one step before it: the list of installed typefaces,
// which the look-and-feel needs before the main window, is read on a thread of its own while
// the toolkit connects to the display and asks the desktop for its scale.
extern "C" int main (int argc, char* argv[])
{
    XLookAndFeel::XstartTypefaceScan();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
