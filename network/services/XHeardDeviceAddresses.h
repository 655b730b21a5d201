#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

/**
    Where each device a service hears lives, and when it was last heard there. The address of a
    device is what speaks for it: any host can send a frame that names a device ID.

    - A known device's frames are taken only from its address.
    - A known device moves to another address only after it has been silent at its old one for
      the silence limit (a DHCP renewal gives it a new address, and its old one goes quiet);
      while its old address still speaks, a record naming it from elsewhere is refused. Once it
      has been silent that long, a frame of it from elsewhere is newAddress: the device may have
      moved there, and the service reads its information from that address (a device that comes
      back at once with a new lease sent its own record too early to be taken).
    - A device that moved keeps its former address in mind: the device may be back there (the
      move was a forger's, made while the device was silent). A claim from the former address
      is not taken as it stands: the service reads the device's information from that address
      and, when the device answers there as itself, gives it its address back
      (XreturnToFormerAddress); the address it had moved to becomes nobody's former address,
      and nothing is opened to it for that device again (XisTakenBackFrom) until the device is
      recorded there anew.
    - One address holds at most C_maxDevicesPerAddress devices (several devices of the families
      that share an address, never thousands); a new device beyond that is refused.
    - A device silent for the forget limit is forgotten, so IDs that one host made up do not
      stay in memory (the table holds at most C_maxDevices). A device heard from a new address
      is not silent: forgotten, its frames from there would pass as those of an unknown device
      and the device would be taken as online at the address it left.

    Times are in milliseconds of any monotonic clock the caller passes in.

    Threads: any; one lock inside.
*/
class XHeardDeviceAddresses
{
public:
    enum class XVerdict
    {
        accepted,           // from the device's address (or a new device, now known there)
        moved,              // a silent device came back at another address and now lives there
        unknownDevice,      // a frame of a device not known (not recorded: only claims record)
        wrongAddress,       // a known device's address is another one that has not gone silent
        formerAddress,      // from the address a device moved away from: it may be back (to be checked)
        newAddress,         // from elsewhere after the device's address went silent: it may live there now (to be checked)
        addressFull         // a new device at an address that holds enough devices already
    };

    XHeardDeviceAddresses() = default;

    /** A frame that does not claim an address (a heartbeat, a notice): checks the sender. A
        frame from the device's own address refreshes it; one from another address after the
        device's own went silent for the move limit is newAddress and keeps the device from
        being forgotten, without moving it. */
    XVerdict XcheckFrame (juce::uint64 deviceID, const juce::String& sender, juce::int64 nowMs);

    /** A record in which the device names its address, sent from that address: records it as
        the device's address when the rules above allow. */
    XVerdict XclaimAddress (juce::uint64 deviceID, const juce::String& sender, juce::int64 nowMs);

    /** After the device's information was read from its former address and it answered there
        as itself: the device lives there again. False when address is not its former address. */
    bool XreturnToFormerAddress (juce::uint64 deviceID, const juce::String& address, juce::int64 nowMs);

    /** True when the device was last given its former address back from this address (whoever
        answered there as the device was not it), and has not been recorded there since. */
    bool XisTakenBackFrom (juce::uint64 deviceID, const juce::String& address) const;

    /** The address a device is known at (empty when not known). */
    juce::String XgetAddress (juce::uint64 deviceID) const;

    /** How many devices are known. */
    int XgetNumDevices() const;

    /** Forgets a device (it went away for good). */
    void XforgetDevice (juce::uint64 deviceID);

    /** Silence after which a device may move, and after which it is forgotten. */
    void XsetLimits (juce::int64 moveAfterSilenceMs, juce::int64 forgetAfterSilenceMs);

    /** The limits for the settings' offline tolerance (seconds, held to 0 to 86,400): a device
        may move a second after it would be shown offline, and is forgotten after C_forgetAfterMs
        or twice that, whichever is longer (a device it forgot answers to heartbeats of its ID
        from any address until it claims its address again). */
    void XsetLimitsForOfflineTolerance (int toleranceSeconds);

    static constexpr int C_maxDevicesPerAddress = 32;
    static constexpr juce::int64 C_forgetAfterMs = 600000;
    static constexpr int C_maxDevices = 20000;

private:
    struct XHeard
    {
        juce::String address;
        juce::String formerAddress;     // the address of the last move away (empty: none)
        juce::int64 lastHeardMs = 0;
        juce::int64 lastHeardElsewhereMs = 0;   // last newAddress frame: the device may have moved
        juce::String takenBackFrom;     // the address of the last return to a former one (empty: none)
    };

    void xforgetSilent (juce::int64 nowMs);
    int xcountAt (const juce::String& address) const;
    void xmoveTo (juce::uint64 deviceID, XHeard& heard, const juce::String& address, juce::int64 nowMs);

    mutable juce::CriticalSection lock;
    std::unordered_map<juce::uint64, XHeard> devices;          // under lock
    std::unordered_map<juce::String, int> devicesPerAddress;    // under lock
    juce::int64 moveAfterSilenceMs = 13000;
    juce::int64 forgetAfterSilenceMs = C_forgetAfterMs;
    juce::int64 lastSweepMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XHeardDeviceAddresses)
};
