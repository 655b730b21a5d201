#include "foundation/widgets/property/XDateSelectorBox.h"

XDateSelectorBox::XDateSelectorBox() = default;
XDateSelectorBox::~XDateSelectorBox() = default;
