#include "foundation/widgets/property/XInt32InputTextBox.h"

XInt32InputTextBox::XInt32InputTextBox() = default;
XInt32InputTextBox::~XInt32InputTextBox() = default;
