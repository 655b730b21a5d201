#pragma once

#include <juce_core/juce_core.h>

/**
    The one instance of a network service, created on first use and deleted once at shutdown
    (after the console has stopped its thread). After XdeleteInstance the service is gone for
    the rest of the run: XgetInstance answers null rather than build a second one while other
    threads are winding down.

    Threads: any thread; creation and deletion under C_createLock.
*/
template <class Service>
class XServiceInstance
{
public:
    static Service* XgetInstance()
    {
        const juce::ScopedLock lock (C_createLock);
        if (C_Singleton == nullptr && ! C_deleted)
            C_Singleton = new Service();
        return C_Singleton;
    }

    static Service* XgetExistingInstance()
    {
        const juce::ScopedLock lock (C_createLock);
        return C_Singleton;
    }

    static void XdeleteInstance()
    {
        Service* instance = nullptr;
        {
            const juce::ScopedLock lock (C_createLock);
            instance = C_Singleton;
            C_Singleton = nullptr;
            C_deleted = true;
        }
        delete instance;
    }

    /** Tests only: allows a new instance after XdeleteInstance. */
    static void XresetForTesting()
    {
        XdeleteInstance();
        const juce::ScopedLock lock (C_createLock);
        C_deleted = false;
    }

private:
    static inline Service* C_Singleton = nullptr;     // guarded by C_createLock
    static inline bool C_deleted = false;
    static inline juce::CriticalSection C_createLock;
};
