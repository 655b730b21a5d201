#include "model/controls/proxy/XControlProcessorLinks.h"
#include "foundation/XLogger.h"

namespace
{
    XControlProcessorLinks* installedLinks = nullptr;
}

XControlProcessorLinks* XControlProcessorLinks::XgetInstance() noexcept        { return installedLinks; }
void XControlProcessorLinks::XsetInstance (XControlProcessorLinks* l) noexcept { installedLinks = l; }

bool XControlProcessorLinks::XisLinkedParameter (int kind, int parameter, int band) noexcept
{
    auto oneOf = [parameter] (std::initializer_list<int> numbers)
    {
        for (auto n : numbers)
            if (n == parameter)
                return true;
        return false;
    };

    switch (kind)
    {
        case 0: case 1: case 2: case 12: return true;                  // gain, mute, polarity, FIR
        case 3:  return oneOf ({ 0, 61 });                             // delay
        case 4: case 5: case 7: case 8: case 14:
                 return oneOf ({ 0, 1, 2, 61 });                       // shelves, pass filters, limiter
        case 6:  return oneOf ({ 61 }) || (oneOf ({ 0, 1, 2, 3 }) && band <= 7);   // parametric EQ
        case 9:  return oneOf ({ 0, 1, 2, 3, 4, 61 });                 // compressor
        case 13: return oneOf ({ 1, 62 })
                        || (((parameter >= 2 && parameter <= 11) || parameter == 15) && band <= 7);   // dynamic EQ
        case 15: return oneOf ({ 0, 1, 2 });                           // all-pass
        default: return false;                                         // meters, mixers, unknown
    }
}
