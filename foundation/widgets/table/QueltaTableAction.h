#pragma once

/** The action of a button cell of a table. */
enum QueltaTableAction : int
{
    QueltaTableActionDeleteRow = 0   ///< delete the cell's row
};
