#pragma once

#include "model/physical/XPhysicalDeviceStatusListener.h"

#include <juce_events/juce_events.h>

#include <functional>

class XPhysicalDevice;

/**
    Waits, after the project was pushed, until every physical device that started loading
    reports ready: it listens to their status, sums their transfer progress and, when all are
    ready, tells its owner (once) through onAllReady. There is no time limit; the owner stops
    the watch when the user gives up.

    A device being destroyed leaves the list and the ready check runs again for the others
    (posted, so it never runs inside the device's destructor). An empty list counts as ready
    and as progress 1.

    Message thread only; the lock guards the list and the running flag and is recursive, since
    the pushes fill the list while the owner holds it. Destruction stops the watch.

    @see XProjectEditorPanel
*/
class XDeviceReadyWatch : public XPhysicalDeviceStatusListener,
                          private juce::AsyncUpdater
{
public:
    XDeviceReadyWatch() = default;
    ~XDeviceReadyWatch() override;

    /** The devices watched (not owned; null entries are skipped). The pushes append to it. */
    juce::Array<XPhysicalDevice*>& XgetList() noexcept              { return list; }
    juce::CriticalSection& XgetLock() noexcept                      { return lock; }

    bool XisRunning() const;

    /** Registers with every listed device; logged and ignored while running. */
    void xstartMonitorDevieList();

    /** Unregisters from every listed device; logged when not running. The list stays. */
    void xstopMonitorDevieList();

    /** Empties the list; logged and refused while running. */
    void xclearDeviceMonitorList();

    /** The ready check: when every listed device's proxy reports ready 1, the watch stops, the
        list is emptied and onAllReady runs. Run while not running it logs and still finishes. */
    void xcheckMonitoredDeviceReady();

    /** The share of the loading done, 0 to 1 (1 for an empty list). */
    double XgetProgress() const noexcept                            { return progress; }

    /** Recomputes the progress: a device without proxy or identity adds 0, one transferring
        its steps adds its fraction, every other device 1; divided by the number of entries. */
    void xupdateProgress();

    /** Runs when going online is complete (every watched device ready), outside the lock. */
    std::function<void()> onAllReady;

    /** Runs after each progress change. */
    std::function<void (double)> onProgress;

    /** Runs once per watched device whose load failed (its proxy holds a load failure), with
        the device and the reason, outside the lock. The watch goes on: the others may still
        finish, and the owner decides what the user is offered. */
    std::function<void (XPhysicalDevice*, const juce::String&)> onLoadFailed;

    /** Looks for watched devices whose load failed and reports the new ones (onLoadFailed).
        Runs with each status change of a watched device. */
    void xcheckLoadFailures();

    /** The number of watched devices whose failure was reported since the start. */
    int XgetFailureCount() const;

    // XPhysicalDeviceStatusListener
    void XdeviceReadyStatusChangedHandler (XComponent*, QueltaDeviceReadyStatus) override;
    void XdeviceLocalStatusFlagChangedHandler (XComponent*) override;
    void XdeviceDestroyedHandler (XComponent* destroyed) override;

private:
    void handleAsyncUpdate() override;
    bool xallReady();

    juce::CriticalSection lock;
    juce::Array<XPhysicalDevice*> list;
    juce::Array<XPhysicalDevice*> failed;                  // reported since the start
    bool running = false;
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceReadyWatch)
};
