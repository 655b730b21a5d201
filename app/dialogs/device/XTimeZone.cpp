#include "app/dialogs/device/XTimeZone.h"

const juce::String XTimeZone::C_timeZoneList[XTimeZone::C_numTimeZones][3] =
{
    { "Custom TimeZone", "none", "" },
    { "(UTC-12:00) International Date Line West", "none", "IDWL+12:00:00" },
    { "(UTC-11:00) Midway Atoll", "none", "SST+11:00:00" },
    { "(UTC-10:00) Hawaii", "none", "HAST+10:00:00" },
    { "(UTC-09:00) Alaska", "true", "AKST+09:00:00AKDT+08:00:00" },
    { "(UTC-08:00) Baja California", "true", "PST+08:00:00PDT+07:00:00" },
    { "(UTC-08:00) Pacific Time (US,Canada)", "true", "PST+08:00:00PDT+07:00:00" },
    { "(UTC-07:00) Arizona", "none", "MST+07:00:00" },
    { "(UTC-07:00) Chihuahua, La Paz, Mazatlan", "true", "MST+07:00:00MDT+06:00:00" },
    { "(UTC-07:00) Mountain Time (US, Canada)", "true", "MST+07:00:00MDT+06:00:00" },
    { "(UTC-06:00) Central America", "none", "CST+06:00:00" },
    { "(UTC-06:00) Central Time (US, Canada)", "true", "CST+06:00:00CDT+05:00:00" },
    { "(UTC-06:00) Guadalajara, Mexico City, Monterrey", "true", "CST+06:00:00CDT+05:00:00" },
    { "(UTC-06:00) Saskatchewan", "none", ">CST+06:00:00" },
    { "(UTC-05:00) Bogota, Lima, Quito", "none", "COT+05:00:00" },
    { "(UTC-05:00) Eastern Time (US, Canada)", "true", "EST+05:00:00EDT+04:00:00,M3.2.0,M11.1.0" },
    { "(UTC-05:00) Indiana (East)", "true", "EST+05:00:00EDT+04:00:00" },
    { "(UTC-04:30) Caracas", "none", "VET+04:30:00" },
    { "(UTC-04:00) Asuncion", "true", "PYT+04:00:00PYST+03:00:00" },
    { "(UTC-04:00) Atlantic Time (Canada)", "true", "AST+04:00:00ADT+03:00:00" },
    { "(UTC-04:00) Cuiaba", "true", "AMT+04:00:00AMST+03:00:00" },
    { "(UTC-04:00) Georgetown, La Paz, Manaus, San Juan", "none", "GYT+04:00:00" },
    { "(UTC-04:00) Santiago", "true", "CLT+04:00:00CLST+03:00:00" },
    { "(UTC-03:30) Newfoundland", "true", "NST+03:30:00NDT+02:30:00" },
    { "(UTC-03:00) Brasilia", "true", "BRT+03:00:00BRST+02:00:00" },
    { "(UTC-03:00) Buenos Aires", "none", "ART+03:00:00" },
    { "(UTC-03:00) Cayenne, Fortaleza", "none", "GFT+03:00:00" },
    { "(UTC-03:00) Greenland", "true", "WGT+03:00:00WGST+02:00:00" },
    { "(UTC-03:00) Montevideo", "true", "UYT+03:00:00UYST+02:00:00" },
    { "(UTC-03:00) Salvador", "true", "BRT+03:00:00" },
    { "(UTC-02:00) Fernando de Noronha, South Georgia", "none", "FNT+02:00:00" },
    { "(UTC-01:00) Azores", "true", "AZOT+01:00:00AZOST+00:00:00" },
    { "(UTC-01:00) Cape Verde Is.", "none", "CVT+01:00:00" },
    { "(UTC) Casablanca", "none", "WET+00:00:00WEST-01:00:00" },
    { "(UTC) Dublin, Edinburgh, Lisbon, London", "true", "GMT+00:00:00BST-01:00:00" },
    { "(UTC) Monrovia, Reykjavik", "none", "GMT+00:00:00" },
    { "(UTC+01:00) Amsterdam, Berlin, Bern, Rme, Stockholm, Vienna", "true", "CET-01:00:00CEST-02:00:00" },
    { "(UTC+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague", "true", "CET-01:00:00CEST-02:00:00" },
    { "(UTC+01:00) Brussels, Copenhagen, Madrid, Paris", "true", "CET-01:00:00CEST-02:00:00" },
    { "(UTC+01:00) Sarajevo, Skopje, Warsaw, Zagreb", "true", "CET-01:00:00CEST-02:00:00" },
    { "(UTC+01:00) West Central Africa", "none", "WAT-01:00:00" },
    { "(UTC+01:00) Windhoek", "true", "WAT-01:00:00WAST-02:00:00" },
    { "(UTC+02:00) Amman", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+02:00) Athens, Bucharest", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+02:00) Beirut", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+02:00) Cairo", "none", "EET-02:00:00" },
    { "(UTC+02:00) Damascus", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+02:00) Harare, Pretoria", "none", "SAST-02:00:00" },
    { "(UTC+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+02:00) Istanbul", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+02:00) Jerusalem", "true", "IST-02:00:00IDT-03:00:00" },
    { "(UTC+02:00) Nicosia", "true", "EET-02:00:00EEST-03:00:00" },
    { "(UTC+03:00) Baghdad", "none", "AST-03:00:00" },
    { "(UTC+03:00) Kaliningrad, Minsk", "none", "FET-03:00:00" },
    { "(UTC+03:00) Kuwait, Riyadh", "none", "AST-03:00:00" },
    { "(UTC+03:00) Nairobi", "none", "EAT-03:00:00" },
    { "(UTC+03:30) Tehran", "true", "IRST-03:30:00IRDT-04:30:00" },
    { "(UTC+04:00) Abu Dhabi, Muscat", "none", "GST-04:00:00" },
    { "(UTC+04:00) Baku", "true", "AZT-04:00:00AZST-05:00:00" },
    { "(UTC+04:00) Moscow, St. Petersburg, Volgograd", "none", "MSK-04:00:00" },
    { "(UTC+04:00) Port Louis", "none", "MUT-04:00:00" },
    { "(UTC+04:00) Tbilisi", "none", "GET-04:00:00" },
    { "(UTC+04:00) Yerevan", "true", "AMT-04:00:00AMST-05:00:00" },
    { "(UTC+04:30) Kabul", "none", "AFT-04:30:00" },
    { "(UTC+05:00) Islamabad, Karachi", "none", "PKT-05:00:00" },
    { "(UTC+05:00) Tashkent", "none", "UZT-05:00:00" },
    { "(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", "none", "IST-05:30:00" },
    { "(UTC+05:30) Sri Jayawardenepura", "none", "IST-05:30:00" },
    { "(UTC+05:45) Kathmandu", "none", "NPT-05:45:00" },
    { "(UTC+06:00) Astana", "none", "ALMT-06:00:00" },
    { "(UTC+06:00) Dhaka", "none", "BST-06:00:00" },
    { "(UTC+06:00) Ekaterinburg", "none", "YEKT-06:00:00" },
    { "(UTC+06:30) Yangon (Rangoon)", "none", "MMT-06:30:00" },
    { "(UTC+07:00) Bangkok, Hanoi, Jakarta", "none", "ICT-07:00:00" },
    { "(UTC+07:00) Novosibirsk", "none", "NOVT-07:00:00" },
    { "(UTC+08:00) Beijing, Chongqing, Urumqi", "none", "CST-08:00:00" },
    { "(UTC+08:00) Hong Kong SAR", "none", "HKT-08:00:00" },
    { "(UTC+08:00) Krasnoyarsk", "none", "KRAT-08:00:00" },
    { "(UTC+08:00) Kuala Lumpur, Singapore", "none", "SGT-08:00:00" },
    { "(UTC+08:00) Perth", "none", "AWST-08:00:00" },
    { "(UTC+08:00) Taipei", "none", "CST-08:00:00" },
    { "(UTC+08:00) Ulaanbaatar", "none", "ULAT-08:00:00" },
    { "(UTC+09:00) Irkutsk", "none", "IRKT-09:00:00" },
    { "(UTC+09:00) Osaka, Sapporo, Tokyo", "none", "JST-09:00:00" },
    { "(UTC+09:00) Seoul", "none", "KST-09:00:00" },
    { "(UTC+09:30) Adelaide", "true", "ACST-09:30:00ACDT-10:30:00" },
    { "(UTC+09:30) Darwin", "none", "ACST-09:30:00" },
    { "(UTC+10:00) Brisbane", "none", "AEST-10:00:00" },
    { "(UTC+10:00) Canberra, Melbourne, Sydney", "true", "AEST-10AEDT-11,M10.1.0,M4.1.0/3" },
    { "(UTC+10:00) Guam, Port Moresby", "none", "ChST-10:00:00" },
    { "(UTC+10:00) Hobart", "true", "AEST-10:00:00AEDT-11:00:00" },
    { "(UTC+10:00) Yakutsk", "none", "YAKT-10:00:00" },
    { "(UTC+11:00) Solomon Is., New Caledonia", "none", "SBT-11:00:00" },
    { "(UTC+11:00) Vladivostok", "none", "VLAT-11:00:00" },
    { "(UTC+12:00) Auckland, Wellington", "true", "NZST-12:00NZDT-13:00:00" },
    { "(UTC+12:00) Fiji", "custom", "FJT-12:00:00FJST-13:00:00" },
    { "(UTC+12:00) Magadan", "none", "MAGT-12:00:00" },
    { "(UTC+13:00) Nuku'alofa", "none", "TOT-13:00:00" },
    { "(UTC+13:00) Samoa", "true", "WST-13:00:00WST-14:00:00" },
    { "(UTC+14:00) Kiritimati", "none", "LINT-14:00:00" },
};

int XTimeZone::XfindRowOfRule (const juce::String& rule)
{
    if (rule.isEmpty())
        return 0;

    // Byte for byte: a rule that differs only in letter case is no match.
    for (int row = 1; row < C_numTimeZones; ++row)
        if (C_timeZoneList[row][C_ruleColumn].getCharPointer().compare (rule.getCharPointer()) == 0)
            return row;

    return 0;
}

bool XTimeZone::XobservesDaylightSaving (int row)
{
    return row >= 0 && row < C_numTimeZones && C_timeZoneList[row][C_daylightSavingColumn] == "true";
}

juce::String XTimeZone::XgetRule (int row)
{
    if (row < 0 || row >= C_numTimeZones)
        return {};

    return C_timeZoneList[row][C_ruleColumn];
}
