/*
 * Builds the report on the one marking code in the current row of the code grid. The click handler
 * requests the code's data and then its history, and both printing methods write their lines to
 * the text box of the shared InfoKM window, which opens once they are done. The data report clears
 * that box and the history report appends to it, so the data has to be printed first. The helpers
 * at the top turn reply members into display text and give an empty result for what is absent or
 * unreadable, which lets the printing code leave such lines out.
 */
#include "connection/suz_form.h"
#include "widgets/colors.h"

#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/core/code_tables.h"
#include "connection/core/suz_text.h"
#include "connection/report_box.h"
#include "connection/shell_links.h"
#include "core/text_helpers.h"
#include "info/info_km.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "services/json_reply.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using colors::kGreen;
using colors::kMaroon;
using colors::kRed;

// The items of a reply read as the readers of code information read it: the reply
// as the value of "results"; nothing when it is blank, "{}", not JSON or no array.
nlohmann::json ReplyItems(const QString &reply)
{
    const QString trimmed = TrimControls(reply);
    if (trimmed.isEmpty() || trimmed == QLatin1String("{}"))
        return nlohmann::json::array();
    const nlohmann::json parsed = ParseReply(trimmed);
    // An object or scalar reply also becomes an empty array, so callers need just one test,
    // empty(), before they take front() or loop.
    return parsed.is_array() ? parsed : nlohmann::json::array();
}

// A member that holds an object, or the JSON text of one.
nlohmann::json ObjectMember(const nlohmann::json &item, const char *key)
{
    // Absence, a wrong type and text that doesn't parse to an object all come back as a null
    // value, so the caller's is_object() test covers them together.
    if (!item.is_object())
        return nlohmann::json();
    const auto it = item.find(key);
    if (it == item.end())
        return nlohmann::json();
    if (it->is_object())
        return *it;
    if (it->is_string()) {
        // The member may arrive encoded twice, as a string such as "{\"cis\":\"...\"}"; it is
        // parsed once more to reach the object inside.
        const nlohmann::json parsed = ParseReply(QString::fromStdString(it->get<std::string>()));
        if (parsed.is_object())
            return parsed;
    }
    return nlohmann::json();
}

// Strings are taken out with get because dump() would keep their JSON quotes: the string "abc"
// prints as abc, while the number 15 goes through dump() and prints as 15.
QString ValueText(const nlohmann::json &value)
{
    if (value.is_null())
        return QString();
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// Characters 9-10, 6-7, 1-4 and 12-16 of an ISO stamp ("yyyy-mm-ddThh:mm...") as
// "dd.mm.yyyy" + separator + "hh:mm"; empty when the stamp is too short to hold them
// or they read as no date and time.
QString IsoDateTimeToStr(const QString &iso, const QString &separator)
{
    // The last character used is at index 15, hence the minimum of 16. "2024-03-05T14:07:59" gives
    // "05.03.2024", the separator and "14:07"; seconds and zone are dropped.
    if (iso.size() < 16)
        return QString();
    const QString text = IsoDateToStr(iso) + separator + iso.mid(11, 5);
    return ReadDateTime(text) ? text : QString();
}

// "dd.mm.yyyy" of an ISO date, or the date as received when it can't be cut so.
QString IsoDateOrAsReceived(const QString &iso)
{
    // "2024-03-05" becomes "05.03.2024". Text that fails the check is returned unchanged, so the
    // report line still shows what the system sent.
    const QString date = IsoDateToStr(iso);
    return ReadDateTime(date) ? date : iso;
}

// Pads to 40 characters, the column where the values of the report start. A longer label is not
// cut, so its value then follows without a gap.
QString Label(const QString &label)
{
    return label.leftJustified(40, QLatin1Char(' '));
}

} // namespace

