#pragma once

class TFGlowna;
struct PreprintFinding;

// "Sprawdź przed drukiem": runs the checks over the working database and lists the findings in
// TFSprawdzenie ("FSprawdzenie"), or says that nothing was found. Also the grade grid's button.
void vFunShowPreprintChecks(TFGlowna& window);

// Selects the finding's pupil and document in the tree and opens the document's editing window
// (the pupil dialog for pupil data) with the finding's field outlined.
void vFunOpenPreprintFinding(TFGlowna& window, const PreprintFinding& finding);
