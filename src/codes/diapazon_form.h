#pragma once
#include <QDialog>

#include "widgets/activated_dialog.h"

class CodeTable;
class QLineEdit;
class QPushButton;

// "Удаление диапазона кодов маркировки": asks for the first and last row number of a range
// of the code table. It shows the table's RangeFrom and RangeTo each time it is
// activated and, on OK, writes a valid range back there. One instance created at start,
// shown modally.
class TDiapazon_frm : public ActivatedDialog
{
    Q_OBJECT
public:
    TDiapazon_frm(CodeTable &codes, QWidget *parent = nullptr);

    void FormActivate() override;
    void BitBtn2Click();
    void BitBtn1Click();

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn1 = nullptr;

private:
    CodeTable &m_codes;
    // The last row a range may reach: RangeTo as the dialog found it.
    int m_limit = 1;
};

extern TDiapazon_frm *Diapazon_frm;