// Runs both requests in turn and shows the window modally. The early returns after a message leave
// before ShowModal, so a failed request does not open the window with the report of an earlier
// code.
void TSUZ_Form::btnInfoOneKMClick()
{
    PageContext *main = MainWindowLinks().context;
    if (!main || !InfoKM)
        return;
    {
        // The inner block ends the hourglass before ShowModal, which doesn't return until the user
        // closes the window.
        HourglassScope busy;
        QCoreApplication::processEvents();

        const StringGrid *codes = main->Codes().Grid();
        const QString cell = codes->Cells(1, codes->Row());
        int status = 0;
        QString reply;
        // The request takes the code without surrounding control characters; the report heading
        // and the history request below use the cell text as it stands.
        InfoCIS_Full(CodesJsonArray({TrimControls(cell)}), status, reply);
        if (status == 0) {
            ShowMessage(kTrueApiNoAnswer);
            return;
        }
        // A refusal that carries an error_message ends here. One without it goes on to the report,
        // where a body that is no array of items prints as "not found".
        if (status != 200) {
            const QString error = MemberText(ParseReply(reply), "error_message");
            if (!error.isEmpty()) {
                ShowMessage(QStringLiteral("Ошибка: ") + error);
                return;
            }
        }
        PrintInfoOneCisTrueApi(reply, cell);

        int historyStatus = 0;
        QString history;
        InfoCIS_History(EscapeQueryValue(cell), historyStatus, history);
        // The history is an addition to the report: when its request fails, the window still opens
        // with the code's data and simply has no history section.
        if (historyStatus == 200)
            PrintHistoryCisTrueApi(history);
    }
    QCoreApplication::processEvents();
    InfoKM->ShowModal();
}

