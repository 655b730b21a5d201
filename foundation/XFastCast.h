#pragma once

#include <array>
#include <typeinfo>
#include <type_traits>

/**
    dynamic_cast<Target*> for loops that cast every object of a large model: whether an object's
    class derives from Target is decided once per class (by dynamic_cast) and remembered, and the
    pointer is then converted statically. A dynamic_cast compares class names as strings at each
    step of the hierarchy it walks, which made it most of the time of such a loop.

    The answer is the same as dynamic_cast's for every object (null for null); the classes must
    reach Target without virtual inheritance. Each thread keeps its own small table; a class
    beyond it is answered by dynamic_cast.
*/
template <typename Target, typename Source>
Target* XfastCast (Source* object)
{
    static_assert (std::is_base_of_v<Source, Target>, "a downcast only");

    if (object == nullptr)
        return nullptr;

    struct Entry
    {
        const std::type_info* type = nullptr;
        bool derives = false;
    };

    thread_local std::array<Entry, 16> known {};
    const auto* type = &typeid (*object);

    for (auto& entry : known)
    {
        if (entry.type == type)
            return entry.derives ? static_cast<Target*> (object) : nullptr;

        if (entry.type == nullptr)
        {
            auto* cast = dynamic_cast<Target*> (object);
            entry.type = type;
            entry.derives = cast != nullptr;
            return cast;
        }
    }

    return dynamic_cast<Target*> (object);
}
