#pragma once
#include <QDialog>

#include "labels/core/symbols.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The QR code of the pairing text, drawn black on white filling the box.
class TQrPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TQrPaintBox(QWidget *parent = nullptr);
    void SetSymbol(const labels::Symbol &s);
    const labels::Symbol &Symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    labels::Symbol m_symbol;
};

// "Android сканер штрих-кодов": the pairing window. The phone photographs its QR code,
// learns the computer's address and port and connects; the connection closes the
// window with OK. Created at start and kept; the scanning window shows it modally.
class TAndroidFRM : public QDialog
{
    Q_OBJECT
public:
    explicit TAndroidFRM(QWidget *parent = nullptr);
    ~TAndroidFRM() override;

    void FormShow();
    void Label2Click();
    void cbServerClick();

    TQrPaintBox *pbPreview = nullptr;
    QLineEdit *edQR = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QCheckBox *cbServer = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TAndroidFRM *AndroidFRM;
