#pragma once

#include <juce_core/juce_core.h>

/**
    Where the passwords that the user types for a device are kept between runs: never in our own
    files, but in the desktop's keyring when one answers, otherwise in memory for this run only.

    Secrets are keyed by a text that names what they belong to (for example the device family and
    its device ID). A secret is never logged, and neither is a key's secret on failure.

    The store in use starts as an in-memory store; the application installs the desktop keyring
    once at start-up with XinstallDesktopKeyring. Tests never do, so they never reach a real
    keyring, and may install a fresh in-memory store with XinstallStore.

    Threads: any thread. The installed store is swapped and reached under one lock; each store
    serialises its own calls.

    @see XDeviceID
*/
class XSecretStore
{
public:
    virtual ~XSecretStore() = default;

    /** Keeps the secret under the key, replacing any secret it had. False when it was not kept. */
    virtual bool XstoreSecret (const juce::String& key, const juce::String& secret) = 0;

    /** The secret kept under the key; false (and the secret left empty) when there is none or the
        store cannot be read. */
    virtual bool XlookupSecret (const juce::String& key, juce::String& secret) = 0;

    /** Forgets the secret under the key; true also when there was none. */
    virtual bool XremoveSecret (const juce::String& key) = 0;

    /** True for the store that lasts beyond this run (the desktop keyring). */
    virtual bool XisPersistent() const = 0;

    //==============================================================================
    /** Stores through the installed store. */
    static bool XstoreSecretInInstalledStore (const juce::String& key, const juce::String& secret);

    /** Looks up through the installed store. */
    static bool XlookupSecretInInstalledStore (const juce::String& key, juce::String& secret);

    /** Removes through the installed store. */
    static bool XremoveSecretFromInstalledStore (const juce::String& key);

    /** Switches to the desktop keyring when a secret service answers; otherwise keeps the store
        in use (in memory) and logs one warning. Answers whether the keyring is now in use.
        Message thread, at start-up; may block while the secret service starts. */
    static bool XinstallDesktopKeyring();

    /** Makes the given store the one in use (tests; null puts back a fresh in-memory store).
        The secrets of the previous store are not carried over. */
    static void XinstallStore (std::unique_ptr<XSecretStore> store);

    /** True while the desktop keyring is in use. */
    static bool XisDesktopKeyringInstalled();

private:
    static std::unique_ptr<XSecretStore> C_installedStore;
    static juce::CriticalSection C_installLock;
};

//==============================================================================
/**
    Secrets held in memory for the current run only: what the user types is remembered until the
    program ends, and nothing is written anywhere.
*/
class XMemorySecretStore final : public XSecretStore
{
public:
    bool XstoreSecret (const juce::String& key, const juce::String& secret) override;
    bool XlookupSecret (const juce::String& key, juce::String& secret) override;
    bool XremoveSecret (const juce::String& key) override;
    bool XisPersistent() const override { return false; }

    /** How many secrets are held. */
    int XgetNumSecrets() const;

private:
    std::map<juce::String, juce::String> secrets;
    juce::CriticalSection lock;
};

//==============================================================================
/**
    Secrets in the desktop keyring through the freedesktop secret service (libsecret), under the
    application's own schema. Each call may wait for the service over D-Bus.

    Keeps what it last stored or found per key, so that rewriting an unchanged secret (the device
    list is rewritten whenever a device comes or goes) costs no round trip.
*/
class XDesktopKeyringSecretStore final : public XSecretStore
{
public:
    XDesktopKeyringSecretStore() = default;

    bool XstoreSecret (const juce::String& key, const juce::String& secret) override;
    bool XlookupSecret (const juce::String& key, juce::String& secret) override;
    bool XremoveSecret (const juce::String& key) override;
    bool XisPersistent() const override { return true; }

    /** True when a secret service answers a look-up on this session bus. */
    static bool XisServiceAvailable();

private:
    std::map<juce::String, juce::String> known;
    juce::CriticalSection lock;
};
