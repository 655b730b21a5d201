#include "foundation/platform/XSecretStore.h"
#include "foundation/XLogger.h"
#include "foundation/XVersion.h"

// glib's headers define TRUE and FALSE; they come last so that nothing of ours sees them.
#include <libsecret/secret.h>

namespace
{
    // One schema for every secret of this application; the key names what the secret belongs to.
    const char* const C_keyAttribute = "key";

    const SecretSchema* xschema()
    {
        static SecretSchema* const schema = secret_schema_new (
            (juce::String (XVersion::C_applicationName) + ".DevicePassword").toRawUTF8(),
            SECRET_SCHEMA_NONE, C_keyAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);

        return schema;
    }

    /** The reason of a failed call, for the log (never the secret), and frees the error. */
    juce::String xtakeErrorText (GError*& error)
    {
        if (error == nullptr)
            return "unknown error";

        juce::String text (juce::CharPointer_UTF8 (error->message != nullptr ? error->message : ""));
        g_error_free (error);
        error = nullptr;
        return text;
    }

    /** Whether a session bus can be reached without starting one: an address in the environment
        or the per-user bus socket. GLib would otherwise try to launch a bus of its own. */
    bool xhasSessionBus()
    {
        if (juce::SystemStats::getEnvironmentVariable ("DBUS_SESSION_BUS_ADDRESS", {}).isNotEmpty())
            return true;

        auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});
        return runtime.isNotEmpty() && juce::File::isAbsolutePath (runtime)
               && juce::File (runtime).getChildFile ("bus").exists();
    }
}

bool XDesktopKeyringSecretStore::XisServiceAvailable()
{
    if (! xhasSessionBus())
        return false;

    // A look-up of a key that nobody stores answers without prompting when a service runs.
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync (xschema(), nullptr, &error, C_keyAttribute, "probe", nullptr);

    if (found != nullptr)
        secret_password_free (found);

    if (error != nullptr)
    {
        XLogger::Xlog (XLogLevelInfo, "XDesktopKeyringSecretStore::XisServiceAvailable: " + xtakeErrorText (error));
        return false;
    }

    return true;
}

bool XDesktopKeyringSecretStore::XstoreSecret (const juce::String& key, const juce::String& secret)
{
    const juce::ScopedLock sl (lock);

    auto cached = known.find (key);

    if (cached != known.end() && cached->second == secret)
        return true;

    GError* error = nullptr;
    const auto label = juce::String (XVersion::C_applicationName) + " device password " + key;
    const auto stored = secret_password_store_sync (xschema(), SECRET_COLLECTION_DEFAULT, label.toRawUTF8(),
                                                    secret.toRawUTF8(), nullptr, &error,
                                                    C_keyAttribute, key.toRawUTF8(), nullptr);

    if (! stored || error != nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDesktopKeyringSecretStore::XstoreSecret: Cannot keep the password of "
                                       + key + ": " + xtakeErrorText (error));
        return false;
    }

    known[key] = secret;
    return true;
}

bool XDesktopKeyringSecretStore::XlookupSecret (const juce::String& key, juce::String& secret)
{
    const juce::ScopedLock sl (lock);

    secret = {};

    auto cached = known.find (key);

    if (cached != known.end())
    {
        secret = cached->second;
        return true;
    }

    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync (xschema(), nullptr, &error, C_keyAttribute, key.toRawUTF8(), nullptr);

    if (error != nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDesktopKeyringSecretStore::XlookupSecret: Cannot read the password of "
                                       + key + ": " + xtakeErrorText (error));

        if (found != nullptr)
            secret_password_free (found);

        return false;
    }

    if (found == nullptr)
        return false;

    secret = juce::String (juce::CharPointer_UTF8 (found));
    secret_password_free (found);
    known[key] = secret;
    return true;
}

bool XDesktopKeyringSecretStore::XremoveSecret (const juce::String& key)
{
    const juce::ScopedLock sl (lock);

    known.erase (key);

    GError* error = nullptr;
    secret_password_clear_sync (xschema(), nullptr, &error, C_keyAttribute, key.toRawUTF8(), nullptr);

    if (error != nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDesktopKeyringSecretStore::XremoveSecret: Cannot remove the password of "
                                       + key + ": " + xtakeErrorText (error));
        return false;
    }

    return true;
}
