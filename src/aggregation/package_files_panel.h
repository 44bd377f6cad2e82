#pragma once
#include <QGroupBox>

class AggregationFace;
class PrintRunPanel;
class QComboBox;
struct SettingKey;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

// The package panel pMassKitu of the packaging page: the packaging table built from a file
// of package codes divided among the table's items, from a data-terminal file or from an
// aggregation workbook; the table saved for a later aggregation; the print run's row.
class PackageFilesPanel : public QGroupBox
{
    Q_OBJECT
public:
    PackageFilesPanel(AggregationFace &page, QWidget *parent = nullptr);

    // The handlers (package_files_panel.cpp, agr_workbook.cpp).
    void sbOpenUpakClick();
    void bDivKituClick();
    void sbSaveKiguXlsClick();
    void sbTsdAgrClick();
    void sbManyAgrClick();
    void CBAgrSelect();
    // Hides the division, workbook and print rows with the package grid and empties it.
    void HideMassKitu();

    QWidget *pOpenCsvAgr = nullptr;
    QPushButton *sbOpenUpak = nullptr;
    QWidget *pOpenXlsTsd = nullptr;
    QPushButton *sbManyAgr = nullptr;
    QToolButton *sbTsdAgr = nullptr;
    // The sheet titles of the workbook opened (never shown).
    QComboBox *CBAgr = nullptr;
    QWidget *pDivKitu = nullptr;
    QPushButton *bDivKitu = nullptr;
    QLineEdit *edDivKitu = nullptr;
    QWidget *pKituAll = nullptr;
    StringGrid *sgKitu = nullptr;
    QLabel *pColKITU = nullptr;
    QWidget *pSaveKiguXls = nullptr;
    QPushButton *sbSaveKiguXls = nullptr;
    // The print run's row with its stop row.
    PrintRunPanel *pParamPrint = nullptr;

private:
    void Build();
    // The code table becomes the packaging table: its mode, the option of one document for
    // every package shown ticked, the columns fitted, the buttons recomputed.
    void EnterPackagingMode();
    // The folder a file dialog opens in, and the folder of the file chosen kept for the next.
    static QString AskFolder(const SettingKey &key);
    static void KeepFolder(const SettingKey &key, const QString &file);
    // The status bar names the file loaded; the labels are numbered from 1 again.
    void ShowLoadedFile(const QString &name);
    // Loads sheet `index` of the workbook chosen; false (a message shown) when it holds no
    // member row or does not read: the code table stays as it was.
    bool LoadAgrSheet(int index);

    AggregationFace &m_page;
    // The aggregation workbook chosen last.
    QString m_agrFile;
};
