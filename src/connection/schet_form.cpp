/*
 * Converts account texts between server replies, money fields and the invoice request, and runs
 * the dialog that orders a top-up invoice. The account and group caption are copied from the
 * national-system window whenever the dialog is shown or activated. Keys typed into the amount
 * pass through an event filter, and leaving that field rewrites it as money text. The order button
 * checks the fields, sends one request and writes the outcome to the national-system window's
 * error line. The dialog stays open when a check fails or no answer comes, and closes after any
 * answer.
 */
#include "connection/schet_form.h"
#include "services/json_reply.h"

#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "services/service_texts.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/form_builder.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// The program's regional settings write money with a decimal comma.
constexpr QChar kDecimalComma = u',';

} // namespace

QString AccountReplyValue(const QString &reply, const char *key)
{
    // A reply that isn't JSON parses to a discarded value, which MemberText treats like any other
    // non-object, so the caller gets an empty text and no exception.
    return MemberText(ParseReply(reply), key);
}

double BalanceRoubles(const QString &kopecks)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(kopecks.trimmed(), &ok);
    // The parser also accepts words such as "inf" and "nan", hence the finite test. "12345" gives
    // 123.45, and "abc" gives 0, which can't be told from a true zero balance.
    return ok && std::isfinite(value) ? value / 100.0 : 0.0;
}

QString MoneyText(double value)
{
    // asprintf writes a point whatever the system locale, so replacing the point is enough: 1234.5
    // becomes "1234.50", then "1234,50". Thousands are not grouped.
    QString text = QString::asprintf("%.2f", value);
    text.replace(QLatin1Char('.'), kDecimalComma);
    return text;
}

