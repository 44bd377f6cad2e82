#include "app/markirovka.h"

void TMarkirovka::CheckCodeChars(QString &rows)
{
    rows.clear();
}

void TMarkirovka::CheckKM(QString &rows)
{
    rows.clear();
}

void TMarkirovka::btnCheckClick()
{
}
