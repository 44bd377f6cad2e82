#pragma once

class QComboBox;
class QPushButton;
class QWidget;

// The place of activity on one line: the FIAS id, the company's KPP and the buttons that
// pick and add a place. The withdrawal and utilisation pages each have one, named apart.
QWidget *PlaceRow(QWidget *parent, QComboBox *fias, QComboBox *kppBox, QWidget *&kppPanel, const char *kppPanelName,
                  QPushButton *&pick, const char *pickName, QPushButton *&add, const char *addName);
