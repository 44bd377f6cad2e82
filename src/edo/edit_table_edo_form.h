#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// "Редактирование данных табличной части УПД": one price, a price cut or a VAT rate for
// every goods row of the outgoing УПД (EDO_OutForm->sgEDO) at once, the price template and
// the loading of prices by GTIN from a workbook or a text file. Shown modally by the
// outgoing window's price button; created at start and reused, so its boxes and fields keep
// their last state.
class TditTableEDOfrm : public QDialog
{
    Q_OBJECT
public:
    explicit TditTableEDOfrm(QWidget *parent = nullptr);

    void FormActivate();
    void SpeedButton1Click(); // "Применить"
    void SpeedButton2Click(); // "Отмена"
    void sbXlsxClick();       // "Сохранить шаблон"
    void sbOpenXlsClick();    // prices from a file
    void cbPriceAllClick();
    void cbPercentClick();
    void cbNalogStClick();
    void cbStavkaNdsSelect();
    void edPriceAllExit();
    // A price workbook into the goods rows; false when it can't be read.
    bool LoadPriceWorkbook(const QString &fileName);

    QLabel *lbWarning = nullptr;
    QCheckBox *cbPercent = nullptr;
    QLineEdit *edPercent = nullptr;
    QSpinBox *udPercent = nullptr;
    QCheckBox *cbPriceAll = nullptr;
    QLineEdit *edPriceAll = nullptr;
    QCheckBox *cbPriceNul = nullptr;
    QCheckBox *cbNalogSt = nullptr;
    QComboBox *cbStavkaNds = nullptr;
    QCheckBox *cbNdsVkl = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *sbXlsx = nullptr;
    QToolButton *sbOpenXls = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The key filters of the two fields: true when the key is refused.
    bool edPriceAllKeyPress(const QString &text);
    bool edPercentKeyPress(const QString &text);
    void edPercentKeyDown();
    // The grid's repainting after prices came from a file; the dialog closes.
    void FinishPriceFile();
    bool VikupDocument() const;
};

// The single instance, made with the other windows at start.
extern TditTableEDOfrm *ditTableEDOfrm;
