#pragma once

class XBaseObject;

/**
    How an IO point view reports to the blocks that show it; the connectivity block relays each
    call to its own GUI-component listeners. Message thread only.

    @see XGUIIO, XGUIConnectivityComponent
*/
class XGUIIOListener
{
public:
    virtual ~XGUIIOListener() = default;

    virtual void XguiIOStartSelectRequestHandler() = 0;
    virtual void XguiIOEndSelectRequestHandler() = 0;
    virtual void XguiIODeSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOSingleSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOMultipleSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOToggleSelectRequestHandler (XBaseObject* io) = 0;
    virtual void XguiIOClearLinkSelectionHandler (XBaseObject* object) = 0;
    virtual void XguiIODanteConnectionSelectRequestHandler (XBaseObject* object, int first, int second) = 0;
    virtual void XguiIODanteLocateIOObjectRequestHandler (XBaseObject* object, int first, int second, XBaseObject*& found) = 0;
};