// Fills the box from the first item of the reply, since one code was asked for. The window object
// is reused between calls, so the box is cleared before anything is added.
void TSUZ_Form::PrintInfoOneCisTrueApi(const QString &reply, const QString &code, int mode)
{
    // The scanners pass 1; the report starts from an empty box all the same.
    Q_UNUSED(mode);
    if (!InfoKM)
        return;
    ReportBox box(InfoKM->reKod);
    box.Clear();
    box.Add(QStringLiteral("           ИНФОРМАЦИЯ О КОДЕ МАРКИРОВКИ"));
    box.Add(QStringLiteral("         ") + code);
    box.Add(QStringLiteral(" "));
    // The EAN-13 inside the code's GTIN.
    InfoKM->edEanT->setText(code.mid(3, 13));

    const nlohmann::json items = ReplyItems(reply);
    const auto notFound = [&box] {
        box.Colour(kRed);
        box.Add(QStringLiteral("КОД МАРКИРОВКИ НЕ НАЙДЕН В СИСТЕМЕ ИЛИ СОДЕРЖИТ ОШИБКУ!"));
        box.Add(QStringLiteral(" "));
    };
    if (items.empty()) {
        notFound();
        return;
    }
    const nlohmann::json &item = items.front();
    const QString errorMessage = MemberText(item, "errorMessage");
    // An error does not end the report. If the item also has cisInfo, its data follows the error
    // line; if not, the "not found" lines do.
    if (!errorMessage.isEmpty()) {
        box.Colour(kRed);
        box.Add(QStringLiteral("ОШИБКА (") + MemberText(item, "errorCode") + QStringLiteral(") ") + errorMessage);
    }
    // Without its information the item says only that the code was not found.
    const nlohmann::json info = ObjectMember(item, "cisInfo");
    if (!info.is_object()) {
        notFound();
        return;
    }
    const auto field = [&info](const char *key) { return MemberText(info, key); };
    // Prints nothing for an empty value, so callers can pass optional members unchecked. The
    // wrapped form is used for names and other texts that may be long; label and value are wrapped
    // together.
    const auto line = [&box](const QString &label, const QString &value, bool wrapped = false) {
        if (value.isEmpty())
            return;
        box.Add(wrapped ? WrapReportValue(label + value) : label + value);
    };
    // A stamp without a time, such as "2024-03-05", is under 16 characters and so leaves no line
    // here.
    const auto dateLine = [&box](const QString &label, const QString &iso) {
        const QString at = IsoDateTimeToStr(iso, QStringLiteral("  "));
        if (!at.isEmpty())
            box.Add(label + at);
    };

    line(QStringLiteral("Код идентификации (cis):                "), field("cis"));
    const QString parent = field("parent");
    if (!parent.isEmpty()) {
        box.Colour(kMaroon);
        // The prefix depends on length alone: a parent of exactly 25 characters gets "ATK=", one
        // of 18 is printed bare.
        box.Add(QStringLiteral("АГРЕГИРОВАН В УПАКОВКУ:                 ")
                + (parent.size() == 25 ? QStringLiteral("ATK=") : QString()) + parent);
    }
    line(QStringLiteral("Код товара (GTIN):                      "), field("gtin"));
    line(QStringLiteral("Наименование товара:                    "), field("productName"), true);
    line(QStringLiteral("Брэнд:                                  "), field("brand"), true);
    const QString status = field("status");
    if (!status.isEmpty()) {
        // INTRODUCED is the one status shown in green; the others are red. The raw status stays in
        // brackets beside its translation.
        box.Colour(status == QLatin1String("INTRODUCED") ? kGreen : kRed);
        box.Add(QStringLiteral("Статус товара/КИ:                       ") + StatusKM(status) + QStringLiteral(" (")
                + status + QLatin1Char(')'));
    }
    const QString statusEx = field("statusEx");
    // "EMPTY" is how the reply states that there is no extended status, so it is treated like a
    // missing one.
    if (!statusEx.isEmpty() && statusEx != QLatin1String("EMPTY"))
        box.Add(QStringLiteral("Расширенный статус КИ:                  (") + statusEx + QStringLiteral(") ")
                + StatusExtKM(statusEx));
    const QString reason = field("withdrawReason");
    // The raw value is tested first so that LK_Prichina isn't asked to translate an empty text;
    // line() then also drops the row if the translation itself is empty.
    if (!reason.isEmpty())
        line(QStringLiteral("Причина выбытия:                        "), LK_Prichina(reason), true);
    const QString group = field("productGroup");
    if (!group.isEmpty())
        box.Add(QStringLiteral("Товарная группа:                        ") + TovarGruppa(group) + QStringLiteral(" (")
                + group + QLatin1Char(')'));
    line(QStringLiteral("ТН ВЭД:                                 "), field("tnVedEaes"));
    const QString package = field("packageType");
    if (!package.isEmpty())
        line(QStringLiteral("Тип упаковки:                           "), TipUpak(package));
    line(QStringLiteral("Производитель товара:                   "), field("producerName"), true);
    line(QStringLiteral("ИНН производителя товара:               "), field("producerInn"));
    // The label begins with a Latin capital C, as the system has always written it.
    line(QStringLiteral("Cобственник товара:                     "), field("ownerName"), true);
    line(QStringLiteral("ИНН собственника товара:                "), field("ownerInn"));
    line(QStringLiteral("Текущий владелец товара (агент):        "), field("agentName"), true);
    line(QStringLiteral("ИНН агента:                             "), field("agentInn"));
    line(QStringLiteral("Экспортер:                              "), field("exporterName"), true);
    dateLine(QStringLiteral("Дата эмиссии КИ:                        "), field("emissionDate"));
    const QString emission = field("emissionType");
    if (!emission.isEmpty())
        line(QStringLiteral("Тип эмиссии:                            "), EmissionType(emission));
    dateLine(QStringLiteral("Дата производства:                      "), field("producedDate"));
    dateLine(QStringLiteral("Дата нанесения:                         "), field("applicationDate"));
    dateLine(QStringLiteral("Дата ввода в оборот:                    "), field("introducedDate"));
    dateLine(QStringLiteral("Дата окончания срока годности:          "), field("expirationDate"));
    line(QStringLiteral("Ветеринарно-сопроводительный документ:  "), TrimControls(field("prVetDocument")));
    const auto withdrawn = info.find("markWithdraw");
    // The flag counts when it is the boolean true or the exact string "true"; a number or "TRUE"
    // does not. The type checks come before get, which throws on a value of another type.
    if (withdrawn != info.end()
        && ((withdrawn->is_boolean() && withdrawn->get<bool>())
            || (withdrawn->is_string() && withdrawn->get<std::string>() == "true"))) {
        box.Colour(kRed);
        box.Add(QStringLiteral("ПРОДАН ПО ЧЕКУ НЕ ОТ ВЛАДЕЛЬЦА!         ДА"));
    }

    const nlohmann::json children = ArrayOrEmpty(info, "child");
    if (!children.empty()) {
        box.Add(QStringLiteral(" "));
        box.Add(QStringLiteral("---------------------------------------- "));
        box.Add(QStringLiteral("Дочерние коды в упаковке:                "));
        // The 40 spaces put each child code in the value column, under the values of the labelled
        // lines.
        for (const nlohmann::json &child : children)
            box.Add(QString(40, QLatin1Char(' ')) + ValueText(child));
    }

    const nlohmann::json permits = ArrayOrEmpty(info, "certDoc");
    if (!permits.empty()) {
        box.Colour(kMaroon);
        box.Add(QStringLiteral("               СВЕДЕНИЯ О РАЗРЕШИТЕЛЬНОЙ ДОКУМЕНТАЦИИ   "));
        for (const nlohmann::json &permit : permits) {
            // A recognised document type takes precedence and prints number and date. Without one,
            // the well numbers are printed if present; an entry with neither is passed over,
            // though the heading is already in the box.
            const QString kind = PermitDocTypeName(MemberText(permit, "type"));
            const QString wells = MemberText(permit, "wellNumber");
            if (!kind.isEmpty())
                box.Add(Label(kind) + MemberText(permit, "number") + QStringLiteral(" от ")
                        + IsoDateOrAsReceived(MemberText(permit, "date")));
            else if (!wells.isEmpty())
                box.Add(Label(QStringLiteral("Номера скважин: ")) + wells);
        }
    }

    const nlohmann::json licences = ArrayOrEmpty(info, "licences");
    if (!licences.empty()) {
        box.Colour(kMaroon);
        box.Add(QStringLiteral("             СВЕДЕНИЯ О ЛИЦЕНЗИЯХ НА ПОЛЬЗОВАНИЕ НЕДРАМИ  "));
        for (const nlohmann::json &licence : licences)
            box.Add(Label(QStringLiteral("Лицензия на пользование недрами:")) + MemberText(licence, "licenceNumber")
                    + QStringLiteral(" от ") + IsoDateOrAsReceived(MemberText(licence, "licenceDate")));
    }
}

