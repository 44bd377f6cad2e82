#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

// The administrator password's stored form: PBKDF2-HMAC-SHA256 with a random
// 16-byte salt, "pbkdf2$<iterations>$<salt hex>$<hash hex>", 600 000
// iterations for new hashes. The password itself is never kept.
QString HashAdminPassword(const QString &password);
// The typed password hashed with the stored salt and iterations, compared in
// constant time. False for a stored form that can't be read.
bool AdminPasswordMatches(const QString &typed, const QString &stored);

// "Ввод пароля администратора": sets the administrator password the first
// time, afterwards asks for it before the print-journal file may be changed.
// One instance created at start, shown modally.
class TAdminForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAdminForm(QWidget *parent = nullptr);

    void FormActivate();
    void BitBtn1Click();
    void Button1Click();
    void SpeedButton1Click();

    QWidget *Panel1 = nullptr;
    QLineEdit *edParol = nullptr;
    QWidget *Panel3 = nullptr;
    QLineEdit *edParolDuble = nullptr;
    QWidget *Panel4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetHeight(int height);
    int m_clicks = 0;
};

// The single instance, made with the other windows at start.
extern TAdminForm *AdminForm;
