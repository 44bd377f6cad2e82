#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StringGrid;
namespace labels {
class LabelPrinting;
} // namespace labels

// "Сохранение этикеток в pdf-файлы": a folder of the order station's code files is
// renamed after the products of a GTIN workbook (the files themselves kept in old\)
// and one PDF of labels is written per file with a user template. One instance created
// at start, shown modally from the main menu item "Групповое создание этикеток".
class TFastPdfForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFastPdfForm(labels::LabelPrinting &printing, QWidget *parent = nullptr);

    void FormShow();
    void spb1Click(); // "1": the folder of code files
    void spb2Click(); // "2": the GTIN workbook
    void spb3Click(); // "3": the label template
    void spb4Click(); // "Выполнить !": the run
    // Reads the workbook's first sheet into sgFast (GTIN, product name per row); false,
    // with "Не удалось прочитать xlsx-файл" shown, when it does not read.
    bool LoadGtinWorkbook(const QString &fileName);

    QWidget *pStep1 = nullptr;
    QWidget *pStep2 = nullptr;
    QWidget *pStep3 = nullptr;
    QLineEdit *edGtin = nullptr;     // the folder of code files
    QLineEdit *edNameGtin = nullptr; // the GTIN workbook
    QLineEdit *edShablon = nullptr;  // the label template
    QPushButton *spb1 = nullptr;
    QPushButton *spb2 = nullptr;
    QPushButton *spb3 = nullptr;
    QPushButton *spb4 = nullptr;
    QCheckBox *cbOnlyName = nullptr; // "Только переименовывать"
    QProgressBar *pb1 = nullptr;
    // Never shown: the workbook's rows, and per code file its name without ".csv" and
    // the product name found for it.
    StringGrid *sgFast = nullptr;
    StringGrid *sgFiles = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetStep(QWidget *panel, bool done);
    void EnableButtons(bool enabled);
    // Rows (from 0) of sgFast whose product name can't stand in a file name.
    QList<int> RowsWithIllegalNames() const;
    QString ProductNameOf(const QString &gtin) const;
    QString SettingsSection() const;
    // The run's steps after the checks; each false stops the run.
    bool RenameFiles(const QString &folder);
    void MakeLabels(const QString &folder);
    // The main table and the preview, hidden while the labels are made.
    void ShowMainTable(bool shown);

    labels::LabelPrinting &m_printing;
};

// The one instance, made at start.
extern TFastPdfForm *FastPdfForm;
