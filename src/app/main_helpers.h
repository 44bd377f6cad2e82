#pragma once
#include "platform/dialogs.h"

#include <QString>

// The participant INN of the main window, trimmed; empty before it exists.
QString ParticipantInn();

// Checks the participant INN of the main window before a document is made;
// reports a wrong one itself.
bool CheckParticipantINN();
