#pragma once

#include <juce_core/juce_core.h>

/**
    The few facts about the host system that differ from the desktop the application was designed
    for, kept in one place so the rest of the code does not care where it runs.
*/
class XPlatform
{
public:
    /** The per-user folder under which the application keeps its data folder: $XDG_DATA_HOME,
        or ~/.local/share when that is unset or not absolute. Never has a trailing separator. */
    static juce::File XgetApplicationSupportFolder();

    /** The IPv4 addresses of the computer's network interfaces as dotted text, in the order the
        system reports them, each address once (IPv6 addresses are left out). */
    static juce::StringArray XgetIPv4InterfaceAddresses();

    /** Typeface families installed here that stand in for a family the design names but that
        this system does not have (for example "Arial" or "Arial Unicode MS"), best first, for
        texts of the given user-interface language (0 to 6): Chinese texts need families with
        Chinese characters, others read better in a Latin family. Empty for a family without a
        stand-in. */
    static juce::StringArray XgetSubstituteTypefaces (const juce::String& designFamily, int language);

    /** Sets up the process's heap for a program that builds large object trees: freed memory is
        kept for the next use instead of being given back and faulted in again, blocks of up to
        64 MB come from the heap, which grows in 64 MB steps, and the heap asks the kernel for
        2 MB pages where it grants them on request. Called once, first thing at start-up. */
    static void XprepareProcessHeap();

    /** Asks for 2 MB pages on the whole heap as it stands now (it may have grown since the last
        call). Cheap; a no-op where the heap was not prepared or the system has no such pages. */
    static void XadviseLargePagesOnHeap();

    /** Faults in up to bytes of the free top of the prepared heap (where new blocks come from
        once the freed ones are used up), 2 MB at a time, without writing to it: its content
        stays as the allocator left it. Run on another thread just before a large job allocates,
        it spares the job the page faults, which on a virtual machine cost about a millisecond a
        megabyte. Returns the bytes faulted in: 0 where the heap was not prepared or the kernel
        cannot (before Linux 5.14). */
    static std::size_t XprefaultHeapTop (std::size_t bytes);
};