bool ReadMoney(const QString &text, double &value)
{
    QString t = text.trimmed();
    // With both marks present one of them would have to be a group separator, so "1.234,56" is
    // refused, not guessed at.
    if (t.contains(kDecimalComma) && t.contains(QLatin1Char('.')))
        return false;
    t.replace(kDecimalComma, QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    // Written only on success; after a false return the caller's variable keeps its earlier value.
    value = v;
    return true;
}

QString InvoiceAmount(const QString &typed)
{
    QString amount = typed;
    // Works on the text alone and doesn't check that it is a number: "122,00" becomes "122.00",
    // and a text without a comma goes out as typed.
    const qsizetype comma = amount.indexOf(kDecimalComma);
    if (comma >= 0)
        amount[comma] = QLatin1Char('.');
    return amount;
}

QByteArray InvoiceBody(const QString &contractId, const QString &email, const QString &amount)
{
    // The ordered type keeps the members in the order they are added; the plain json type would
    // sort them by name and put amount first.
    nlohmann::ordered_json body;
    body["contractId"] = contractId.toStdString();
    body["sendto"] = email.toStdString();
    body["amount"] = amount.toStdString();
    return QByteArray::fromStdString(body.dump());
}

// These flags leave a title bar without a close button.
TfrmSchet::TfrmSchet(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSchet"));
    setWindowTitle(QStringLiteral("Пополнение лицевого счета"));

    auto *box = new QVBoxLayout(this);
    // The layout keeps the dialog at its size hint, so the user can't resize it and it grows or
    // shrinks with its contents.
    box->setSizeConstraint(QLayout::SetFixedSize);
    auto *notice =
        new QLabel(QStringLiteral("ВНИМАНИЕ! Счет будет  выставлен для пополнения баланса товарной группы: "), this);
    notice->setWordWrap(true);
    box->addWidget(notice);
    ui::Make(pGrupp, "pGrupp", this);
    QFont bold = pGrupp->font();
    bold.setBold(true);
    pGrupp->setFont(bold);
    pGrupp->setAlignment(Qt::AlignCenter);
    box->addWidget(pGrupp);

    auto *form = new QFormLayout;
    edLS = ui::Edit("edLS", this);
    edEMail = ui::Edit("edEMail", this);
    edSumm = ui::Edit("edSumm", this);
    // Starts with a point; the first time the field loses focus, edSummExit turns it into
    // "122,00".
    edSumm->setText(QStringLiteral("122.00"));
    edSumm->installEventFilter(this);
    form->addRow(QStringLiteral("Лицевой счет: "), edLS);
    form->addRow(QStringLiteral("Отправить счет на E-Mail: "), edEMail);
    form->addRow(QStringLiteral("Сумма пополнения: "), edSumm);
    box->addLayout(form);
    box->addWidget(
        new QLabel(QStringLiteral("Средства будут зачислены на баланс в течении 3 (трех) банковских дней"), this));

    auto *buttons = new QHBoxLayout;
    SpeedButton1 = ui::Button("SpeedButton1", QStringLiteral("Получить счет"), this);
    SpeedButton2 = ui::Button("SpeedButton2", QStringLiteral("Отмена"), this);
    // Push buttons in a dialog are auto-default, so Enter in a text field could press one;
    // switching that off keeps Enter from sending the request.
    SpeedButton1->setAutoDefault(false);
    SpeedButton2->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    box->addLayout(buttons);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TfrmSchet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmSchet::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, so only the gain refreshes
    // the fields.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfrmSchet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSumm) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
            // Keys that type nothing (arrows, Delete, Tab) are the field's own business.
            if (!text.isEmpty() && key->key() != Qt::Key_Delete) {
                const QChar typed = text.at(0);
                QChar k = typed;
                // The handler answers through its argument: a null character swallows the key, a
                // changed one is inserted here in place of the typed one, and an unchanged one
                // goes on to the field. With "122" in the field, a typed point is inserted as a
                // comma.
                edSummKeyPress(k);
                if (k.isNull())
                    return true;
                if (k != typed) {
                    edSumm->insert(QString(k));
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            // No return here: the field must still receive its own focus-out event from the code
            // below.
            edSummExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSchet::FormActivate()
{
    if (!SUZ_Form)
        return;
    edLS->setText(SUZ_Form->tsSUZ->edLS->text());
    pGrupp->setText(SUZ_Form->pGrupp->text());
}

void TfrmSchet::SpeedButton1Click()
{
    const QString email = edEMail->text().trimmed();
    if (email.isEmpty()) {
        ShowMessage(QStringLiteral("Необходимо ввести E-Mail, на который будет отправлен счет!"));
        edEMail->setFocus();
        return;
    }
    // A rough test for a mistyped address: it wants an "@" and a point somewhere, in any order.
    if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.'))) {
        ShowMessage(QStringLiteral("Необходимо ввести корректный E-Mail, на который будет отправлен счет!"));
        edEMail->setFocus();
        return;
    }
    const QString account = edLS->text().trimmed();
    if (account.isEmpty()) {
        ShowMessage(QStringLiteral("Необходимо ввести лицевой счет, который будет пополнен!"));
        edLS->setFocus();
        return;
    }
    const QString amount = InvoiceAmount(edSumm->text());
    if (SUZ_Form)
        SUZ_Form->lbErr->clear();

    WebRequest r = TrueApiRequest(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/elk/crm-api/prequests"));
    r.body = InvoiceBody(account, email, amount);
    const WebReply reply = SendRequest(r);
    // Status 0 means no answer came. The dialog stays open with its fields filled, so the user can
    // try again.
    if (reply.status == 0) {
        ShowMessage(kTrueApiNoAnswer);
        return;
    }
    QString result;
    if (reply.status == 200)
        result =
            QStringLiteral("Счет на сумму ") + edSumm->text() + QStringLiteral(" руб. отправлен на E-Mail ") + email;
    else
        result = QStringLiteral("Ошибка (") + QString::number(reply.status) + QStringLiteral(") ")
                 + AccountReplyValue(reply.text, "error_message");
    if (SUZ_Form)
        SUZ_Form->lbErr->setText(result);
    // Reached after a refusal as well as after success, so an accepted dialog doesn't prove that
    // the invoice was ordered; the error line tells which it was.
    accept();
}

void TfrmSchet::SpeedButton2Click()
{
    reject();
}

void TfrmSchet::edSummKeyPress(QChar &key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        // One decimal separator: the starting text holds a point, so a point counts too.
        const QString text = edSumm->text();
        key = text.contains(kDecimalComma) || text.contains(QLatin1Char('.')) ? QChar() : kDecimalComma;
        return;
    }
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('\b'))
        return;
    key = QChar();
}

void TfrmSchet::edSummExit()
{
    double value = 0;
    // Text can also arrive without key presses, by a paste from the context menu for example, so
    // the whole field is read again here: "5" becomes "5,00" and unreadable text becomes "0,00".
    edSumm->setText(ReadMoney(edSumm->text(), value) ? MoneyText(value) : MoneyText(0));
}
