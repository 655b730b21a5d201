#pragma once

/**
    The identifiers of the properties that objects exchange with the property grid through
    XPropertyDataList. Values are fixed numbers shared with the grid's tables.
*/
enum QueltaPropertyID : int
{
    QueltaPropertyIDComponentID = 0,   ///< "ID"
};
