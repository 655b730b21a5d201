#include "model/project/XProjectScheduleComponent.h"
#include "foundation/XLogger.h"
#include "model/project/XProjectPreset.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <ctime>

const juce::String XProjectScheduleComponent::C_recurringName[5] { "OneTime", "Daily", "Weekly", "Monthly", "Yearly" };
const juce::String XProjectScheduleComponent::C_elementName { "SCHEDULE_OBJECT" };
const juce::String XProjectScheduleComponent::C_presetIDTag { " PRESET_ID=\"" };
const juce::String XProjectScheduleComponent::C_dateTimeTag { " DATETIME=\"" };
const juce::String XProjectScheduleComponent::C_endDateTag { " END_DATE=\"" };
const juce::String XProjectScheduleComponent::C_typeTag { " TYPE=\"" };

namespace
{
    /** Calendar fields of an instant in the computer's local time zone. */
    struct XLocalFields
    {
        int year = 1900, month = 1, day = 0, hour = 0, minute = 0, dayOfWeek = 0;
    };

    XLocalFields xlocalFields (juce::int64 milliseconds)
    {
        XLocalFields fields;
        const auto seconds = (std::time_t) (milliseconds / 1000);   // truncation toward zero
        std::tm local {};

        if (localtime_r (&seconds, &local) == nullptr)
            return fields;

        fields.year = local.tm_year + 1900;
        fields.month = local.tm_mon + 1;
        fields.day = local.tm_mday;
        fields.hour = local.tm_hour;
        fields.minute = local.tm_min;
        fields.dayOfWeek = local.tm_wday;
        return fields;
    }

    juce::String xdateText (const XLocalFields& f)
    {
        return juce::String::formatted ("%04d-%02d-%02d", f.year, f.month, f.day);
    }

    juce::String xattribute (const char* name, const juce::String& value)
    {
        return juce::String (" ") + name + "=\"" + value + "\"";
    }
}

void XProjectScheduleComponent::XobjectInitialize()
{
    presetNumber = 1000;
    startTime = juce::Time::currentTimeMillis();
    recurrenceType = QueltaScheduleRecurringTypeOneTime;
    endTime = juce::Time::currentTimeMillis();
    XNamedComponent::XobjectInitialize();
}

void XProjectScheduleComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XNamedComponent::XobjectClone (target, flag);

    auto* entry = dynamic_cast<XProjectScheduleComponent*> (target);

    if (entry == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XProjectScheduleComponent::XobjectClone: Invalid object type!");
        return;
    }

    entry->presetNumber = presetNumber;
    entry->startTime = startTime;
    entry->recurrenceType = recurrenceType;
    entry->endTime = endTime;
}

//==============================================================================
// XML

bool XProjectScheduleComponent::XloadXML (juce::XmlElement* element)
{
    return XNamedComponent::XloadXML (element);
}

bool XProjectScheduleComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XNamedComponent::XloadXMLAttribute (element))
        return false;

    // A number that is no preset becomes "no preset" (1000), which keeps the entry's dates in
    // the file and never reaches the scheduler as a preset of its own.
    presetNumber = XProjectPreset::XreadPresetNumber (*element, "PRESET_ID", C_noPreset, XProjectPreset::C_notNumbered,
                                                      "XProjectScheduleComponent::XloadXMLAttribute");
    startTime = XUtility::XparseInt64 (element->getStringAttribute ("DATETIME"));
    recurrenceType = XUtility::XparseInt (element->getStringAttribute ("TYPE"));

    if (recurrenceType < QueltaScheduleRecurringTypeOneTime || recurrenceType > QueltaScheduleRecurringTypeYearly)
    {
        XLogger::Xlog (XLogLevelWarning, "XProjectScheduleComponent::XloadXMLAttribute: TYPE " + juce::String (recurrenceType)
                                             + " is no recurrence, read as 0 (OneTime)");
        recurrenceType = QueltaScheduleRecurringTypeOneTime;
    }
    endTime = XUtility::XparseInt64 (element->getStringAttribute ("END_DATE"));
    return true;
}

bool XProjectScheduleComponent::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return XXMLUtility::XappendText (stream, "\n<" + C_elementName)
        && XNamedComponent::XupdateXML (stream, flag1, flag2, flag3)
        && XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}

bool XProjectScheduleComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XNamedComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    if (presetNumber == C_noPreset)
        return true;

    return xwriteAttribute (stream, C_presetIDTag, juce::String ((int) presetNumber))
        && xwriteAttribute (stream, C_dateTimeTag, juce::String (startTime))
        && xwriteAttribute (stream, C_endDateTag, juce::String (endTime))
        && xwriteAttribute (stream, C_typeTag, juce::String (recurrenceType));
}

//==============================================================================
// Recurrence and the scheduler line

void XProjectScheduleComponent::XsetRecurringType (int newType)
{
    if (newType != QueltaScheduleRecurringTypeOneTime && recurrenceType == QueltaScheduleRecurringTypeOneTime)
        endTime = startTime + C_millisecondsPerDay;

    recurrenceType = newType;
    XpropagateParentModifiedState (true);
}

const juce::String& XProjectScheduleComponent::XgetRecurringName (int type) noexcept
{
    return juce::isPositiveAndBelow (type, (int) std::size (C_recurringName)) ? C_recurringName[type] : C_recurringName[0];
}

juce::String XProjectScheduleComponent::XgetScheduleConfigLine() const
{
    // A type from a file outside the table is written as a one-time recall (its start date
    // twice), never as a name read from outside the table.
    const bool known = juce::isPositiveAndBelow (recurrenceType, (int) std::size (C_recurringName));
    const bool recurring = known && recurrenceType != QueltaScheduleRecurringTypeOneTime;

    const auto start = xlocalFields (startTime);
    const auto end = xlocalFields (recurring ? endTime : startTime);

    juce::String line ("<SCHEDULE");
    line << xattribute ("TYPE", XgetRecurringName (recurrenceType))
         << xattribute ("PRESET", juce::String ((int) presetNumber))
         << xattribute ("START_DATE", xdateText (start))
         << xattribute ("END_DATE", xdateText (end))
         << xattribute ("TIME", juce::String::formatted ("%02d:%02d", start.hour, start.minute))
         << xattribute ("MONTH", juce::String (start.month))
         << xattribute ("DAY", juce::String (start.day))
         << xattribute ("DAY_OF_WEEK", juce::String (start.dayOfWeek))
         << "></SCHEDULE>\n";
    return line;
}

void XProjectScheduleComponent::XgenerateScheduleConfigFile (juce::OutputStream* stream)
{
    XXMLUtility::XappendText (stream, XgetScheduleConfigLine());
}
