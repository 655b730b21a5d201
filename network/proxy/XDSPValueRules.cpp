#include "network/proxy/XDSPValueRules.h"

#include <atomic>

namespace
{
    std::atomic<const XDSPValueRules*> C_rules { nullptr };
}

void XDSPValueRules::XsetInstance (const XDSPValueRules* rules) noexcept
{
    C_rules.store (rules);
}

const XDSPValueRules* XDSPValueRules::XgetInstance() noexcept
{
    return C_rules.load();
}
