#include "app/DevoziApplication.h"

START_JUCE_APPLICATION (DevoziApplication)
