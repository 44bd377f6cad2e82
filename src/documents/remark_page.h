#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPushButton;
class StringGrid;

// The main window's page "Перемаркировка" (tsRemark): the reason, dates, old codes and permit document of the re-marking.
class RemarkPage : public QWidget
{
    Q_OBJECT
public:
    explicit RemarkPage(QWidget *parent = nullptr);

    void cbSertDocClick(); // the permit panel follows the box

    QComboBox *cbReasonRemark = nullptr;
    QDateTimeEdit *DateRemark = nullptr;
    QDateTimeEdit *dtpSgrRemark = nullptr;
    StringGrid *sgOldKod = nullptr;
    QCheckBox *cbSertDoc = nullptr;
    QWidget *pSertDoc = nullptr;
    QPushButton *sbRemarkXML = nullptr;
    QPushButton *cbRemark = nullptr;
};
