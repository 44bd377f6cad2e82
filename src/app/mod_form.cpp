/*
 * Runs a two-step dialog: a typed address is turned into a FIAS id, then the place is posted to
 * the national system. SpeedButton1Click does the lookup and reveals one of two groups, chosen by
 * the length of the participant's INN; the button in that group checks its fields and passes them
 * to AddMod. The hidden cbPg carries the product group, which the main window fills before it
 * opens the form. After a success AddMod hands the place to the main window, writes it to the
 * settings and asks whether to go on. Showing the form starts again from the address step.
 */
#include "app/mod_form.h"

#include "app/company_lookup.h"
#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/text_helpers.h"
#include "documents/core/places.h"
#include "documents/places.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"
#include "services/true_api_request.h"
#include "services/web_request.h"
#include "widgets/form_builder.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace {

// Fixed heights of the form: 100 for the address row alone, 170 once one of the lower groups is
// visible too.
constexpr int kShownHeight = 100;
constexpr int kFoundHeight = 170;
const QString kNothingFound = QStringLiteral("<SuggestResponse/>");
const QString kAddCaption = QStringLiteral("Добавить МОД");

// Guards a single key, so a failure on one value does not keep the next ones from being written.
// Only EIniFileException is swallowed; other exceptions pass through.
void WriteSkippingFailure(TIniFile &ini, const QString &section, const QString &key, const QString &value)
{
    try {
        ini.WriteString(section, key, value);
    } catch (const EIniFileException &) {
        // The place is added in the national system; remembering it is a convenience.
    }
}

QPushButton *AddButton(const char *name, QWidget *parent)
{
    QPushButton *b = ui::Button(name, kAddCaption, parent);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would press one; adding
    // a place has to be a deliberate click.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TModFrm::TModFrm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ModFrm"));
    setWindowTitle(QStringLiteral("Добавление МОД (мест осуществления деятельности)"));
    setMinimumWidth(560);

    auto *box = new QVBoxLayout(this);
    auto *addressBox = ui::Make<QGroupBox>(
        "gbAdres", QStringLiteral("Введите адрес места осуществления деятельности и нажмите кнопку \"Проверить\""),
        this);
    auto *addressLine = new QHBoxLayout(addressBox);
    edAdres = ui::Edit("edAdres", addressBox);
    SpeedButton1 = ui::Button("SpeedButton1", QStringLiteral("Проверить"), addressBox);
    SpeedButton1->setAutoDefault(false);
    addressLine->addWidget(new QLabel(QStringLiteral("Адрес:"), addressBox));
    addressLine->addWidget(edAdres, 1);
    addressLine->addWidget(SpeedButton1);
    box->addWidget(addressBox);

    ui::Make(gbINN10, "gbINN10", QStringLiteral("Укажите КПП для выбранного адреса и нажмите \"Добавить МОД\""), this);
    auto *company = new QHBoxLayout(gbINN10);
    edKPP = ui::Edit("edKPP", gbINN10, QStringLiteral("КПП места осуществления деятельности"));
    edKPP->setMaxLength(9);
    // Routes the key presses of this field through eventFilter, which keeps non-digits out.
    edKPP->installEventFilter(this);
    edFias10 = ui::Edit("edFias10", gbINN10);
    sbAddMod10 = AddButton("sbAddMod10", gbINN10);
    company->addWidget(new QLabel(QStringLiteral("КПП:"), gbINN10));
    company->addWidget(edKPP);
    company->addWidget(new QLabel(QStringLiteral("Код ФИАС:"), gbINN10));
    company->addWidget(edFias10, 1);
    company->addWidget(sbAddMod10);
    box->addWidget(gbINN10);

    ui::Make(gbInn12, "gbInn12", QStringLiteral("Проверьте адрес еще раз и нажмите кнопку \"Добавить МОД\""), this);
    auto *person = new QHBoxLayout(gbInn12);
    edFias12 = ui::Edit("edFias12", gbInn12);
    sbAddMod12 = AddButton("sbAddMod12", gbInn12);
    person->addWidget(new QLabel(QStringLiteral("Код ФИАС:"), gbInn12));
    person->addWidget(edFias12, 1);
    person->addWidget(sbAddMod12);
    box->addWidget(gbInn12);

    // These two stay hidden and outside the layout: they only carry values, and AddMod reads the
    // product group from cbPg.
    cbPg = ui::Combo("cbPg", this);
    edPriznak = ui::Edit("edPriznak", this);
    cbPg->hide();
    edPriznak->hide();
    edPriznak->setText(QStringLiteral("CZ"));
    box->addStretch(1);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(sbAddMod10, &QPushButton::clicked, this, [this] { sbAddMod10Click(); });
    connect(sbAddMod12, &QPushButton::clicked, this, [this] { sbAddMod12Click(); });
}

void TModFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Returning true swallows the key before the line edit sees it. Typing 5 leaves k unchanged and
// the event goes on; typing a letter makes k null and the event ends here.
bool TModFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edKPP && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrows and similar keys carry no text and must pass; Delete may carry a control
        // character, so it is let through by its key code.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Delete) {
            QChar k = key->text().at(0);
            edKPPKeyPress(k);
            if (k.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TModFrm::SetHeight(int height)
{
    // Sets the minimum and maximum height together, so the user can change the width only.
    setFixedHeight(height);
}

void TModFrm::FormShow()
{
    // Only the address shows until its FIAS id is found.
    gbINN10->hide();
    gbInn12->hide();
    SetHeight(kShownHeight);
}

void TModFrm::edKPPKeyPress(QChar &key)
{
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('\b'))
        return;
    key = QChar();
}

void TModFrm::SpeedButton1Click()
{
    const QString address = edAdres->text().trimmed();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Введите адрес, по которому хотите получить идентификатор ФИАС"));
        edAdres->setFocus();
        return;
    }
    int status = 0;
    QString reply;
    GetAddressSuggestion(address, status, reply);
    if (status == 0) {
        ShowMessage(QStringLiteral(
            "Сервис адресных подсказок ФИАС не отвечает. Проверьте доступность интернета и попробуйте снова"));
        return;
    }
    if (status != 200) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(status) + QStringLiteral("). ") + reply);
        return;
    }
    // An answer without matches arrives with status 200, so it has to be recognised by its text.
    if (reply.trimmed() == kNothingFound) {
        ShowMessage(QStringLiteral("Не удалось найти данные по адресу. Попробуйте изменить адрес"));
        return;
    }
    QString fiasId;
    if (!FiasIdFromSuggestion(reply, fiasId)) {
        ShowMessage(
            QStringLiteral("Не удалось прочитать ответ сервиса адресных подсказок ФИАС. Попробуйте изменить адрес"));
        return;
    }
    // A readable answer may still lack the id; FiasIdFromSuggestion then returns true with an
    // empty string.
    if (fiasId.isEmpty()) {
        ShowMessage(
            QStringLiteral("Не удалось найти идентификатор ФИАС по указанному адресу. Попробуйте изменить адрес"));
        return;
    }
    // Both groups get the id because each add button reads the field of its own group.
    edFias10->setText(fiasId);
    edFias12->setText(fiasId);
    SetHeight(kFoundHeight);
    // A company's INN has 10 digits and a person's 12. Any other length, an empty INN included,
    // also leads to the group without a KPP.
    const bool company = ParticipantInn().size() == 10;
    gbINN10->setVisible(company);
    gbInn12->setVisible(!company);
}

void TModFrm::sbAddMod12Click()
{
    const QString fiasId = edFias12->text().trimmed();
    // A FIAS id is a GUID in text form: 32 hexadecimal digits and 4 hyphens make 36 characters.
    if (fiasId.size() != 36) {
        ShowMessage(QStringLiteral("Код ФИАС должен состоять из 36 символов"));
        edFias12->setFocus();
        return;
    }
    // The empty KPP makes ModsAddBody leave that member out of the request.
    AddMod(fiasId, QString(), false);
}

