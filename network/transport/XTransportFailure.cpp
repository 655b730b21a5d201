#include "network/transport/XTransportFailure.h"

namespace
{
    thread_local XTransportFailure::XCause t_cause = XTransportFailure::XCause::none;
}

void XTransportFailure::XnoteCause (XCause cause) noexcept
{
    t_cause = cause;
}

XTransportFailure::XCause XTransportFailure::XgetCause() noexcept
{
    return t_cause;
}

void XTransportFailure::XclearCause() noexcept
{
    t_cause = XCause::none;
}

juce::String XTransportFailure::XdescribeCause (XCause cause)
{
    switch (cause)
    {
        case XCause::closedByPeer:  return "the device closed the connection";
        case XCause::noAnswer:      return "the device stopped answering";
        case XCause::unreachable:   return "the device could not be reached";
        case XCause::none:          break;
    }

    return {};
}
