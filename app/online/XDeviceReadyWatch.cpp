#include "app/online/XDeviceReadyWatch.h"

#include "foundation/XLogger.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"

XDeviceReadyWatch::~XDeviceReadyWatch()
{
    cancelPendingUpdate();

    const juce::ScopedLock scope (lock);

    if (running)
        xstopMonitorDevieList();
}

bool XDeviceReadyWatch::XisRunning() const
{
    const juce::ScopedLock scope (lock);
    return running;
}

void XDeviceReadyWatch::xstartMonitorDevieList()
{
    const juce::ScopedLock scope (lock);

    if (running)
    {
        XLogger::Xlog (XLogLevelError, "XProjectEditorPanel::xstartMonitorDevieList: Monitoring already started! Error!");
        return;
    }

    running = true;
    failed.clear();

    for (auto* device : list)
        if (device != nullptr)
            device->XaddStatusListener (this);
}

void XDeviceReadyWatch::xstopMonitorDevieList()
{
    const juce::ScopedLock scope (lock);

    if (! running)
    {
        XLogger::Xlog (XLogLevelError, "XProjectEditorPanel::xstopMonitorDevieList: Monitoring NOT started! Error!");
        return;
    }

    for (auto* device : list)
        if (device != nullptr)
            device->XremoveStatusListener (this);

    running = false;
}

void XDeviceReadyWatch::xclearDeviceMonitorList()
{
    const juce::ScopedLock scope (lock);

    if (running)
    {
        XLogger::Xlog (XLogLevelError, "XProjectEditorPanel::xclearDeviceMonitorList: Monitoring in progress! Cannot clear list! Error!");
        return;
    }

    list.clear();
}

bool XDeviceReadyWatch::xallReady()
{
    const juce::ScopedLock scope (lock);

    for (auto* device : list)
    {
        if (device == nullptr)
            continue;

        auto* proxy = device->XgetDeviceProxy();

        if (proxy == nullptr || proxy->XgetReadyStatus() != QueltaDeviceReady)
            return false;
    }

    return true;
}

void XDeviceReadyWatch::xcheckMonitoredDeviceReady()
{
    {
        const juce::ScopedLock scope (lock);

        if (running)
        {
            if (! xallReady())
                return;
        }
        else
        {
            XLogger::Xlog (XLogLevelError, "XProjectEditorPanel::xcheckMonitoredDeviceReady: Monitoring NOT started! Error!");
        }

        if (running)
            xstopMonitorDevieList();

        list.clear();
        progress = 1.0;
    }

    if (onProgress)
        onProgress (progress);

    if (onAllReady)
        onAllReady();
}

void XDeviceReadyWatch::xupdateProgress()
{
    {
        const juce::ScopedLock scope (lock);

        if (list.isEmpty())
        {
            progress = 1.0;
        }
        else
        {
            double sum = 0.0;

            for (auto* device : list)
            {
                auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;
                auto* identity = proxy != nullptr ? proxy->XgetDeviceID() : nullptr;

                if (identity == nullptr)
                    continue;

                const juce::ScopedLock identityScope (proxy->XgetIdentityLock());

                if ((identity->localStatusFlags & XDeviceID::C_localProgressFlag) != 0 && proxy->transferInProgress.load())
                    sum += juce::jlimit (0.0, 1.0, identity->localProgress);
                else
                    sum += 1.0;
            }

            progress = sum / list.size();
        }
    }

    if (onProgress)
        onProgress (progress);
}

void XDeviceReadyWatch::XdeviceReadyStatusChangedHandler (XComponent*, QueltaDeviceReadyStatus)
{
    xcheckLoadFailures();
    xcheckMonitoredDeviceReady();
}

void XDeviceReadyWatch::XdeviceLocalStatusFlagChangedHandler (XComponent*)
{
    xcheckLoadFailures();
    xupdateProgress();
}

void XDeviceReadyWatch::xcheckLoadFailures()
{
    juce::Array<std::pair<XPhysicalDevice*, juce::String>> found;

    {
        const juce::ScopedLock scope (lock);

        if (! running)
            return;

        for (auto* device : list)
        {
            auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;

            if (proxy == nullptr || failed.contains (device))
                continue;

            const auto reason = proxy->XgetLoadFailure();

            if (reason.isEmpty())
                continue;

            failed.add (device);
            found.add ({ device, reason });
        }
    }

    for (const auto& [device, reason] : found)
        if (onLoadFailed)
            onLoadFailed (device, reason);
}

int XDeviceReadyWatch::XgetFailureCount() const
{
    const juce::ScopedLock scope (lock);
    return failed.size();
}

void XDeviceReadyWatch::XdeviceDestroyedHandler (XComponent* destroyed)
{
    auto* device = dynamic_cast<XPhysicalDevice*> (destroyed);

    if (device == nullptr)
        return;

    const juce::ScopedLock scope (lock);

    if (! list.contains (device))
        return;

    device->XremoveStatusListener (this);
    list.removeAllInstancesOf (device);
    failed.removeAllInstancesOf (device);

    // The others may all be ready already: look again once the device is gone.
    if (running)
        triggerAsyncUpdate();
}

void XDeviceReadyWatch::handleAsyncUpdate()
{
    if (XisRunning())
        xcheckMonitoredDeviceReady();
}
