// Look-ups of catalogue cards from the national-system window and the main code table:
// the card report of one GTIN in the code-information window.
#include "connection/catalogue_card.h"
#include "widgets/colors.h"

#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/permit_fill.h"
#include "catalogue/rd_fill_window.h"
#include "codes/code_table.h"
#include "codes/table_sort.h"
#include "connection/core/suz_text.h"
#include "connection/gtin_list.h"
#include "connection/report_box.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "core/product_groups.h"
#include "core/punycode.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "info/info_km.h"
#include "info/simple_browser.h"
#include "orders/order_station_page.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/json_reply.h"
#include "services/web_request.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>

namespace {

using colors::kMaroon;
using colors::kRed;

// The user declined the catalogue's wait.
constexpr int kDeclined = 65535;

// "Label:" and blanks up to 40 characters, then the value.
QString ReportLine(const QString &label, const QString &value)
{
    // leftJustified pads but does not cut, so a label of 40 or more characters stays whole and the
    // value follows it without a blank.
    return label.leftJustified(40, QLatin1Char(' ')) + value;
}

QString Wrapped(const QString &label, const QString &value)
{
    return WrapReportValue(ReportLine(label, value));
}

// A flag of a card: true, a number other than 0, or the text "true" / "1".
bool CardFlag(const nlohmann::json &card, const char *key)
{
    // Anything but an object has no flags, so an odd reply reads as "not set" instead of raising
    // an error.
    if (!card.is_object())
        return false;
    const auto it = card.find(key);
    if (it == card.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    // Text is trimmed and compared without regard to case: " TRUE " and "1" count as set, while
    // "yes" and "01" do not. Null, arrays and objects fall through to false.
    if (it->is_string()) {
        const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    }
    return false;
}

void SetPageVisible(TInfoKM *w, QWidget *page, bool visible)
{
    // The tab is looked up by its page, so the order of the tabs in the window does not matter
    // here.
    w->pcInfo->setTabVisible(w->pcInfo->indexOf(page), visible);
}

// A page address the browser pages may open: a web address, nothing else (a reply
// could name a local file or a script).
bool IsWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

// The card's page on the catalogue's web site answers 200: GET of the address with its
// (Cyrillic) domain in Punycode, no authorisation, not logged. Pages are fetched over
// HTTPS only.
bool ProductPageAnswers(const QUrl &address)
{
    // A plain http address passes IsWebAddress but is refused here without a request, and AddCard
    // then hides the catalogue tab.
    if (!IsWebAddress(address) || address.scheme().toLower() != QLatin1String("https"))
        return false;
    QUrl ascii = address;
    ascii.setHost(DomainToPunycode(address.host()));
    WebRequest r;
    // toEncoded returns plain ASCII with other characters percent-encoded, so fromLatin1 loses
    // nothing of the path or the query.
    r.url = QString::fromLatin1(ascii.toEncoded());
    r.keepAlive = 120;
    r.log = WebRequest::Log::Never;
    return SendRequest(r).status == 200;
}

// The error messages of a refused look-up: every errors[].message of the reply's
// result, each followed by CR LF.
QString ResultErrors(const QString &reply)
{
    // The "result" member is taken as text and parsed a second time, so the errors are looked up
    // in its own value and not in the outer reply.
    const nlohmann::json result = ParseReply(MemberText(ParseReply(reply), "result"));
    QString text;
    for (const nlohmann::json &error : ArrayOrEmpty(result, "errors")) {
        const QString message = MemberText(error, "message");
        // Entries without a message add no blank line. An empty return tells InfoOneTovarGS1 that
        // there is nothing to append to its own error text.
        if (!message.isEmpty())
            text += message + kCrLf;
    }
    return text;
}

// The lines of one card of the catalogue's reply; shows its product page and photo.
void AddCard(ReportBox &box, const nlohmann::json &card)
{
    const auto field = [&card](const char *key) { return MemberText(card, key); };
    box.Add(Wrapped(QStringLiteral("Наименование товара:"), field("good_name")));
    box.Add(Wrapped(QStringLiteral("Товарный знак:"), field("brand_name")));
    box.Add(Wrapped(QStringLiteral("ID товара в каталоге:"), field("good_id")));
    box.Add(Wrapped(QStringLiteral("Статус в каталоге:"), CardStatusText(field("good_status"))));
    // Kept in a variable because it is needed twice: for the purpose line here and for the list of
    // set members further down.
    const bool isSet = CardFlag(card, "is_set");
    QString purpose = QStringLiteral("Единица товара");
    // The flags are tried in this order and the first one set wins: a card with both is_set and
    // is_tech_gtin is reported as "НАБОР". A card with none of them keeps the text for a single
    // item.
    if (isSet)
        purpose = QStringLiteral("НАБОР");
    else if (CardFlag(card, "is_kit"))
        purpose = QStringLiteral("КОМПЛЕКТ");
    else if (CardFlag(card, "is_tech_gtin"))
        purpose = QStringLiteral("Техническая карточка");
    box.Add(Wrapped(QStringLiteral("Назначение карточки:"), purpose));
    // Only the dates are left out when empty; the lines above appear even without a value. The
    // dates are short and go in without wrapping.
    for (const auto &[label, key] :
         {std::pair{"Дата создания карточки:", "create_date"}, std::pair{"Дата первой публикации:", "first_sign_date"},
          std::pair{"Дата последнего изменения:", "update_date"}}) {
        const QString date = field(key);
        if (!date.isEmpty())
            box.Add(ReportLine(QString::fromUtf8(label), date));
    }

    TInfoKM *w = InfoKM;
    const QString url = field("good_url");
    if (!url.isEmpty()) {
        const QUrl address(url);
        // This sends a request and waits for its answer while the report is being built. The tab
        // is shown only when the page answered, so the browser is not sent to an address that has
        // just failed.
        const bool shown = ProductPageAnswers(address);
        SetPageVisible(w, w->tsKatalog, shown);
        if (shown)
            w->wbKatalog->Navigate(address);
    }
    const QUrl photo(field("good_img"));
    // The photo is not fetched beforehand, only its address is checked, and http is accepted here,
    // unlike for the product page. The tab is set for each card in turn, so the last card of a
    // reply decides whether it shows.
    const bool withPhoto = !field("good_img").isEmpty() && IsWebAddress(photo);
    SetPageVisible(w, w->tsFoto, withPhoto);
    if (withPhoto)
        w->wbFoto->Navigate(photo);

    const nlohmann::json identifiers = ArrayOrEmpty(card, "identified_by");
    if (!identifiers.empty()) {
        box.Colour(kMaroon);
        box.Add(QStringLiteral("-----------------------  Информация об упаковках ---------------------------"));
        box.Add(QString());
        // Each identifier gives two lines. Type "gtin", level "box" and multiplier "12" give
        // "Глобальный штрих-код GTIN:" with the code, then "Уровень упаковки:" with "Транспортная
        // (box) 12 шт.".
        for (const nlohmann::json &id : identifiers) {
            box.Add(Wrapped(IdentifierTypeText(MemberText(id, "type")) + QLatin1Char(':'), MemberText(id, "value")));
            box.Add(Wrapped(QStringLiteral("Уровень упаковки:"), PackageLevelLabel(MemberText(id, "level"))
                                                                     + QLatin1Char(' ') + MemberText(id, "multiplier")
                                                                     + QStringLiteral(" шт.")));
        }
        box.Colour(kMaroon);
        box.Add(QStringLiteral("--------------------------- Реквизиты товара -------------------------------"));
        box.Add(QString());
    }
    for (const nlohmann::json &attr : ArrayOrEmpty(card, "good_attrs")) {
        QString value = MemberText(attr, "attr_value");
        // The unit is trimmed before the test, so one that comes out empty adds no trailing blank.
        // Value "250" with unit "г" gives "250 г".
        const QString unit = TrimControls(MemberText(attr, "attr_value_type"));
        if (!unit.isEmpty())
            value += QLatin1Char(' ') + unit;
        box.Add(Wrapped(MemberText(attr, "attr_name") + QLatin1Char(':'), value));
    }
    const nlohmann::json members = ArrayOrEmpty(card, "set_gtins");
    // Both conditions count: a card that carries set_gtins without the is_set flag gets no list of
    // members.
    if (isSet && !members.empty()) {
        box.Colour(kMaroon);
        box.Add(QStringLiteral("-----------------------------  Состав набора -------------------------------"));
        box.Add(QString());
        for (const nlohmann::json &member : members)
            box.Add(
                ReportLine(QStringLiteral("ГТИН:    ") + MemberText(member, "gtin") + QStringLiteral("    Количество:"),
                           MemberText(member, "quantity")));
    }
    box.Add(QString());
    // The rule of 77 signs closes a card, which keeps the cards apart when a reply holds several.
    box.Add(QString(77, QLatin1Char('=')));
    box.Add(QString());
}

} // namespace

QString PackageLevelLabel(const QString &code)
{
    static const std::pair<const char *, const char *> kTexts[] = {
        {"trade-unit", "Потребительская"},
        {"inner-pack", "Групповая потребительская"},
        {"box", "Транспортная"},
        {"layer", "Слой на паллете"},
        {"pallet", "Паллета"},
        {"metro-unit", "Метро-юнит"},
        {"show-pack", "Шоу-пак"},
    };
    // This text stays when no key matches. The code is appended in brackets either way, so a level
    // the table does not know can still be read in the report.
    QString text = QStringLiteral("Не известен");
    for (const auto &[key, name] : kTexts)
        if (code == QLatin1String(key))
            text = QString::fromUtf8(name);
    return text + QStringLiteral(" (") + code + QLatin1Char(')');
}

QString IdentifierTypeText(const QString &type)
{
    static const std::pair<const char *, const char *> kTexts[] = {
        {"gtin", "Глобальный штрих-код GTIN"},
        {"ntin", "Локальный штрих-код NTIN"},
        {"ltin", "Локальный штрих-код LTIN (весовой)"},
        {"sku", "Локальный ID товарной позиции (артикул)"},
        {"barcode", "Штрих-код Barcode"},
    };
    for (const auto &[key, text] : kTexts)
        if (type == QLatin1String(key))
            return QString::fromUtf8(text);
    // Matching is exact and case-sensitive, so "GTIN" in capitals ends here too. Unlike
    // PackageLevelLabel, the unknown type itself is not shown.
    return QStringLiteral("Не известный код");
}

// Reads the public card of one GTIN and writes it as a report into InfoKM->reKod. With a mode
// other than 0 the report starts afresh and the window opens modally. With mode 0 the lines are
// appended to what the caller has written, and showing the window is left to the caller.
void TSUZ_Form::InfoOneTovarGS1(const QString &gtin, int mode)
{
    if (!InfoKM)
        return;
    lbErr->clear();
    const WebReply answer = NkGetPublicCard(gtin, 300);
    if (answer.status == 0) {
        ShowMessage(QStringLiteral("Национальный каталог не доступен или отсутствует интернет"));
        return;
    }
    ReportBox box(InfoKM->reKod);
    // 429 is let through because the code below handles it with the waiting time from the headers.
    // Any other refusal ends in a message, before the EAN-13 field is changed or a report line is
    // added.
    if (answer.status != 200 && answer.status != 429) {
        QString text = QStringLiteral("Ошибка получения данных из GS1 РУС (") + QString::number(answer.status)
                       + QStringLiteral("). ") + TrueApiStatusText(answer.status);
        const QString errors = answer.text.isEmpty() ? QString() : ResultErrors(answer.text);
        if (!errors.isEmpty())
            text += kCrLf + errors;
        ShowMessage(text);
        return;
    }
    const bool limited = answer.status == 429;
    if (limited) {
        // The seconds come from the reply's headers. Without them there is neither a dialog nor a
        // red warning line, and the report simply goes on.
        if (const std::optional<int> wait = RetryAfterSeconds(answer.headerText)) {
            const QString seconds = QString::number(*wait);
            // Only the user's attention is asked for: the answer changes nothing.
            CurrentDialogs().AskDialog(
                QStringLiteral("Информация по GTIN, не принадлежащих производителю, ограничена со "
                               "стороны GS1\r\nСледующий запрос будет возможен через ")
                    + seconds + QStringLiteral(" сек."),
                MsgDlgType::Warning, mbOK | mbCancel);
            box.Clear();
            box.Colour(kRed);
            box.Add(QStringLiteral("ВНИМАНИЕ! ОГРАНИЧЕНИЕ GS1 РУС!!! СЛЕДУЮЩИЙ ЗАПРОС ВОЗМОЖЕН ЧЕРЕЗ ") + seconds
                    + QStringLiteral(" сек."));
        }
    }

    // The report and the EAN-13 field take a 14-digit GTIN without its leading 0.
    QString shown = gtin;
    // For example "04601234567893" is shown as "4601234567893". A 14-digit GTIN that starts with
    // another digit stays whole, since dropping that digit would name a different code.
    if (shown.size() == 14 && shown.startsWith(QLatin1Char('0')))
        shown.remove(0, 1);
    InfoKM->edEanT->setText(shown);

    if (mode != 0) {
        box.Clear();
    } else {
        box.Add(QString());
        box.Add(QString());
    }
    box.Add(QStringLiteral(" "));
    box.Add(QStringLiteral("           ИНФОРМАЦИЯ О КАРТОЧКЕ ИЗ ГС1 РУС"));
    box.Add(QStringLiteral(" "));

    // "{}" is how the catalogue says that it does not know the GTIN. It is compared as text before
    // parsing, because afterwards it would look the same as a reply without cards and would get
    // the message about a broken structure.
    if (!limited && TrimControls(answer.text) == QLatin1String("{}")) {
        box.Add(QStringLiteral("Глобальный код (штрих-код):         ") + shown);
        box.Add(QStringLiteral(" "));
        box.Colour(kRed);
        box.Add(QStringLiteral("ГЛОБАЛЬНЫЙ КОД ТОВАРА НЕ ЗАРЕГИСТРИРОВАН В ГС1!"));
        box.Add(QStringLiteral(" "));
    } else {
        // The body of a 429 reply is not parsed. A null JSON value counts as empty, so the loop
        // below runs zero times for it.
        const nlohmann::json cards = limited ? nlohmann::json() : ArrayOrEmpty(ParseReply(answer.text), "result");
        if (cards.empty()) {
            box.Colour(kRed);
            box.Add(QStringLiteral("Ошибка в структуре принятых данных"));
        }
        for (const nlohmann::json &card : cards)
            AddCard(box, card);
    }
    // A caller that continues a report of its own shows the window itself. An unknown GTIN
    // or an unreadable reply is shown as well: the report is the only answer the user gets.
    if (mode != 0)
        InfoKM->ShowModal();
}

// Takes 13 characters for an EAN-13 or 14 for a GTIN. Other lengths get a message and the focus
// goes back to the field, without a request.
void TSUZ_Form::sbSearchGtinClick()
{
    const QString text = tsSUZ->cbGtin->currentText();
    const qsizetype length = TrimControls(text).size();
    if (length != 13 && length != 14) {
        ShowMessage(QStringLiteral("Введите ГТИН или EAN-13 для просмотра реквизитов"));
        tsSUZ->cbGtin->setFocus();
        return;
    }
    InfoOneTovarGS1(text, 1);
}

void CheckChosenCodeInCatalogue(CodeTable &codes)
{
    if (!InfoKM || !SUZ_Form)
        return;
    const StringGrid *grid = codes.Grid();
    // Column 1 of the code table holds the code, which may be a bare GTIN, a full marking code or
    // a package number. The length tells them apart from here on.
    QString code = TrimControls(grid->Cells(1, grid->Row()));
    // An SSCC has 18 digits, or 20 with its application identifier "00" in front. It numbers a
    // package and not a product, so there is no GTIN in it to look up.
    if (code.size() == 18 || (code.size() == 20 && code.startsWith(QLatin1String("00")))) {
        ShowMessage(QStringLiteral("В ГС1 РУС отсутствует информация об SSCC-упаковках\r\n"
                                   "Проверка возможна только по GTIN или штрих-коду!"));
        return;
    }
    // The test for 29 characters has to come first, because such a code also satisfies the second
    // test. In the others the GTIN stands after "01", and mid(3, 13) skips its first digit as
    // well: "010460123456789321..." gives "4601234567893". Codes shorter than 17 characters go on
    // unchanged.
    if (code.size() == 29)
        code = code.left(13);
    else if (code.size() >= 17)
        code = code.mid(3, 13);
    // The title has to be set before the call, which opens the window modally and returns only
    // after the user closes it.
    InfoKM->setWindowTitle(QStringLiteral("Информация о товаре в ГС1 РУС"));
    SUZ_Form->InfoOneTovarGS1(code, 1);
}

void CopyProductColumns(StringGrid *grid, int from, int to)
{
    // Columns 0 to 2 are left alone, so the target row keeps its own number and its own code while
    // it takes over the product data.
    for (int col = 3; col < grid->ColCount(); ++col)
        grid->SetCells(col, to, grid->Cells(col, from));
}

// Fills one table row from the card of a GTIN and returns what FillCodesFromCatalogue should do
// next. 0 and kDeclined end the fill, 429 means that the wait is over and the same row should be
// asked again, and any other value is the HTTP status and lets the fill go on.
int TSUZ_Form::InfoTovarGS_sgKod(const QString &gtin, int row)
{
    PageContext *main = MainWindowLinks().context;
    if (!main)
        return 0;
    // The participant's own card first; another's card is read from the public ones.
    WebReply answer = NkGetOwnCard(gtin, 300);
    if (answer.status == 0) {
        ShowMessage(QStringLiteral("Сервер Национального каталога не доступен или отсутствует интернет"));
        return 0;
    }
    int wait = 0;
    // 403 is the catalogue's answer for a card that is not the participant's own, so the public
    // one is asked instead. From here on `answer` is that second reply, and the tests below apply
    // to it.
    if (answer.status == 403) {
        answer = NkGetPublicCard(gtin, 300);
        // A waiting time of 0 or less is replaced by 120 seconds. Without the header `wait` stays
        // 0.
        if (const std::optional<int> seconds = RetryAfterSeconds(answer.headerText))
            wait = *seconds > 0 ? *seconds : 120;
    }
    if (answer.status == 429) {
        const int choice = CurrentDialogs().AskDialog(
            QStringLiteral("Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1 100 "
                           "запросами \r\nДля продолжения заполнения требуется перерыв ")
                + QString::number(wait) + QStringLiteral(" сек.\r\nВы уверены, что готовы к такому ожиданию?"),
            MsgDlgType::Warning, mbOK | mbCancel);
        if (choice != mrOk)
            return kDeclined;
        QPlainTextEdit *left = MainWindowLinks().waitCountdown;
        left->setPlainText(QString::number(wait));
        left->show();
        // The loop runs wait + 1 times: for 3 seconds it sleeps at k = 3, 2, 1 and 0, which makes
        // four seconds in all. Events are processed at each step so that the countdown is
        // repainted.
        for (int k = wait; k >= 0; --k) {
            Wait(1000);
            left->setPlainText(QString::number(k));
            QCoreApplication::processEvents();
        }
        left->hide();
        // Nothing has been written to the row yet; the caller has to repeat the call to fill it.
        return 429;
    }
    if (answer.status != 200)
        return answer.status;
    if (TrimControls(answer.text) == QLatin1String("{}"))
        return 0;

    StringGrid *grid = main->Codes().Grid();
    StringGrid *titles = main->Codes().Titles();
    // Cards of one reply are written to the same row, so a later card overwrites the cells of an
    // earlier one.
    for (const nlohmann::json &card : ArrayOrEmpty(ParseReply(answer.text), "result")) {
        grid->SetCells(5, row, MemberText(card, "good_name"));
        grid->SetCells(4, row, MemberText(card, "good_detailed_status"));
        const nlohmann::json attrs = ArrayOrEmpty(card, "good_attrs");
        // Attributes go by position: the first lands in column 6, the next in column 7. Titles are
        // taken from row 0 only, with a number two below the column's, so column 6 is tagged "(4)"
        // in line with "Pr3" for column 5.
        for (int i = 0; i < int(attrs.size()); ++i) {
            grid->SetCells(i + 6, row, MemberText(attrs[size_t(i)], "attr_value"));
            if (row == 0)
                titles->SetCells(i + 6, 0,
                                 MemberText(attrs[size_t(i)], "attr_name") + QStringLiteral(" (")
                                     + QString::number(i + 4) + QLatin1Char(')'));
        }
    }
    return answer.status;
}

void GetAllRekvizitGS(CodeTable &codes, const nk::CodeFillRules &rules, const QString &formCaption)
{
    HourglassScope busy;
    ProcessEventsWithoutInput();
    StringGrid *grid = codes.Grid();
    StringGrid *titles = codes.Titles();
    const QStringList gtins = nk::CodeTableGtins(grid->Table());
    // The fill gathers the cards in a table of its own: nothing the card forms show is touched.
    StringTable work = nk::CodeFillWorkTable(rules, gtins);
    TIniFile ini(SettingsFileName());
    const int batchSize = RdBatchSize(ini, MainInn());
    // The group's form shows the count of cards a request of its fill asks.
    if (!MainInn().trimmed().isEmpty())
        if (CardForm *form = nk::CardFormOfCaption(formCaption))
            if (auto *count = form->findChild<QSpinBox *>(QStringLiteral("udKolGs")))
                count->setValue(batchSize);
    nk::FetchCodeFillCards(rules, work, gtins, batchSize, RdFillWindowHooks(codes.Progress()));
    ProcessEventsWithoutInput();
    // When no card was found the code table is left as it was, because up to this point only the
    // work table has been filled.
    if (!nk::CodeFillFound(work)) {
        ShowMessage(nk::CodeFillNothingFoundText());
        return;
    }
    int missing = 0;
    // ApplyCodeFill writes the titles and the rows together, so both tables are opened for editing
    // around the one call.
    titles->EditTable([&](StringTable &header) {
        grid->EditTable([&](StringTable &table) { missing = nk::ApplyCodeFill(rules, work, table, header); });
    });
    codes.CorrektColumn();
    if (missing > 0)
        ShowMessage(nk::CodeFillMissingText(missing));
}

void FillCodesFromCatalogue(CodeTable &codes, const std::function<void()> &starting)
{
    // The fill lets events run, so the menu command can arrive again while it works. The hourglass
    // held below makes such a second call return here.
    if (HourglassShown() || !SUZ_Form)
        return;
    starting();
    // Groups with this rule are filled in batches through the work table. The others go on below,
    // with one request for each run of equal GTINs. The return also applies when no descriptor is
    // found, so a group never falls from the first way into the second.
    if (GroupRulesOf(ProductGroup).cardFormFillsTable) {
        // A caption of a product group whose fill another caption's form owns ("lp") takes that one.
        if (const nk::CardDescriptor *group = nk::CodeFillDescriptor(ProductGroup, MainGroupCaption()))
            GetAllRekvizitGS(codes, group->codeFill, group->caption);
        return;
    }

    HourglassScope busy;
    StringGrid *grid = codes.Grid();
    StringGrid *titles = codes.Titles();
    QProgressBar *const progress = codes.Progress();
    progress->setRange(0, grid->RowCount());
    progress->setValue(0);
    progress->show();

    grid->BeginUpdate();
    for (int row = 0; row < grid->RowCount(); ++row)
        grid->SetCells(5, row, QString());
    grid->EndUpdate();
    titles->SetCells(5, 0, QString());
    for (StringGrid *g : {grid, titles}) {
        g->SetColCount(6);
        for (int col : {2, 3, 4})
            g->SetColWidths(col, -1);
        g->SetColWidths(5, 2000);
    }
    // Sorting by code brings equal GTINs next to each other. The loop below compares only with the
    // previous GTIN, so without the sort repeated products would be requested again.
    SortGridRows(grid, 1);
    grid->BeginUpdate();
    // The sort has moved the rows, so the numbers in column 0 are written anew.
    for (int row = 0; row < grid->RowCount(); ++row)
        grid->SetCells(0, row, QString::number(row + 1));
    grid->EndUpdate();
    // 50 columns leave 6 to 49 for attributes, which is room for 44 of them.
    grid->SetColCount(50);
    titles->SetColCount(50);

    QString lastGtin;
    int lastRow = -1;
    for (int row = 0; row < grid->RowCount(); ++row) {
        // The bar moves ten rows at a time and runs ahead of the work. With 25 rows it is set to
        // 10 at row 0 and 20 at row 10; the 30 at row 20 lies beyond the maximum, and QProgressBar
        // ignores it.
        if (row % 10 == 0)
            progress->setValue(progress->value() + 10);
        QString gtin = TrimControls(grid->Cells(1, row));
        // Too short for a GTIN, or a package number of 18 or 25 characters: such rows are passed
        // over without a request.
        if (gtin.size() < 13 || gtin.size() == 18 || gtin.size() == 25)
            continue;
        if (gtin.size() != 13 && gtin.size() != 14)
            gtin = gtin.mid(3, 13);
        if (gtin == lastGtin) {
            CopyProductColumns(grid, lastRow, row);
            continue;
        }
        int result = SUZ_Form->InfoTovarGS_sgKod(gtin, row);
        if (result == 0 || result == kDeclined)
            break;
        // The wait has already been served inside the call, so the row is asked once more. If the
        // second call is limited too, it runs its own dialog and countdown, and the fill then
        // moves on.
        if (result == 429) {
            result = SUZ_Form->InfoTovarGS_sgKod(gtin, row);
            if (result == 0 || result == kDeclined)
                break;
        }
        // Remembered only after a request, so copies are taken from the row that was filled by it.
        lastGtin = gtin;
        lastRow = row;
    }

    // Reached after a break as well, so a fill that was stopped halfway still gets its title and
    // hides the progress bar.
    codes.CorrektColumn();
    grid->SetColWidths(2, -1);
    titles->SetCells(2, 0, QString());
    titles->SetColWidths(2, -1);
    titles->SetCells(5, 0, QStringLiteral("Наименование (Pr3)"));
    progress->setValue(0);
    progress->hide();
}
