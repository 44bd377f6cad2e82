#pragma once
#include "connection/national_system.h"

#include <QString>

class QWidget;
class TSUZ_Form;

// The national-system window, made by CreateNationalSystemWindow.
extern TSUZ_Form *SUZ_Form;
// The certificate chosen on the window's page, else the saved one.
QString ChosenThumbprintOf(const TSUZ_Form &form);

// The main window's links as the shell gave them; all empty before it did.
const ShellLinks &MainWindowLinks();
// The main window's group caption (cbGrupp) and trimmed participant INN (INN_CZ);
// empty without the main window.
QString MainGroupCaption();
QString MainInn();
// The main window itself; nullptr without it.
QWidget *MainWindowWidget();
