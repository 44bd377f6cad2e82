#pragma once
#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Texts of the participant's account, kept apart from the windows.

// A member of a JSON reply object as text: strings as they are, other values as
// JSON text; empty when the reply is no object or the member is missing.
QString AccountReplyValue(const QString &reply, const char *key);
// The balance in roubles from the reply's kopecks text (trimmed); 0 when empty
// or not a number.
double BalanceRoubles(const QString &kopecks);
// Two decimals with the program's decimal comma: 1.5 -> "1,50".
QString MoneyText(double value);
// A typed amount: digits with one decimal comma or point. False when no number.
bool ReadMoney(const QString &text, double &value);
// The amount as the invoice request sends it: its first comma becomes a point.
QString InvoiceAmount(const QString &typed);
// {"contractId", "sendto", "amount"}, every value a JSON string (escaped).
QByteArray InvoiceBody(const QString &contractId, const QString &email, const QString &amount);

// "Пополнение лицевого счета": asks the national system for an invoice that tops
// up the account of the current product group. One instance, shown modally.
class TfrmSchet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSchet(QWidget *parent = nullptr);

    void FormActivate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Decimal separators become one comma; digits and backspace pass; every
    // other character is dropped (set to a null character).
    void edSummKeyPress(QChar &key);
    void edSummExit();

    QLabel *pGrupp = nullptr;
    QLineEdit *edLS = nullptr;
    QLineEdit *edEMail = nullptr;
    QLineEdit *edSumm = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The one instance, made at start (src/app/program_body.cpp).
extern TfrmSchet *frmSchet;
