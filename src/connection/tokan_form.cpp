/*
 * Lets the user have the sign-in challenge signed on another computer and brings the signature
 * back through shared state. On each showing the dialog copies SignData and AuthUuid into its
 * fields; the user copies the text out, opens the signing page, and pastes the answer into Memo1.
 * Saving strips the line breaks, puts the result into SignResult and closes the dialog. The caller
 * runs it with exec() and reads SignResult afterwards, so it has to clear SignResult beforehand to
 * tell a cancelled dialog from a saved one.
 */
#include "connection/tokan_form.h"

#include "connection/shell_links.h"
#include "core/program_log.h"
#include "core/sign_state.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel *TokenText(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the text field
// could press one of them.
QPushButton *PlainButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = ui::Make<QPushButton>(name, caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString TTokanCRPTForm::VendorSite()
{
    return QStringLiteral("https://www.cryptopro.ru");
}

QString TTokanCRPTForm::DemoPage()
{
    return QStringLiteral("https://www.cryptopro.ru/sites/default/files/products/cades/demopage/cades_bes_sample.html");
}

// Lays the controls out in the order of the numbered steps the user follows. The challenge is not
// read here, because the dialog is made before a sign-in has fetched one; showEvent fills it in.
TTokanCRPTForm::TTokanCRPTForm(QWidget *parent) : QDialog(parent)
{
    Log(QStringLiteral("Создание формы получения токена (пустая)"));
    setObjectName(QStringLiteral("TokanCRPTForm"));
    setWindowTitle(QStringLiteral("Получение временного токена для \"Честный знак\""));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // Fixed single border: the dialog keeps the size of its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    layout->addWidget(TokenText(QStringLiteral("1. Скопируйте текст из поля:"), this));
    auto *copyRow = new QHBoxLayout;
    ui::Make(edStr, "edStr", this);
    // Read-only still allows selecting and copying, while the text to be signed cannot be altered
    // by accident.
    edStr->setReadOnly(true);
    edStr->setMinimumWidth(420);
    btnCopy = PlainButton("btnCopy", QStringLiteral("Скопировать"), this);
    copyRow->addWidget(edStr, 1);
    copyRow->addWidget(btnCopy);
    layout->addLayout(copyRow);
    layout->addWidget(TokenText(QStringLiteral("Отправьте его владельцу компьютера с установленной ЭЦП. "), this));

    auto *siteRow = new QHBoxLayout;
    siteRow->addWidget(TokenText(QStringLiteral("2. Перейдите на сайт Криптопро: "), this));
    ui::Make(lbSite, "lbSite", VendorSite(), this);
    // The label shows the vendor's site, but a click opens the demonstration page, so the tooltip
    // names the real target.
    lbSite->setToolTip(DemoPage());
    lbSite->setCursor(Qt::PointingHandCursor);
    PaintText(lbSite, Qt::blue);
    QFont bold = lbSite->font();
    bold.setBold(true);
    lbSite->setFont(bold);
    // A plain QLabel has no clicked signal, so the underline and the click are handled in
    // eventFilter.
    lbSite->installEventFilter(this);
    btnGo = PlainButton("btnGo", QStringLiteral("Перейти"), this);
    siteRow->addWidget(lbSite);
    siteRow->addStretch(1);
    siteRow->addWidget(btnGo);
    layout->addLayout(siteRow);
    auto *warning = TokenText(QStringLiteral("Действия выполняются на  компьютере с установленной ЭЦП!!!"), this);
    PaintText(warning, Qt::red);
    layout->addWidget(warning);
    for (const QString &step : {QStringLiteral("  2.1. На сайте выберите Ваш сертификат в окне \"СЕРТИФИКАТ\""),
                                QStringLiteral("  2.2. Вставьте скопированный текст в окно \"Данные для подписи\" "),
                                QStringLiteral("  2.3. Нажмите кнопку \"Подписать\"."),
                                QStringLiteral("  2.4. Скопируйте текст из окна \"Подпись сформирована успешно\""),
                                QStringLiteral("  2.5. Отправьте его в ответ на письмо со строкой для подписания")})
        layout->addWidget(TokenText(step, this));

    auto *pasteRow = new QHBoxLayout;
    pasteRow->addWidget(TokenText(QStringLiteral("3. Вставьте полученный текст в окно ниже: "), this));
    pasteRow->addStretch(1);
    btnPaste = PlainButton("btnPaste", QStringLiteral("Вставить"), this);
    pasteRow->addWidget(btnPaste);
    layout->addLayout(pasteRow);
    ui::Make(Memo1, "Memo1", this);
    Memo1->setFixedHeight(120);
    layout->addWidget(Memo1);

    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(TokenText(QStringLiteral("4. Нажмите кнопку  \"Сохранить\" "), this));
    saveRow->addStretch(1);
    btnSave = PlainButton("btnSave", QStringLiteral("Сохранить"), this);
    saveRow->addWidget(btnSave);
    layout->addLayout(saveRow);
    layout->addWidget(TokenText(QStringLiteral("Внимание!!! Срок действия ключа равен 10 часам. "), this));
    layout->addWidget(TokenText(QStringLiteral("По истечении времени токен необходимо перевыпустить."), this));

    // Stands outside the layout and stays hidden; it just carries the AuthUuid that belongs to the
    // text shown.
    ui::Make(edUIID, "edUIID", this);
    edUIID->hide();

    connect(btnCopy, &QPushButton::clicked, this, &TTokanCRPTForm::btnCopyClick);
    connect(btnGo, &QPushButton::clicked, this, &TTokanCRPTForm::btnGoClick);
    connect(btnPaste, &QPushButton::clicked, this, &TTokanCRPTForm::btnPasteClick);
    connect(btnSave, &QPushButton::clicked, this, &TTokanCRPTForm::btnSaveClick);
}

// The same dialog object is shown again for later sign-ins, so the challenge is reloaded at every
// showing and not kept from the last one.
void TTokanCRPTForm::showEvent(QShowEvent *event)
{
    edStr->setText(SignData);
    edUIID->setText(AuthUuid);
    // Centres the dialog on the main window without changing its size. With no main window the
    // position is left as it is.
    if (const QWidget *main = MainWindowWidget()) {
        QRect frame = geometry();
        frame.moveCenter(main->geometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

// Makes lbSite behave as a link: underlined while the pointer is over it, opened when the left
// button is released. That release is consumed by returning true; other events go on to QDialog.
bool TTokanCRPTForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbSite) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            QFont f = lbSite->font();
            f.setUnderline(event->type() == QEvent::Enter);
            lbSite->setFont(f);
        } else if (event->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            btnGoClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTokanCRPTForm::btnCopyClick()
{
    QApplication::clipboard()->setText(edStr->text());
}

void TTokanCRPTForm::btnGoClick()
{
    QDesktopServices::openUrl(QUrl(DemoPage())); // a failure is no concern of the sign-in
}

void TTokanCRPTForm::btnPasteClick()
{
    // The clipboard may offer no data or something other than text, such as a picture. Memo1 then
    // keeps its content; otherwise the pasted text replaces all of it.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasText())
        Memo1->setPlainText(data->text());
}

// Joins the pasted lines, stores them in SignResult and accepts the dialog. Empty input is
// accepted too and leaves SignResult empty, which the sign-in then checks.
void TTokanCRPTForm::btnSaveClick()
{
    // A signature is one line: the line breaks of a pasted text go.
    const QString text = Memo1->toPlainText();
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For "AB", CR, LF, "CD" the CR stands at 2, the extra step moves to the LF at 3 and the
        // loop goes on at "C", giving "ABCD". A CR at the very end just takes the index past the
        // size and ends the loop.
        if (text[i] == QLatin1Char('\r')) {
            ++i; // the character after CR goes with it
            continue;
        }
        if (text[i] != QLatin1Char('\n'))
            joined += text[i];
    }
    // The field gets the joined text as well, so it shows exactly what was handed over.
    Memo1->setPlainText(joined);
    SignResult = joined;
    accept();
}
