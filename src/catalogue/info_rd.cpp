/*
 * Shows the reply of a permit-document check as formatted text and lets the user print it or save
 * it to a file. CheckPermitDocument validates the number, asks the service and hands a usable
 * reply to the one window kept under the given parent. ShowReply leaves the raw reply in the text
 * field and the status in m_status, and FormShow turns both into styled lines as the window opens.
 * Printing and saving then work from the plain text of the field.
 */
#include "catalogue/info_rd.h"

#include "catalogue/core/permit_check.h"
#include "core/program_log.h"
#include "labels/label_printer.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "services/document_rules.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QColor RdColour(nk::RdLine::Colour colour)
{
    switch (colour) {
    case nk::RdLine::Colour::Green: return Qt::darkGreen;
    case nk::RdLine::Colour::Red: return Qt::red;
    // Black leaves the switch and takes the return below, as does a value outside the enumeration.
    case nk::RdLine::Colour::Black: break;
    }
    return Qt::black;
}

} // namespace

TInfoRD::TInfoRD(QWidget *parent) : ActivatedDialog(parent)
{
    // InfoRdOf finds the window by this name; with another name each check would make a new
    // window.
    setObjectName(QStringLiteral("InfoRD"));
    Log(QStringLiteral("Создаем форму информации о разрешительном документе (пустая)"));
    resize(700, 560);
    auto *column = new QVBoxLayout(this);
    ui::Make(reRd, "reRd", this);
    reRd->setReadOnly(true);
    // Lines that FormatRdReply gives no point size keep this font's size.
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    reRd->setFont(font);
    reRd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The context menu is built from the actions added to the field and replaces the standard one
    // of QTextEdit.
    reRd->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selectAll = new QAction(QStringLiteral("Выделить все"), reRd);
    auto *copy = new QAction(QStringLiteral("Копировать"), reRd);
    copy->setShortcut(QKeySequence::Copy);
    reRd->addAction(selectAll);
    reRd->addAction(copy);
    connect(selectAll, &QAction::triggered, reRd, &QTextEdit::selectAll);
    connect(copy, &QAction::triggered, reRd, &QTextEdit::copy);
    column->addWidget(reRd);

    auto *bottom = new QHBoxLayout;
    ui::Make(SpeedButton1, "SpeedButton1", QStringLiteral("Распечатать"), this);
    ui::Make(SpeedButton2, "SpeedButton2", QStringLiteral("Сохранить"), this);
    ui::Make(SpeedButton3, "SpeedButton3", QStringLiteral("Закрыть"), this);
    bottom->addWidget(SpeedButton1);
    bottom->addWidget(SpeedButton2);
    bottom->addStretch(1);
    bottom->addWidget(SpeedButton3);
    column->addLayout(bottom);
    connect(SpeedButton1, &QPushButton::clicked, this, &TInfoRD::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TInfoRD::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::close);
}

// The status and the text must be in place before exec, because FormShow reads both while the
// window opens. The call returns when the window is closed.
void TInfoRD::ShowReply(const QString &reply, int status)
{
    m_status = status;
    reRd->setPlainText(reply);
    exec();
}

// Takes the field's text as the raw reply and rebuilds the document from it. The formatted lines
// replace that reply, so each showing needs a fresh one put in first, as ShowReply does.
void TInfoRD::FormShow()
{
    const QString reply = reRd->toPlainText();
    reRd->clear();
    QTextCursor cursor(reRd->document());
    bool first = true;
    for (const nk::RdLine &line : nk::FormatRdReply(reply, m_status)) {
        QTextBlockFormat block;
        block.setAlignment(line.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        QTextCharFormat chars;
        chars.setForeground(RdColour(line.colour));
        chars.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
        if (line.points > 0)
            chars.setFontPointSize(line.points);
        // A cleared document still has one empty block. The first line reuses it, since inserting
        // a block there would leave a blank line at the top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        // The block gets the character format too, so that an empty line also takes the height of
        // its font.
        cursor.setBlockCharFormat(chars);
        cursor.insertText(line.text, chars);
    }
    reRd->moveCursor(QTextCursor::Start);
    reRd->ensureCursorVisible();
}

// Prints from a separate document filled with plain text, so the colours, bold type and centring
// of the window don't reach the paper. The page size is set before print, which lays the text out
// for the printer's page.
void TInfoRD::SpeedButton1Click()
{
    labels::LabelPrinter printer(QPrinterInfo::defaultPrinterName());
    QPrinter &p = printer.Printer();
    p.setPageSize(QPageSize(QPageSize::A4));
    QTextDocument page;
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    page.setDefaultFont(font);
    page.setPlainText(reRd->toPlainText());
    page.print(&p);
}

void TInfoRD::SpeedButton2Click()
{
    const QString name =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Текстовые файлы (*.txt)|*.txt"), QString());
    // An empty name means that no file was chosen, and nothing is written.
    if (name.isEmpty())
        return;
    const QString target = name + QStringLiteral(".txt");
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failure
    // leaves an existing file as it was. commit also reports an earlier failed write, which is why
    // the result of write isn't tested.
    QSaveFile file(target);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QString text = reRd->toPlainText();
        // The file is opened without text mode, so line ends are converted by hand: "a\nb" is
        // written as "a\r\nb\r\n".
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        file.write(ToCp1251(text + QStringLiteral("\r\n")));
        written = file.commit();
    }
    if (!written) {
        ShowMessage(QStringLiteral("Ошибка создания файла"));
        return;
    }
    CurrentDialogs().AskDialog(QStringLiteral("Информация успешно записана в файл  ") + target, MsgDlgType::Information,
                               mbOK);
}

namespace nk {

// Only direct children are searched. A new window gets `window` as its parent, which owns and
// deletes it.
TInfoRD *InfoRdOf(QWidget *window)
{
    auto *form = window->findChild<TInfoRD *>(QStringLiteral("InfoRD"), Qt::FindDirectChildrenOnly);
    return form ? form : new TInfoRD(window);
}

void CheckPermitDocument(QWidget *window, const QComboBox *kind, QLineEdit *number, const QDateTimeEdit *date)
{
    // The trimmed text is both tested and sent, so a number of blanks alone counts as missing.
    const QString typed = number->text().trimmed();
    if (typed.isEmpty()) {
        ShowMessage(QStringLiteral("Вы не указали номер разрешительного документа для проверки"));
        PaintRequired(number, true);
        number->setFocus();
        return;
    }
    WebReply reply;
    {
        // The inner block ends the hourglass before a message or the modal window opens.
        HourglassScope busy;
        reply = CheckRdList(PermitDocTypeCode(kind->currentText()), typed, date->date());
    }
    const RdCheckOutcome outcome = RdCheckOutcomeOf(reply);
    // A message stands for a failed check and ends it here; the reply window opens only when the
    // message is empty.
    if (!outcome.message.isEmpty()) {
        ShowMessage(outcome.message);
        return;
    }
    InfoRdOf(window)->ShowReply(reply.text, reply.status);
}

} // namespace nk
