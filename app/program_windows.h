#pragma once

#include <QString>

#include <memory>

class DocumentWindow;
class TFGlowna;

// Creates the program's windows that start-up needs, in start-up order, and returns the main
// window. The other windows are its children: they live as long as it does, and its commands
// find them with TFGlowna::programWindow<T>().
std::unique_ptr<TFGlowna> createProgramWindows();

// The editing window of the document whose window name is `windowName` ("TFKlasa4a"; its
// object name is "FKlasa4a"): a child of `main`, made at the first request and kept for the
// run. nullptr for a name that no document window bears.
DocumentWindow* documentWindow(TFGlowna& main, const QString& windowName);
