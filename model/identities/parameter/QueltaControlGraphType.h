#pragma once

/** The filter function of one set of a control graph; 10 stands for all types in change
    notifications. Stored as "GRAPH_TYPE". */
enum QueltaControlGraphType : int
{
    QueltaControlGraphTypePeakingEQ = 0,
    QueltaControlGraphTypeHighShelf = 1,
    QueltaControlGraphTypeLowShelf = 2,
    QueltaControlGraphTypeAllPass1 = 3,
    QueltaControlGraphTypeAllPass2 = 4,
    QueltaControlGraphTypeHighPass = 5,
    QueltaControlGraphTypeLowPass = 6,
    QueltaControlGraphTypeGraphicEQ = 7,
    QueltaControlGraphTypeFIRCrossover = 8,
    QueltaControlGraphTypeCustomFIR = 9,
    QueltaControlGraphTypeAll = 10
};
