#pragma once

class QWidget;

// The real dialogs: Qt message boxes, file dialogs and input dialogs.

// Makes them the default dialogs of the program (platform/dialogs.h).
void UseQtDialogs();
// The window they are centred on: the main window while it lives, none before.
void SetDialogOwner(QWidget *owner);
QWidget *DialogOwner();
