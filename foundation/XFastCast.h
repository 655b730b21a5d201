#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>
#include <type_traits>

/**
    dynamic_cast<Target*> for code that casts every object of a large model or every view of an
    editor: whether an object's class reaches Target is decided once per class (by dynamic_cast)
    and remembered with the pointer adjustment it took, which is then applied directly. A
    dynamic_cast compares class names as strings at each step of the hierarchy it walks, which
    made it a large part of such loops and of building an editor's views.

    Target may derive from Source (a downcast) or sit beside it in the object's class (a cross
    cast, such as an interface the class also implements). The answer is the same as
    dynamic_cast's for every object (null for null); the classes must reach Target and Source
    without virtual inheritance, so that one class always places them at the same distance.
    Each thread keeps its own small table per pair of types; a class beyond it is answered by
    dynamic_cast.
*/
template <typename Target, typename Source>
Target* XfastCast (Source* object)
{
    static_assert (std::is_polymorphic_v<Source>, "the object's class is found through its virtual table");

    if (object == nullptr)
        return nullptr;

    struct Entry
    {
        const std::type_info* type = nullptr;
        bool reaches = false;
        std::ptrdiff_t offset = 0;
    };

    using Byte = std::conditional_t<std::is_const_v<Source>, const char, char>;

    thread_local std::array<Entry, 16> known {};
    const auto* type = &typeid (*object);

    for (auto& entry : known)
    {
        if (entry.type == type)
        {
            if (! entry.reaches)
                return nullptr;

            if constexpr (std::is_base_of_v<Source, Target>)
                return static_cast<Target*> (object);
            else
                return reinterpret_cast<Target*> (reinterpret_cast<Byte*> (object) + entry.offset);
        }

        if (entry.type == nullptr)
        {
            auto* cast = dynamic_cast<Target*> (object);
            entry.type = type;
            entry.reaches = cast != nullptr;

            if (cast != nullptr)
                entry.offset = reinterpret_cast<const char*> (cast) - reinterpret_cast<const char*> (object);

            return cast;
        }
    }

    return dynamic_cast<Target*> (object);
}
