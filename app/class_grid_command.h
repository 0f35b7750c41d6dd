#pragma once

#include <functional>

class TFGlowna;

// "Świadectwa" → "Oceny całej klasy": the grade grid over the working database. After a save
// the main window's file counts as changed and its forms and preview show the saved values.
// `preprintChecks` runs the checks of the whole class before printing ("Sprawdź przed
// drukiem"); without it that button is disabled.
void vFunShowClassGrid(TFGlowna& window, std::function<void()> preprintChecks);
