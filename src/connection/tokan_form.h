#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The manual signing dialog for a machine without the certificate: the
// challenge data is copied out, signed elsewhere on the CAdES vendor's
// demonstration page and the signature pasted back. Its result is SignResult.
class TTokanCRPTForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTokanCRPTForm(QWidget *parent = nullptr);

    // The CAdES vendor's site shown by the link, and its CAdES-BES demonstration page.
    static QString VendorSite();
    static QString DemoPage();

    void btnCopyClick();
    void btnGoClick();
    void btnPasteClick();
    void btnSaveClick();

    QLineEdit *edStr = nullptr;
    QLineEdit *edUIID = nullptr;
    QLabel *lbSite = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnGo = nullptr;
    QPushButton *btnPaste = nullptr;
    QPushButton *btnSave = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The one instance, made at start (src/app/program_body.cpp).
extern TTokanCRPTForm *TokanCRPTForm;
