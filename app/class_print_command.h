#pragma once

class TFGlowna;

// "Świadectwa" → "Drukuj dla całej klasy": the chosen documents of the chosen pupils of the
// working database, to the printer through the print dialog, into one PDF, or into one PDF per
// pupil, with a progress window that can stop the run, and a summary at the end. Nothing is
// printed when a chosen document cannot be drawn (it could be drawn for nobody): the user is
// told which one instead of getting a class set with a document missing.
void vFunPrintClass(TFGlowna& window);
