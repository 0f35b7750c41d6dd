#pragma once

class TFGlowna;

// "Numeruj świadectwa": asks for the start number, format and overwrite switch (TFNumeracja,
// "FNumeracja"), numbers the pupils of the working database in tree order, saves each changed
// pupil whole, then marks the class changed and reloads the current pupil's forms. A plan that
// would give a number twice is refused with its reason and the dialog opens again.
void vFunNumberCertificates(TFGlowna& window);
