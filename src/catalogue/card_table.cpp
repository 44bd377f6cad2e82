// The card table of a card form: modes, titles, fitting, sorting, search, filter,
// deletion, colours and its pop-up menu.
#include "catalogue/card_form.h"

void CardForm::ConnectTable() { }

void CardForm::ClearSgNk() { }
void CardForm::AutoSizeCardTable(int) { }
void CardForm::TitleSgNK() { }
void CardForm::TitleSgNKByRow() { }
void CardForm::sgNKMouseUp(int, int) { }
void CardForm::sgNKClick() { }
void CardForm::sgNKDblClick()
{
    // LATER(GetOneTovarGS1)
}
void CardForm::N1Click()
{
    sgNKDblClick();
}
void CardForm::sbDelOneClick() { }
void CardForm::nDelKartClick() { }
void CardForm::cbClearNKClick() { }
void CardForm::sbSearchClick() { }
void CardForm::cbStatOtborSelect() { }
