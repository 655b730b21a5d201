#pragma once

#include <cxxabi.h>

/**
    Stopping the program's threads. A thread still running at its stop limit is killed, and a
    killed thread ends the whole program: the toolkit's thread entry catches everything its
    run() throws, the cancellation unwind included, and the C library aborts when that unwind is
    swallowed. So a stop limit is only a hang bound (a short one turns a slow stop under load
    into a crash), and a run loop that catches everything rethrows the unwind of a kill:

        catch (...)
        {
            if (XThreadStop::XisThreadKill())
                throw;   // a thread being killed must unwind
            ...
        }
*/
struct XThreadStop
{
    static constexpr int C_limitMs = 120000;

    /** Inside a catch handler: true when what was caught is the unwind of this thread being
        killed (cancelled). Naming `abi::__forced_unwind&` in a handler would do too, but binds a
        reference to no object, which the undefined-behaviour sanitizer stops on. */
    static bool XisThreadKill() noexcept { return abi::__cxa_current_exception_type() == nullptr; }
};
