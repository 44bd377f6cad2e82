#include "app/markirovka.h"

TMarkirovka::TMarkirovka(QWidget *parent)
    : QMainWindow(parent)
{
}

TMarkirovka::~TMarkirovka() = default;

void TMarkirovka::ShowAsMainForm()
{
    show();
}
