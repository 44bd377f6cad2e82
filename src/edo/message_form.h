#pragma once
#include <QDialog>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;

// "Уведомление": the groups of codes an OZON УПД must not keep, as the outgoing window's
// code check found them. Two groups go whatever the user does; the other two go while
// their box stays ticked. OK applies, Cancel (or closing) drops the УПД.
class TMessageForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMessageForm(QWidget *parent = nullptr);

    void cbOZClick();
    void cbErrorClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QWidget *pOz = nullptr;
    QCheckBox *cbOZ = nullptr;
    QWidget *pVlad = nullptr;
    QCheckBox *cbVlad = nullptr;
    QWidget *pVibil = nullptr;
    QCheckBox *cbVibil = nullptr;
    QWidget *pError = nullptr;
    QCheckBox *cbError = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// The one notice, created at start with the other windows (app/program_body.cpp).
extern TMessageForm *MessageForm;
