#include "foundation/widgets/property/XInt64InputTextBox.h"

XInt64InputTextBox::XInt64InputTextBox() = default;
XInt64InputTextBox::~XInt64InputTextBox() = default;
