/*
 * Asks for a code file and a block size and has the file cut into parts of that many codes. Each
 * showing centres the dialog on its parent and refills the file edit from the code table's status
 * panel; the "..." button can put a picked file there instead. OK checks both edits, sets
 * SplitFolder, which lives outside this class, to the source's folder and calls SplitCodeFile with
 * the table's progress display. A bad entry keeps the dialog open, while a cut that was tried
 * closes it as accepted.
 */
#include "codes/drop_form.h"

#include "codes/code_split.h"
#include "codes/code_table.h"
#include "codes/core/code_import.h"
#include "core/text_helpers.h"
#include "platform/dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The open dialog of the code import, until the import has shown it.
const QString kDefaultOpenTitle = QStringLiteral("Файл с кодами маркировки");

// Joins the lines with line feeds into one label. The plain text format keeps Qt from guessing
// whether the text is markup.
QLabel *Lines(const char *name, const QStringList &lines, const QColor &colour, QWidget *parent)
{
    auto *label = ui::Make<QLabel>(name, lines.join(QLatin1Char('\n')), parent);
    label->setTextFormat(Qt::PlainText);
    PaintText(label, colour);
    return label;
}

} // namespace

TfrmDrop::TfrmDrop(CodeTable &codes, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_codes(codes)
{
    setObjectName(QStringLiteral("frmDrop"));
    setWindowTitle(QStringLiteral("Дробление файла csv"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    auto *info = ui::Make<QWidget>("Panel1", this);
    auto *infoLayout = new QHBoxLayout(info);
    ui::Make(lbQuestion, "lbQuestion", QStringLiteral("?"), info);
    QFont big = lbQuestion->font();
    big.setPointSize(36);
    big.setBold(true);
    lbQuestion->setFont(big);
    PaintText(lbQuestion, Qt::blue);
    infoLayout->addWidget(lbQuestion, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    lbWarning = Lines("lbWarning",
                      {QStringLiteral("При загрузке больших файлов вывод на печать будет происходить"),
                       QStringLiteral("очень  долго  и велика  вероятность нехватки  памяти  Вашего ПК")},
                      Qt::red, info);
    lbAdvice = Lines("lbAdvice",
                     {QStringLiteral("Лучше разделить файл на блоки размером не более  5000  кодов."),
                      QStringLiteral("Исходный файл при этом не изменится. В папке рядом с ним "),
                      QStringLiteral("будут созданы несколько файлов с суффиксом _Nxx, где хх номер"),
                      QStringLiteral("блока по порядку. Из этих файлов и следует печатать этикетки")},
                     QColor(), info);
    texts->addWidget(lbWarning);
    texts->addWidget(lbAdvice);
    infoLayout->addLayout(texts, 1);
    layout->addWidget(info);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Файл: "), this), 0, 0);
    ui::Make(EditCutFile, "EditCutFile", this);
    EditCutFile->setMinimumWidth(360);
    fields->addWidget(EditCutFile, 0, 1, 1, 2);
    ui::Make(SpeedButton1, "SpeedButton1", QStringLiteral("..."), this);
    // A focused auto-default button would take Enter for itself; with this off here and on
    // BitBtn2, Enter goes to the default button, BitBtn1.
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setFixedWidth(32);
    fields->addWidget(SpeedButton1, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Разделить на блоки по "), this), 1, 0);
    // FormActivate does not touch this edit, so a number typed once is still there at the next
    // showing.
    ui::Make(edKol, "edKol", QStringLiteral("5000"), this);
    edKol->setMaxLength(6);
    // Typing is filtered key by key (edKolKeyPress); the validator keeps pasted text to digits too.
    edKol->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edKol));
    // Routes the edit's key presses through eventFilter before the edit sees them.
    edKol->installEventFilter(this);
    fields->addWidget(edKol, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("кодов"), this), 1, 2);
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::Make(BitBtn1, "BitBtn1", QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    ui::Make(BitBtn2, "BitBtn2", QStringLiteral("Отмена"), this);
    BitBtn2->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmDrop::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmDrop::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// rect() is in the dialog's own coordinates, so taking its centre from the main window's gives the
// new top left corner: a window centred at (800, 500) and a dialog of 400 x 300 give (601, 351).
void TfrmDrop::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the main window.
    if (QWidget *main = parentWidget())
        move(main->frameGeometry().center() - rect().center());
    FormActivate();
}

bool TfrmDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edKol && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Typed characters only: Enter, Escape and the editing shortcuts keep their work.
        if (key->text().size() == 1 && key->text().front().isPrint()) {
            // edKolKeyPress refuses a character by setting it to null. Returning true then
            // swallows the event: "a" never reaches the edit, while "7" goes on to the base class
            // and is typed.
            QChar typed = key->text().front();
            edKolKeyPress(typed);
            if (typed.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDrop::FormActivate()
{
    // The file last loaded into the code table.
    EditCutFile->setText(m_codes.StatusPanel(1)->text());
}

void TfrmDrop::SpeedButton1Click()
{
    // The title and filter are those the code table last used for an import, such as the ones
    // Excel1Click stores; the defaults serve until one is set.
    QString title = m_codes.OpenDialogTitle;
    QString filter = m_codes.OpenDialogFilter;
    QString dir;
    if (title.isEmpty())
        title = kDefaultOpenTitle;
    if (filter.isEmpty())
        filter = CodeFileFilterList();
    // The dialog opens in the folder of the file now in the edit. With a blank edit or a folder
    // that does not exist, dir stays empty. A bare file name is resolved against the working
    // directory.
    const QFileInfo current(EditCutFile->text().trimmed());
    if (!EditCutFile->text().trimmed().isEmpty() && current.absoluteDir().exists())
        dir = current.absolutePath();
    // One file only.
    const QString name = CurrentDialogs().OpenFile(title, dir, filter);
    if (name.isEmpty())
        return;
    EditCutFile->setText(name);
    // Takes effect at the choice of the file, even if the dialog is cancelled afterwards.
    // BitBtn1Click sets it again, because the path may have been typed or edited since.
    SplitFolder = QFileInfo(name).absolutePath();
}

void TfrmDrop::BitBtn1Click()
{
    const QString fileName = TrimControls(EditCutFile->text());
    if (fileName.isEmpty()) {
        ShowMessage(QStringLiteral("Вы не выбрали файл, который нужно разделить."));
        EditCutFile->setFocus();
        return;
    }
    bool ok = false;
    // An empty edit fails in toInt and a "0" fails the lower bound; the six-character limit caps
    // the value at 999999.
    const int perPart = edKol->text().toInt(&ok);
    if (!ok || perPart < 1) {
        // No part of no codes: nothing is cut.
        ShowMessage(QStringLiteral("Укажите, сколько кодов должно быть в одном блоке (от 1)."));
        edKol->setFocus();
        return;
    }
    SplitFolder = QFileInfo(fileName).absolutePath();
    // A failed cut is reported, but the dialog still closes as accepted, so its result alone does
    // not tell a caller whether parts were made.
    if (!SplitCodeFile(fileName, SplitFolder, perPart, m_codes.Progress()))
        ShowMessage(QStringLiteral("Не удалось нарезать файл"));
    accept();
}

// The null character is the signal to eventFilter to drop the key. Backspace, code 8, is not
// printable, so the filter itself does not send it here; the test matters to direct calls.
void TfrmDrop::edKolKeyPress(QChar &key)
{
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8))
        key = QChar();
}