void TModFrm::sbAddMod10Click()
{
    // A company may add a place by its KPP alone.
    const QString fiasId = edFias10->text().trimmed();
    if (!fiasId.isEmpty() && fiasId.size() != 36) {
        ShowMessage(QStringLiteral("Код ФИАС должен состоять из 36 символов"));
        edFias10->setFocus();
        return;
    }
    const QString kpp = edKPP->text().trimmed();
    if (kpp.size() != 9) {
        ShowMessage(QStringLiteral("КПП должен состоять из 9 чисел"));
        edKPP->setFocus();
        return;
    }
    AddMod(fiasId, kpp, true);
}

void TModFrm::AddMod(const QString &fiasId, const QString &kpp, bool company)
{
    // An index of -1 means that nothing was put into the combo; the current group then serves
    // instead.
    const QString group = cbPg->currentIndex() >= 0 ? cbPg->currentText() : ProductGroup;
    WebRequest r = TrueApiRequest(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/mods/add"));
    r.body = ModsAddBody(group, kpp, fiasId);
    const WebReply reply = SendRequest(r);
    if (reply.status == 0) {
        ShowMessage(QStringLiteral("Сервер честного знака не доступен, попробуйте позже"));
        return;
    }
    // Parsed before the status is checked because an error answer carries its explanation in the
    // same JSON.
    const nlohmann::json json = ParseReply(reply.text);
    if (reply.status != 200) {
        ShowMessage(QStringLiteral("Ошибка (") + QString::number(reply.status) + QStringLiteral(").")
                    + MemberText(json, "error_message"));
        return;
    }
    const auto results = json.is_object() ? json.find("results") : json.end();
    // The order of the tests matters: the iterator is compared and dereferenced only after the
    // reply is known to be an object.
    if (!json.is_object() || results == json.end() || !results->is_array() || results->empty()) {
        ShowMessage(QStringLiteral("Ошибка создания МОД. Попробуйте еще раз"));
        return;
    }
    // The request carries one place, so its outcome is the first result.
    const nlohmann::json &first = results->front();
    const QString code = MemberText(first, "code");
    // This is the code of the single result, not the HTTP status: here 200 is reported as an
    // error, and 201 with a count above zero means the place was added.
    if (code == QLatin1String("200")) {
        ShowMessage(QStringLiteral("Ошибка: ") + MemberText(first, "groupDescription"));
        return;
    }
    if (code != QLatin1String("201") || MemberText(first, "count").toLongLong() <= 0)
        return;

    const QString address = edAdres->text().trimmed();
    if (Markirovka)
        Markirovka->places->ShowAddedPlace({fiasId, address, kpp}, company);
    // The section is the INN and the keys end in the product group, so one place is remembered for
    // each such pair and a later one replaces it. Without an INN there is no section to write to.
    const QString inn = ParticipantInn();
    if (!inn.isEmpty()) {
        TIniFile ini(SettingsFileName());
        WriteSkippingFailure(ini, inn, QStringLiteral("fias_") + ProductGroup, fiasId);
        WriteSkippingFailure(ini, inn, QStringLiteral("adres_") + ProductGroup, address);
        if (company)
            WriteSkippingFailure(ini, inn, QStringLiteral("kpp_") + ProductGroup, kpp);
    }
    // OK leaves the form open with its fields as they are, ready for another place; any other
    // answer closes it.
    const int answer = CurrentDialogs().AskDialog(QStringLiteral("Место осуществления деятельности успешно добавлено")
                                                      + kCrLf + kCrLf + QStringLiteral("Добавить еще одно МОД?"),
                                                  MsgDlgType::Warning, mbOK | mbCancel);
    if (answer != mrOk)
        accept();
}
