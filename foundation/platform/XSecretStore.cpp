#include "foundation/platform/XSecretStore.h"
#include "foundation/XLogger.h"

std::unique_ptr<XSecretStore> XSecretStore::C_installedStore;
juce::CriticalSection XSecretStore::C_installLock;

//==============================================================================
// The store in use
bool XSecretStore::XstoreSecretInInstalledStore (const juce::String& key, const juce::String& secret)
{
    const juce::ScopedLock sl (C_installLock);

    if (C_installedStore == nullptr)
        C_installedStore = std::make_unique<XMemorySecretStore>();

    return C_installedStore->XstoreSecret (key, secret);
}

bool XSecretStore::XlookupSecretInInstalledStore (const juce::String& key, juce::String& secret)
{
    const juce::ScopedLock sl (C_installLock);

    if (C_installedStore == nullptr)
        C_installedStore = std::make_unique<XMemorySecretStore>();

    return C_installedStore->XlookupSecret (key, secret);
}

bool XSecretStore::XremoveSecretFromInstalledStore (const juce::String& key)
{
    const juce::ScopedLock sl (C_installLock);

    if (C_installedStore == nullptr)
        return true;

    return C_installedStore->XremoveSecret (key);
}

bool XSecretStore::XinstallDesktopKeyring()
{
    if (! XDesktopKeyringSecretStore::XisServiceAvailable())
    {
        XLogger::Xlog (XLogLevelWarning, "XSecretStore::XinstallDesktopKeyring: No secret service answers; "
                                         "device passwords are kept for this session only");
        return false;
    }

    const juce::ScopedLock sl (C_installLock);
    C_installedStore = std::make_unique<XDesktopKeyringSecretStore>();
    return true;
}

void XSecretStore::XinstallStore (std::unique_ptr<XSecretStore> store)
{
    const juce::ScopedLock sl (C_installLock);
    C_installedStore = store != nullptr ? std::move (store) : std::make_unique<XMemorySecretStore>();
}

bool XSecretStore::XisDesktopKeyringInstalled()
{
    const juce::ScopedLock sl (C_installLock);
    return C_installedStore != nullptr && C_installedStore->XisPersistent();
}

//==============================================================================
// In memory
bool XMemorySecretStore::XstoreSecret (const juce::String& key, const juce::String& secret)
{
    const juce::ScopedLock sl (lock);
    secrets[key] = secret;
    return true;
}

bool XMemorySecretStore::XlookupSecret (const juce::String& key, juce::String& secret)
{
    const juce::ScopedLock sl (lock);
    auto found = secrets.find (key);

    if (found == secrets.end())
    {
        secret = {};
        return false;
    }

    secret = found->second;
    return true;
}

bool XMemorySecretStore::XremoveSecret (const juce::String& key)
{
    const juce::ScopedLock sl (lock);
    secrets.erase (key);
    return true;
}

int XMemorySecretStore::XgetNumSecrets() const
{
    const juce::ScopedLock sl (lock);
    return (int) secrets.size();
}
