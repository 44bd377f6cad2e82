#pragma once
#include <functional>

class QComboBox;

// Runs `opened` each time the combo box's list drops down, before the user picks from it.
// The watch lives as long as the combo box.
void OnDropDown(QComboBox *combo, std::function<void()> opened);
