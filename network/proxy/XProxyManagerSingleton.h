#pragma once

#include <atomic>
#include <mutex>

/**
    The application's one instance of a proxy manager class: created on first use (XgetInstance),
    deleted by the shutdown (XdeleteInstance). Tests and benchmarks construct their own managers
    instead.

    Threads: XgetInstance from any thread (creation is guarded); XdeleteInstance on the message
    thread after the services and the registry are unhooked.
*/
template <typename ManagerType>
class XProxyManagerSingleton
{
public:
    static ManagerType& XgetInstance()
    {
        if (auto* existing = C_Singleton.load())
            return *existing;

        const std::lock_guard<std::mutex> guard (C_singletonLock);

        if (C_Singleton.load() == nullptr)
            C_Singleton = new ManagerType();

        return *C_Singleton.load();
    }

    static void XdeleteInstance()
    {
        const std::lock_guard<std::mutex> guard (C_singletonLock);
        delete C_Singleton.exchange (nullptr);
    }

private:
    static inline std::atomic<ManagerType*> C_Singleton { nullptr };
    static inline std::mutex C_singletonLock;
};
