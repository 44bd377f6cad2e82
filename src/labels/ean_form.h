#pragma once
#include <QDialog>

#include "widgets/activated_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
namespace labels {
class LabelPrinting;
} // namespace labels

// "Настройка печати штриховых кодов": what the linear bar code of the EAN-13 layout and
// of the user templates shows (BarcodeMode 0 to 3), the EAN-13 of modes 1 and 2 and the
// table column of mode 3. Kept in the participant's INN section, or [MarkEAN] without an
// INN. One instance created at start, shown modally by the print page's "Параметры".
class TEANForm : public ActivatedDialog
{
    Q_OBJECT
public:
    explicit TEANForm(labels::LabelPrinting &printing, QWidget *parent = nullptr);

    void FormCreate() { }
    void FormShow() override;
    void FormActivate() override;
    void FormClose();
    // Builds edEAN from the prefix and the number; also run by every change of edNmEAN.
    void cbPrefChange();
    void edNmEANChange() { cbPrefChange(); }
    // Redraws imgEan.
    void edEANChange();
    void rb0Click();
    void rb1Click();
    void rb2Click();
    void rb3Click();
    // Checks the chosen column of the code table (unless cbNotEan is ticked).
    void cbEanColChange();
    void SpeedButton1Click(); // "Сохранить"
    void SpeedButton2Click(); // "Отмена"

    QRadioButton *rb0 = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb3 = nullptr;
    QCheckBox *cbNotEan = nullptr;
    QComboBox *cbEanCol = nullptr;
    QComboBox *cbPref = nullptr;
    QLineEdit *edNmEAN = nullptr;
    QLineEdit *edEAN = nullptr;
    QLabel *imgEan = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;

public slots:
    // Every way of closing runs FormClose first.
    void done(int result) override;

private:
    // The settings section: the participant INN, else [MarkEAN].
    QString Section() const;
    void FillColumns();
    labels::LabelPrinting &m_printing;
    // Set while FormShow fills the fields: the prefix is set without building edEAN.
    bool m_filling = false;
};

// The one instance, made at start.
extern TEANForm *EANForm;