// Appends to the box without clearing it, so it relies on PrintInfoOneCisTrueApi having run for
// the same code. Entries are first built as complete text items, then ordered by date and printed.
void TSUZ_Form::PrintHistoryCisTrueApi(const QString &reply)
{
    if (!InfoKM)
        return;
    ReportBox box(InfoKM->reKod);
    box.Add(QString());
    box.Add(QString(87, QLatin1Char('-')));
    box.Add(QStringLiteral("           ИСТОРИЯ КОДА МАРКИРОВКИ"));

    const nlohmann::json entries = ReplyItems(reply);
    if (entries.empty()) {
        box.Colour(kRed);
        box.Add(QStringLiteral("ИСТОРИЯ КОДА МАРКИРОВКИ НЕ НАЙДЕНА В СИСТЕМЕ"));
        box.Add(QStringLiteral(" "));
        return;
    }

    QStringList items;
    bool applied = false;
    for (const nlohmann::json &entry : entries) {
        // The stamp opens the item because the whole text, not a separate key, is later given to
        // CompareDateTimeAscending. An unreadable stamp leaves the item starting with the status
        // label.
        QString item = IsoDateTimeToStr(MemberText(entry, "operationDate"), QStringLiteral(" "))
                       + QStringLiteral("  Статус:               ") + StatusKM(MemberText(entry, "status"));
        // The test reads the translated status, and runs before document text joins the item, so
        // that text can't trigger it. Counting follows reply order, not the sorted order: of two
        // such entries the first received gets "(ОПЛАЧЕН)" and the second "(ПОЛУЧЕН)".
        if (item.contains(QStringLiteral("НАНЕСЕН"))) {
            item += applied ? QStringLiteral(" (ПОЛУЧЕН)") : QStringLiteral(" (ОПЛАЧЕН)");
            applied = true;
        }
        // An entry without a document asks for none.
        const QString docId = TrimControls(MemberText(entry, "docId"));
        // Each entry with a document costs one more request, made in turn. If it fails, the type
        // line is left out but the document ID is still printed.
        if (!docId.isEmpty()) {
            int status = 0;
            QString document;
            GetDocForIdTrueApi(docId, false, document, status);
            if (status == 200) {
                // The reply is an array of one document.
                nlohmann::json info = ParseReply(document);
                // Both branches yield a new value, so the first element is copied before the
                // assignment replaces the array that holds it. An empty array becomes null.
                if (info.is_array())
                    info = info.empty() ? nlohmann::json() : info.front();
                const QString type = MemberText(info, "type");
                // The 18 spaces match the width of "dd.mm.yyyy hh:mm" (16) plus two, which places
                // this label under the status label of the line above.
                item += QStringLiteral("\r\n                  Документ:             ") + TypeDocument(type);
            }
            item += kCrLf + WrapReportValue(QStringLiteral("                  ID документа:         ") + docId);
        }
        items << item;
    }

    // Oldest first. An entry whose date doesn't read can't be placed among the others:
    // such entries follow them, in reply order.
    QStringList dated;
    QStringList undated;
    for (const QString &item : std::as_const(items)) {
        try {
            // Comparing an item with itself is a probe: the result is ignored, and an unreadable
            // date shows as the exception. Sorting out such items here keeps the comparator from
            // throwing in the middle of the sort.
            CompareDateTimeAscending(item, item);
            dated << item;
        } catch (const std::invalid_argument &) {
            undated << item;
        }
    }
    // Stamps are cut to minutes, so operations at 14:07:10 and 14:07:50 compare as equal; the
    // stable sort keeps those in reply order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const QString &a, const QString &b) { return CompareDateTimeAscending(a, b) < 0; });
    for (const QString &item : std::as_const(dated) + undated)
        box.Add(item);
}
