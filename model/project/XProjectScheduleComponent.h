#pragma once

#include "model/core/components/XNamedComponent.h"

/** How a schedule entry repeats; valid types are 0 to 4. */
enum QueltaScheduleRecurringType : int
{
    QueltaScheduleRecurringTypeOneTime = 0,
    QueltaScheduleRecurringTypeDaily = 1,
    QueltaScheduleRecurringTypeWeekly = 2,
    QueltaScheduleRecurringTypeMonthly = 3,
    QueltaScheduleRecurringTypeYearly = 4
};

/**
    One planned recall of a project preset: the preset number, the start (the first recall),
    the end (last day of a recurring entry) and how it repeats. Times are absolute instants in
    milliseconds since 1970 UTC; every conversion to calendar fields uses the computer's local
    time zone.

    Written as "SCHEDULE_OBJECT" in the project file (an entry with preset number 200 without
    its schedule data) and as one "SCHEDULE" line of the scheduler configuration.

    Message thread only.

    @see XProjectScheduleContainer
*/
class XProjectScheduleComponent : public XNamedComponent
{
public:
    XProjectScheduleComponent() = default;
    ~XProjectScheduleComponent() override = default;

    /** Preset 1000, start and end now, one-time; then the named component's initialisation. */
    void XobjectInitialize() override;

    /** The named part, then preset, start, recurrence and end. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    bool XloadXML (juce::XmlElement* element) override;

    /** The named attributes, then PRESET_ID (200 when absent), DATETIME, TYPE and END_DATE (0). */
    bool XloadXMLAttribute (juce::XmlElement* element) override;

    bool XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3) override;

    /** The named attributes, then PRESET_ID, DATETIME, END_DATE and TYPE unless the preset is 200. */
    bool XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2) override;

    //==============================================================================
    /** Changes the recurrence; turning a one-time entry into a recurring one sets the end to
        one day after the start. The change is reported upward. */
    void XsetRecurringType (int newType);

    /** Writes the entry's "SCHEDULE" line (one write; its result is not checked). */
    void XgenerateScheduleConfigFile (juce::OutputStream* stream);

    /** The line XgenerateScheduleConfigFile writes. */
    juce::String XgetScheduleConfigLine() const;

    /** The name of a recurrence type; types outside the table read as one-time. */
    static const juce::String& XgetRecurringName (int type) noexcept;

    //==============================================================================
    juce::uint16 presetNumber = 1000;
    juce::int64 startTime = 0;
    juce::int64 endTime = 0;
    int recurrenceType = QueltaScheduleRecurringTypeOneTime;

    static const juce::String C_recurringName[5];
    static const juce::String C_elementName;
    static const juce::String C_presetIDTag;
    static const juce::String C_dateTimeTag;
    static const juce::String C_endDateTag;
    static const juce::String C_typeTag;

    static constexpr juce::uint16 C_noPreset = 200;
    static constexpr juce::int64 C_millisecondsPerDay = 86400000;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XProjectScheduleComponent)
};
