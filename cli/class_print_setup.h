#pragma once

#include <QString>

#include "classwork/class_print.h"

class ClassInput;

// What a print from the command line takes besides the pupils and documents, from the program
// data directory as the windowed start leaves it: the switches, the first margin preset (the one
// the print dialog selects when it opens), the calibration and the pictures of the marks. Both
// sides of a certificate go in one job, page 2 upright: a PDF holds the sheet's sides in reading
// order. "" on success, else the Polish message to print.
QString strFunCommandLinePrintSetup(ClassPrintSetup& setup);

// A pupil as the run reaches them, from the class file's one read-only connection.
ClassPupilLoader classInputLoader(ClassInput& input);
