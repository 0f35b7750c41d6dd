#pragma once

#include "render/page_drawing.h"

// The three print switches as the main window starts with them; an unreadable one is off.
PrintSwitches switchesFromSettings();
