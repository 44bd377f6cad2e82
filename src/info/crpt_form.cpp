/*
 * Reads a cash-register export file, puts the items sold into the main code table and shows the
 * documents' text in a modal viewer. crpt1Click drives it: one ReadCrpt call yields both the items
 * for FillCrptTable and the lines for ShowDocuments. The viewer holds the text twice: reCRPT is
 * what the user sees and prints, while the hidden Memo1 feeds the saved file and the tree. The
 * tree is built by a timer after the window is shown, not by ShowDocuments itself.
 */
#include "info/crpt_form.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "info/core/crpt_reader.h"
#include "labels/label_printer.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using ui::Make;

namespace {

// The folder of the last export file chosen.
constexpr SettingKey kPathCrpt{"Application", "PathCrpt"};

// Matched against whole lines by sbTreeClick, so a line of 57 or 59 signs, or one with a trailing
// blank, does not start a document.
const QString kSeparator(58, QLatin1Char('='));

QFont ViewerFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    return font;
}

} // namespace

TCrpt_Form::TCrpt_Form(PageContext &context, QWidget *parent) : ActivatedDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("Crpt_Form"));
    setWindowTitle(QStringLiteral("Просмотр файла выгрузки из ККТ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    Make(Splitter1, "Splitter1", Qt::Horizontal, this);
    Make(pLeft, "pLeft", Splitter1);
    auto *left = new QVBoxLayout(pLeft);
    left->setContentsMargins(0, 0, 0, 0);
    Make(reCRPT, "reCRPT", pLeft);
    reCRPT->setReadOnly(true);
    reCRPT->setAcceptRichText(false);
    reCRPT->setLineWrapMode(QTextEdit::NoWrap);
    reCRPT->setFont(ViewerFont());
    reCRPT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reCRPT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    left->addWidget(reCRPT);
    Make(Memo1, "Memo1", pLeft);
    // Never shown: it only stores the text that sbTreeClick and SpeedButton1Click read back.
    Memo1->hide();
    left->addWidget(Memo1);
    Make(TreeView1, "TreeView1", Splitter1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setFont(ViewerFont());
    TreeView1->setIndentation(19);
    Splitter1->setSizes({713, 300});
    layout->addWidget(Splitter1, 1);

    Make(pBottom, "pBottom", this);
    auto *bottom = new QHBoxLayout(pBottom);
    bottom->setContentsMargins(4, 4, 4, 4);
    Make(SpeedButton1, "SpeedButton1", QStringLiteral("Сохранить"), pBottom);
    Make(SpeedButton2, "SpeedButton2", QStringLiteral("Распечатать"), pBottom);
    Make(sbTree, "sbTree", QString(), pBottom);
    // The button stays hidden; its handler still runs, called from Timer1Timer.
    sbTree->hide();
    Make(SpeedButton3, "SpeedButton3", QStringLiteral("Закрыть"), pBottom);
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);
    bottom->addWidget(sbTree);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton3);
    layout->addWidget(pBottom);

    Make(Timer1, "Timer1", this);
    Timer1->setInterval(1000);

    connect(SpeedButton1, &QPushButton::clicked, this, &TCrpt_Form::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TCrpt_Form::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TCrpt_Form::SpeedButton3Click);
    connect(sbTree, &QPushButton::clicked, this, &TCrpt_Form::sbTreeClick);
    connect(Timer1, &QTimer::timeout, this, &TCrpt_Form::Timer1Timer);
}

// Both editors must be filled before exec(), which returns only when the viewer is closed: the
// timer that builds the tree from Memo1 fires while exec() is running.
void TCrpt_Form::ShowDocuments(const QStringList &lines)
{
    reCRPT->clear();
    Memo1->clear();
    const QString text = lines.join(QLatin1Char('\n'));
    reCRPT->setPlainText(text);
    Memo1->setPlainText(text);
    exec();
}

void TCrpt_Form::FormActivate()
{
    setGeometry(m_ctx.Window()->geometry());
}

// Empties the tree left by the previous file at once; the new one comes with the first timer tick,
// a second later.
void TCrpt_Form::FormShow()
{
    TreeView1->clear();
    Timer1->start();
}

// Stopping the repeating timer makes it fire once per showing; otherwise the tree would be rebuilt
// each second and lose what the user had expanded.
void TCrpt_Form::Timer1Timer()
{
    sbTreeClick();
    Timer1->stop();
}

void TCrpt_Form::sbTreeClick()
{
    TreeView1->clear();
    // The node of the current document; null until the first separator, so lines ahead of it are
    // left out of the tree.
    QTreeWidgetItem *top = nullptr;
    bool afterSeparator = false;
    const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // Only sets a flag: the next line that is neither empty nor a separator becomes the title,
        // so two separators in a row make no empty node.
        if (line == kSeparator) {
            afterSeparator = true;
            continue;
        }
        if (afterSeparator) {
            afterSeparator = false;
            // "Документ:", two blanks and the document's name.
            top = new QTreeWidgetItem(TreeView1, {QString(line).remove(11, 28)});
            continue;
        }
        if (!top)
            continue;
        // The date line is kept as a child and also adds its text from position 38 on to the
        // document's title, so documents of one name can be told apart.
        new QTreeWidgetItem(top, {line});
        if (line.contains(QStringLiteral("Дата, время")))
            top->setText(0, top->text(0) + line.mid(38));
    }
}

