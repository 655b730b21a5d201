#include "gui/dialogs/XZuvovaz3rdPartyScreen.h"

#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

XZuvovaz3rdPartyScreen::XZuvovaz3rdPartyScreen() = default;
XZuvovaz3rdPartyScreen::~XZuvovaz3rdPartyScreen() = default;

XDSP3rdPartyParameterID& XZuvovaz3rdPartyScreen::XgetWorkingCopy()
{
    if (workingCopy == nullptr)
        workingCopy = std::make_unique<XDSP3rdPartyParameterID>();

    return *workingCopy;
}
