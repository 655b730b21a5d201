#pragma once

#include "model/core/QueltaPropertyID.h"

/**
    The property-grid rows that every control shares, by their fixed numbers (the grid's own
    tables use the same numbers).
*/
struct XControlPropertyRows
{
    static constexpr QueltaPropertyID C_deviceName = (QueltaPropertyID) 13;       ///< "Device Name"
    static constexpr QueltaPropertyID C_moduleName = (QueltaPropertyID) 14;       ///< "Module Name (ID)"
    static constexpr QueltaPropertyID C_parameterName = (QueltaPropertyID) 15;    ///< "Parameter (ID)"
    static constexpr QueltaPropertyID C_moduleType = (QueltaPropertyID) 16;       ///< "Module Type #"
    static constexpr QueltaPropertyID C_channel = (QueltaPropertyID) 17;          ///< "Channel ID"
    static constexpr QueltaPropertyID C_aux = (QueltaPropertyID) 18;              ///< "Aux ID"
    static constexpr QueltaPropertyID C_controlList = (QueltaPropertyID) 19;      ///< "Control List"
    static constexpr QueltaPropertyID C_uiMax = (QueltaPropertyID) 23;            ///< "UI Max Value"
    static constexpr QueltaPropertyID C_uiMin = (QueltaPropertyID) 24;            ///< "UI Min Value"
    static constexpr QueltaPropertyID C_uiStep = (QueltaPropertyID) 25;           ///< "UI Step Size"
    static constexpr QueltaPropertyID C_showUnit = (QueltaPropertyID) 95;         ///< "Show Value Unit"
    static constexpr QueltaPropertyID C_description3rd = (QueltaPropertyID) 138;  ///< "Description" (3rd party)
    static constexpr QueltaPropertyID C_deviceIP = (QueltaPropertyID) 139;        ///< "Device IP"
    static constexpr QueltaPropertyID C_port = (QueltaPropertyID) 140;            ///< "Port"
    static constexpr QueltaPropertyID C_transport = (QueltaPropertyID) 141;       ///< "Protocol"
    static constexpr QueltaPropertyID C_keepConnected = (QueltaPropertyID) 142;   ///< "Keep connected"
    static constexpr QueltaPropertyID C_periodicRead = (QueltaPropertyID) 143;    ///< "Periodic Read"
    static constexpr QueltaPropertyID C_decimals = (QueltaPropertyID) 144;        ///< "Num of Decimal"
    static constexpr QueltaPropertyID C_displayUnit = (QueltaPropertyID) 145;     ///< "Display Unit"
    static constexpr QueltaPropertyID C_networkDelay = (QueltaPropertyID) 160;    ///< "Network Delay ms"
    static constexpr QueltaPropertyID C_nonControllable = (QueltaPropertyID) 161; ///< "Non-Controllable"
    static constexpr QueltaPropertyID C_description = (QueltaPropertyID) 163;     ///< "Description"
    static constexpr QueltaPropertyID C_luaObjectName = (QueltaPropertyID) 202;   ///< "Lua UI Object Name"
};
