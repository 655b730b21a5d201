#pragma once

#include <cstring>
#include <type_traits>

/** The bits of one trivially copyable value as another of the same size (C++17 has no
    std::bit_cast). */
template <typename To, typename From>
To XCTLBitCast (const From& from) noexcept
{
    static_assert (sizeof (To) == sizeof (From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy (&to, &from, sizeof (To));
    return to;
}
