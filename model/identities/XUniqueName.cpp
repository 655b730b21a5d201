#include "model/identities/XUniqueName.h"
#include "foundation/XLogger.h"

void XUniqueName::XaddName (const juce::String& name)
{
    if (! names.insert (xkey (name)).second)
        XLogger::Xlog (XLogLevelError, "XUniqueName::XaddName: Duplicate name already exists Name=\"" + name + "\"");
}

bool XUniqueName::XisNameUsed (const juce::String& name) const
{
    return names.find (xkey (name)) != names.end();
}

void XUniqueName::XreleaseName (const juce::String& name)
{
    names.erase (xkey (name));
}

juce::String XUniqueName::XgenerateName (const juce::String& name) const
{
    if (! XisNameUsed (name))
        return name;

    const auto appended = name + "-1";
    const int length = name.length();

    int digitsStart = length;

    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9')
        --digitsStart;

    const int numDigits = length - digitsStart;

    // More digits than a 64-bit number holds cannot be counted up; start a new suffix instead.
    if (numDigits > 18)
        return appended;

    // A "-" before the digits makes the number negative, but it stays with the base and the
    // result counts the magnitude up ("Gain-1" gives "Gain-2"), so only the digits matter.
    const juce::int64 n = numDigits > 0 ? name.substring (digitsStart).getLargeIntValue() : 0;

    if (n == 0 && (length == 0 || name[length - 1] != '0'))
        return appended;

    // The digits taken off are those of the number's own text, so "007" gives up "7" only.
    const int k = juce::String (n).length();
    const auto base = name.dropLastCharacters (k);

    if (base.isEmpty())
        return appended;

    const auto last = base[base.length() - 1];

    if (last != '_' && last != '-' && last != ' ')
        return appended;

    return base + juce::String (n + 1);
}