void TCrpt_Form::SpeedButton1Click()
{
    const QString name =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Текстовые файлы (*.txt)|*.TXT"), QString());
    if (name.isEmpty())
        return;
    // ".txt" only when the name lacks it: a typed "report.txt" stays one file name.
    QString target = name;
    if (!target.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        target += QStringLiteral(".txt");
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // leaves an earlier file as it was. commit() also returns false after a failed write, which is
    // why the result of write() is not tested.
    QSaveFile file(target);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QString text = Memo1->toPlainText();
        // The editor separates lines with a bare LF and has none after the last, so "a", "b" is
        // saved as "a" CR LF "b" CR LF.
        text.replace(QLatin1Char('\n'), QLatin1String(kCrLf));
        file.write(ToCp1251(text + QLatin1String(kCrLf)));
        written = file.commit();
    }
    if (!written) {
        ShowMessage(QStringLiteral("Ошибка создания файла"));
        return;
    }
    ShowMessage(QStringLiteral("Отчет успешно записан в файл  ") + name);
}

// Prints straight to the system's default printer, with no dialog. The margins are left, top,
// right, bottom.
void TCrpt_Form::SpeedButton2Click()
{
    labels::LabelPrinter printer(QPrinterInfo::defaultPrinterName());
    QPrinter &p = printer.Printer();
    p.setDocName(QStringLiteral("Выгрузка из ККТ"));
    p.setPageMargins(QMarginsF(15, 10, 10, 10), QPageLayout::Millimeter);
    reCRPT->document()->print(&p);
}

void TCrpt_Form::SpeedButton3Click()
{
    close();
}

// The grid holds data from row 0 on, as the titles live in a grid of their own; the two must agree
// in column count and widths to line up.
void FillCrptTable(PageContext &m, const std::vector<CrptItem> &items)
{
    StringGrid *grid = m.Codes().Grid();
    StringGrid *titles = m.Codes().Titles();
    // Without items the table keeps its rows and columns, and the steps below just renumber,
    // resize and title what is there.
    if (!items.empty()) {
        m.Codes().Clear();
        grid->SetGridLineWidth(1);
        grid->SetColCount(6);
        titles->SetColCount(6);
        grid->EditTable([&](StringTable &t) {
            t.SetRowCount(int(items.size()));
            for (int r = 0; r < int(items.size()); ++r) {
                const CrptItem &i = items[size_t(r)];
                t.SetCells(1, r, i.code);
                t.SetCells(2, r, i.date);
                t.SetCells(3, r, i.number);
                t.SetCells(4, r, i.price);
                t.SetCells(5, r, i.name);
            }
        });
    }
    grid->EditTable([](StringTable &t) {
        for (int r = 0; r < t.RowCount(); ++r)
            t.SetCells(0, r, QString::number(r + 1));
    });
    for (int c = 0; c < grid->ColCount(); ++c)
        grid->FitColumnToText(c, 10);
    if (grid->ColCount() > 3 && grid->ColWidths(3) < 60)
        grid->SetColWidths(3, 60);
    // Only the columns the table has: without items it keeps its own column count.
    const QStringList heads = {QStringLiteral("Дата"), QStringLiteral("Номер"), QStringLiteral("Цена"),
                               QStringLiteral("Наименование")};
    // Columns 0 and 1 keep their titles; heads starts at column 2, so column 4 takes heads[2], the
    // price's neighbour on the right being column 5 with the name.
    for (int c = 2; c < 6 && c < titles->ColCount(); ++c)
        titles->SetCells(c, 0, heads[c - 2]);
    // Runs after the fitting and the minimum of 60 above, so the titles copy the final widths.
    for (int c = 0; c < titles->ColCount() && c < grid->ColCount(); ++c)
        titles->SetColWidths(c, grid->ColWidths(c));
    m.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);
}

void crpt1Click(PageContext &m)
{
    // The open dialog's texts stay with the main window for the file-split window.
    QString folder;
    {
        TIniFile ini(SettingsFileName());
        folder = ReadSetting(ini, kPathCrpt);
    }
    m.Codes().OpenDialogTitle = QStringLiteral("Файл выгрузки из ККТ");
    m.Codes().OpenDialogFilter = QStringLiteral("Файлы выгруженные из ККТ (*.crpt)|*.crpt");
    const QString name = CurrentDialogs().OpenFile(m.Codes().OpenDialogTitle, folder, m.Codes().OpenDialogFilter);
    if (name.isEmpty())
        return;
    {
        // Saved as soon as a file is chosen, so the folder is remembered even if the reading then
        // fails.
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, kPathCrpt, QFileInfo(name).absolutePath());
    }

    CrptReading reading;
    {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowMessage(QStringLiteral("При работе с потоком произошла ошибка %1").arg(file.errorString()));
            return;
        }
        TableMode = QStringLiteral("CZ");
        HourglassScope hourglass;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            ShowMessage(QStringLiteral("При работе с потоком произошла ошибка %1").arg(file.errorString()));
            return;
        }
        // The view points into bytes without copying them, so bytes has to outlive this call.
        reading = ReadCrpt(QByteArrayView(bytes), SystemDecimalSeparator());
    }
    if (!reading.ok) {
        ShowMessage(reading.message);
        return;
    }
    // The table is filled first because ShowDocuments blocks until the viewer is closed.
    FillCrptTable(m, reading.items);
    if (Crpt_Form)
        Crpt_Form->ShowDocuments(reading.text);
}
