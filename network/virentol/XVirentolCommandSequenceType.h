#pragma once

/** Direction of a Virentol chunked transfer: read segments from the device, or load them to it. */
enum XVirentolCommandSequenceType : int
{
    XVirentolCommandSequenceRead = 0,
    XVirentolCommandSequenceLoad = 1
};

/** What a chunked transfer carries; the first six index the service's bulk-load receive buffers. */
enum XVirentolDataLoadType : int
{
    XVirentolDataLoadNetlist = 0,
    XVirentolDataLoadSchematic = 1,
    XVirentolDataLoadFirmware = 2,
    XVirentolDataLoadPreset = 3,
    XVirentolDataLoadFile = 4,
    XVirentolDataLoadPanelMini = 5,
    XVirentolDataLoad3rdPartyConfig = 6
};
