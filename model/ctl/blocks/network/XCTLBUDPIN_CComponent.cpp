#include "model/ctl/blocks/network/XCTLBUDPIN_CComponent.h"
#include "foundation/XLogger.h"

XCTLBUDPIN_CComponent::XCTLBUDPIN_CComponent() = default;

XCTLBUDPIN_CComponent::~XCTLBUDPIN_CComponent()
{
    XcleanupProcessControl();
}

void XCTLBUDPIN_CComponent::XinitializeProcessControl()
{
    xbeginInitialization();

    port = XcheckedPort (xsetting (1));

    if (port < 1)
    {
        XsetUpdatePending (true);
        return;
    }

    if (xstartServer (port, "XCTLBUDPIN_CComponent::XinitializeProcessControl"))
        XsetUpdatePending (true);
}

void XCTLBUDPIN_CComponent::XcleanupProcessControl()
{
    xstopServer();

    {
        const juce::ScopedLock lock (blockLock);
        runtime.Xclear();
        rxData.reset();
        port = 1024;
    }

    xclearMessages();
}

void XCTLBUDPIN_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    xreceive (step, outputBuffers[0], 0);
    XsetUpdatePending (false);
}
