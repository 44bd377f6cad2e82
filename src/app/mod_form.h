#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Добавление МОД (мест осуществления деятельности)": finds the FIAS id of an
// address and adds the place of activity in the national system for the
// current product group. One instance, shown modally by the main window.
class TModFrm : public QDialog
{
    Q_OBJECT
public:
    explicit TModFrm(QWidget *parent = nullptr);

    void FormShow();
    void SpeedButton1Click();
    void sbAddMod12Click();
    void sbAddMod10Click();
    // Digits and backspace pass; every other character is dropped (set to null).
    static void edKPPKeyPress(QChar &key);

    QLineEdit *edAdres = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QGroupBox *gbINN10 = nullptr;
    QLineEdit *edKPP = nullptr;
    QLineEdit *edFias10 = nullptr;
    QPushButton *sbAddMod10 = nullptr;
    QGroupBox *gbInn12 = nullptr;
    QLineEdit *edFias12 = nullptr;
    QPushButton *sbAddMod12 = nullptr;
    QComboBox *cbPg = nullptr;
    QLineEdit *edPriznak = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Posts the place; on success fills the main window and the settings.
    void AddMod(const QString &fiasId, const QString &kpp, bool company);
    void SetHeight(int height);
};

// The single instance, made with the other windows at start.
extern TModFrm *ModFrm;
