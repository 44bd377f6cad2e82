#pragma once
#include <QDialog>

class CodeTable;
class QChar;
class QLabel;
class QLineEdit;
class QPushButton;

// "Дробление файла csv": cuts a large code file into numbered part files of a chosen
// number of codes (codes/code_split.h). One instance created at start, shown modally
// from the main menu and by the check before printing; the callers read SplitPartCount
// afterwards.
class TfrmDrop : public QDialog
{
    Q_OBJECT
public:
    TfrmDrop(CodeTable &codes, QWidget *parent = nullptr);

    void FormActivate();
    void SpeedButton1Click();
    void BitBtn1Click();
    // Lets digits and backspace through; any other character typed becomes 0 (dropped).
    void edKolKeyPress(QChar &key);

    QLabel *lbQuestion = nullptr;
    QLabel *lbWarning = nullptr;
    QLabel *lbAdvice = nullptr;
    QLineEdit *EditCutFile = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QLineEdit *edKol = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CodeTable &m_codes;
};

extern TfrmDrop *frmDrop;
