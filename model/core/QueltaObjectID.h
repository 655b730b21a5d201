#pragma once

/**
    The object-type ID space of the factory: every model, proxy, editor and GUI object has one,
    written to XML as "DEF_ID". The IDs fall into bands (DSP modules, system components and
    drawing items, IO points and links, controls, containers, devices, editors, proxies and
    physical devices, GUI objects, IO cards, device models, control-logic blocks, Dante devices).

    The complete table of IDs with their classes lives in XObjectFactoryTable; only the values
    that code names directly are listed here.
*/
enum QueltaObjectID : int
{
    QueltaObjectIDNone = 9999999,   ///< no object: a fresh object's type, "no view", a skipped element
};
