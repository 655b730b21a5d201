#include "model/identities/XUnique32BitID.h"

XUnique32BitID::XUnique32BitID() = default;

XUnique32BitID::~XUnique32BitID()
{
    owners.clear();
    released.clear();
    counter = 1;
}

juce::uint32 XUnique32BitID::XnextID (void* owner)
{
    // Given-back IDs first, in the set's iteration order; an entry 0 is never handed out.
    for (juce::HashMap<juce::uint32, juce::uint32>::Iterator i (released); i.next();)
    {
        const auto id = i.getValue();

        if (id == 0)
            continue;

        released.remove (i.getKey());
        owners.set (id, owner);

        if (id > counter)
            counter = id;

        return id;
    }

    auto id = counter;

    if (id == C_lastID)
        return 0;

    while (owners.contains (id))
    {
        ++id;

        if (id == C_lastID)
            return 0;
    }

    owners.set (id, owner);
    counter = id;
    return id;
}

void XUnique32BitID::XreleaseID (juce::uint32 id)
{
    owners.remove (id);

    if (! released.contains (id))
        released.set (id, id);
}

void* XUnique32BitID::XgetOwner (juce::uint32 id) const
{
    return owners[id];
}
