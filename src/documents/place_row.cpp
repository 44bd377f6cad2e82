/*
 * Puts a FIAS field, a labelled КПП field and two buttons on one line. The caller supplies both
 * combos, while the panel and the buttons are created here and handed back through the reference
 * parameters.
 */
#include "documents/place_row.h"

#include "widgets/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace ui;

QWidget *PlaceRow(QWidget *parent, QComboBox *fias, QComboBox *kppBox, QWidget *&kppPanel, const char *kppPanelName,
                  QPushButton *&pick, const char *pickName, QPushButton *&add, const char *addName)
{
    auto *place = new QWidget(parent);
    auto *line = Line(place);
    // Label and field share a panel, so hiding it removes both at once.
    kppPanel = Panel(kppPanelName, place);
    auto *kpp = Line(kppPanel);
    kpp->addWidget(new QLabel(QStringLiteral("КПП:"), kppPanel));
    kpp->addWidget(kppBox);
    pick = Button(pickName, QStringLiteral("..."), place);
    add = Button(addName, QStringLiteral("+"), place);
    line->addWidget(fias);
    line->addWidget(kppPanel);
    line->addWidget(pick);
    line->addWidget(add);
    // The stretch takes the spare width and keeps the fields at the left.
    line->addStretch(1);
    return place;
}
