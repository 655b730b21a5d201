#include "foundation/widgets/property/XTimeSelectorBox.h"

XTimeSelectorBox::XTimeSelectorBox() = default;
XTimeSelectorBox::~XTimeSelectorBox() = default;
