#pragma once
#include "widgets/activated_dialog.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTextEdit;
class QTimer;
class QTreeWidget;
class PageContext;
class QWidget;
struct CrptItem;

// "Просмотр файла выгрузки из ККТ": the text of every fiscal document of a cash-register
// export file, a tree of the documents beside it; saves or prints the text.
class TCrpt_Form : public ActivatedDialog
{
    Q_OBJECT
public:
    TCrpt_Form(PageContext &context, QWidget *parent = nullptr);

    // Puts the documents' lines into reCRPT and Memo1 and shows the viewer modally.
    void ShowDocuments(const QStringList &lines);

    void FormActivate() override;
    void FormShow() override;
    void Timer1Timer();
    // Builds the tree from Memo1: one node per document, its lines as children.
    void sbTreeClick();
    void SpeedButton1Click(); // "Сохранить"
    void SpeedButton2Click(); // "Распечатать"
    void SpeedButton3Click(); // "Закрыть"

    QWidget *pLeft = nullptr;
    QTextEdit *reCRPT = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QWidget *pBottom = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *sbTree = nullptr;
    QTimer *Timer1 = nullptr;

private:
    PageContext &m_ctx;
};

// The main menu's "Просмотр файла выгрузки из ККТ *.crpt": picks the file, reads it, fills
// the code table with the items sold and shows the viewer.
void crpt1Click(PageContext &m);
// The code table after a reading: the items' rows when there are any; the columns
// numbered, sized and titled either way.
void FillCrptTable(PageContext &m, const std::vector<CrptItem> &items);

// The single instance, made with the other windows at start.
extern TCrpt_Form *Crpt_Form;
