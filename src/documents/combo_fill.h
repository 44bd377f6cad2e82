#pragma once
#include <QStringList>

class QComboBox;

// The box holds exactly `items`, item `selected` chosen (none when the list is empty).
void FillCombo(QComboBox *box, const QStringList &items, int selected);
