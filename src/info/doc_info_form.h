#pragma once
#include "widgets/activated_dialog.h"

#include <QDialog>

class PageContext;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class StringGrid;
struct GridCellLook;
namespace info {
struct DocInfoView;
} // namespace info

// "Информация о документе": one document or receipt of the national system with its header, status, errors,
// particulars and codes, rendered from the JSON its caller puts into reDoc at every activation; its buttons act
// on the document shown.
class TfrmDoc_info : public ActivatedDialog
{
    Q_OBJECT
public:
    TfrmDoc_info(PageContext &context, QWidget *parent = nullptr);

    // Renders reDoc again: header, particulars, code table and buttons.
    void FormActivate() override;
    // How a cell of the code table is drawn.
    GridCellLook sgKodeDrawCell(int col, int row) const;
    // Code table <-> JSON.
    void SpeedButton2Click();
    void rb1Click();
    void rb2Click();
    void SpeedButton1Click();

    // Actions on the document shown.
    // Moves the codes into the main table, or hands a GTIN withdrawal to its cancellation.
    void sbSaveClick();
    // Accepts an EAEU delivery (LP_ACCEPT_GOODS).
    void SpeedButton3Click();
    // Cancels a withdrawal (LK_RECEIPT_CANCEL).
    void sbReturnClick();
    // "Сохранить" of the JSON's pop-up menu: asks for the file, then writes it.
    void FileSaveAs1Execute();
    // Writes the JSON to the file chosen.
    void FileSaveAs1Accept(const QString &fileName);

    QWidget *pShapka = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QWidget *Panel5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *edKITU = nullptr;
    QWidget *pKKT = nullptr;
    QPlainTextEdit *mKKT = nullptr;
    QWidget *Panel7 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    StringGrid *sgKode = nullptr;
    QPlainTextEdit *reDoc = nullptr;
    QMenu *pmDoc = nullptr;
    QAction *SelectAll1 = nullptr;  // "Выделить все"
    QAction *Copy1 = nullptr;       // "Копировать"
    QAction *FileSaveAs1 = nullptr; // "Сохранить"
    QWidget *Panel2 = nullptr;
    QPushButton *sbSave = nullptr;
    QWidget *pSign = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QWidget *pKode = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QWidget *pVozvrat = nullptr;
    QPushButton *sbReturn = nullptr;
    QWidget *pClose = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    // What the rendering leaves for the actions.
    QLabel *lbStatus = nullptr;
    QLabel *lbNameDoc = nullptr;
    QLabel *lbNumberDok = nullptr;
    QLabel *lbIdTax = nullptr;
    QLabel *lbNameTax = nullptr;
    QLabel *lbIdSender = nullptr;
    QLabel *lbNameSender = nullptr;
    QLabel *lbIdRes = nullptr;
    QLabel *lbNameRes = nullptr;
    QLabel *lbDocN = nullptr;
    QLabel *lbDocDate = nullptr;
    QLabel *lbTransDate = nullptr;

private:
    PageContext &m_ctx;
    void BuildUi();
    void ClearDocGrid();
    void AutoSizeDocColumn(int column);
    void ApplyView(info::DocInfoView &view);
    void ShowRaw(bool raw);
};

// The single instance, made with the other windows at start.
extern TfrmDoc_info *frmDoc_info;
