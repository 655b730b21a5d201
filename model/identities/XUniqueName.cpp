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
    if (names.erase (xkey (name)) > 0)
        chainEnds.clear();
}

juce::String XUniqueName::XobtainFreeName (const juce::String& name, int maxSteps)
{
    if (! XisNameUsed (name))
        return name;

    const auto known = chainEnds.find (name);
    auto candidate = known != chainEnds.end() ? known->second : name;

    for (int step = 0; XisNameUsed (candidate) && step < maxSteps; ++step)
        candidate = XgenerateName (candidate);

    chainEnds[name] = candidate;
    return candidate;
}

juce::String XUniqueName::xincrementDecimal (const juce::String& digits)
{
    auto text = digits;
    int i = text.length();

    // Carry from the last digit: 199 gives 200, 99 gives 100.
    while (--i >= 0)
    {
        if (text[i] != '9')
            return text.substring (0, i) + juce::String::charToString ((juce::juce_wchar) (text[i] + 1))
                 + text.substring (i + 1);

        text = text.substring (0, i) + "0" + text.substring (i + 1);
    }

    return "1" + text;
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

    // The number is counted up as text, so a digit run of any length works without overflow.
    // Leading zeros are not part of the number: "007" gives up "7" only.
    const auto digits = name.substring (digitsStart);
    const auto number = digits.trimCharactersAtStart ("0");

    if (number.isEmpty() && (length == 0 || name[length - 1] != '0'))
        return appended;

    // A "-" before the digits makes the number negative, but it stays with the base and the
    // result counts the magnitude up ("Gain-1" gives "Gain-2"), so only the digits matter.
    const int k = number.isEmpty() ? 1 : number.length();
    const auto base = name.dropLastCharacters (k);

    if (base.isEmpty())
        return appended;

    const auto last = base[base.length() - 1];

    if (last != '_' && last != '-' && last != ' ')
        return appended;

    return base + xincrementDecimal (number.isEmpty() ? juce::String ("0") : number);
}
