#include "model/ctl/schematic/XCTLLogicIOBufferID.h"
#include "foundation/XLogger.h"

juce::uint16 XCTLLogicIOBufferID::xnoFixedID (const char* operation)
{
    XLogger::Xlog (XLogLevelError, "XCTLLogicIOBufferID::" + juce::String (operation)
                                       + ": control-logic compiles have no fixed buffer IDs");
    return C_noID;
}
