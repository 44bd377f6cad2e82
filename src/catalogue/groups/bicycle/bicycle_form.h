#pragma once
#include "catalogue/card_form.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// "Упрощенное описание для остатков": what a simplified leftovers card read from the
// catalogue holds. Such cards are made and changed only on the national system's site.
class TVeloForm : public QDialog
{
    Q_OBJECT
public:
    explicit TVeloForm(QWidget *parent = nullptr);

    QRadioButton *rbVelo = nullptr;    // "(87) Велосипеды и рамы"
    QRadioButton *rbToyVelo = nullptr; // "(95) Игрушечные велосипеды"
    QComboBox *cbVidOst = nullptr;
    QComboBox *edBrandOst = nullptr;
    QLineEdit *edModelOst = nullptr;
};

// The bicycle group's card form ("ВЕЛОСИПЕДЫ И РАМЫ"). The TN VED group decides the panels,
// the codes, the categories and the kinds; a frame has no bicycle parts, only toy bicycles
// come as sets.
class TNC_bicycle_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_bicycle_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's group setup; "Набор" among the card kinds for group 9503 only.
    void ApplyTnvedGroup(int heading) override;
    // The engine's check, then the group's own steps for every kind but a set.
    bool CheckCard() override;

    TVeloForm *VeloForm = nullptr;

protected:
    // A technical card of a leftovers group ("87", "95") opens the leftovers dialog instead of
    // the editor.
    bool FirstCardTaken(const NkCardObject &card) override;
};
