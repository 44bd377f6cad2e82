#pragma once
#include <QWidget>

class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The main window's page "Возврат в оборот" (tsReturn): the return document and the buttons that make and send the file.
class ReturnPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReturnPage(QWidget *parent = nullptr);

    QLineEdit *edDokNumberReturn = nullptr;
    QLineEdit *edNameDokRet = nullptr;
    QDateTimeEdit *DateReturn = nullptr;
    QPushButton *sbReturnXML = nullptr;
    QPushButton *sbReturn = nullptr;
};
