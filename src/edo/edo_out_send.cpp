// The outgoing УПД sent to EDO lite: uploaded, then kept there as a draft or signed, and
// its printed form shown.
#include "edo/edo_out_form.h"

#include "connection/gtin_list.h"
#include "connection/national_system.h"
#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "edo/core/edo_calls.h"
#include "edo/core/edo_texts.h"
#include "edo/core/new_upd_body.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_out_modes.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>

#include <optional>

namespace {

const QString kSendCrLf = QStringLiteral("\r\n");
const QString kDraftStatus = QStringLiteral("Черновик");
// The status EDO lite gives an outgoing document once it is sent.
constexpr int kSentStatusCode = 1;

// A mode word the window is opened with; any other non-empty text is the id of a draft
// already uploaded.
bool SendModeWord(const QString &mode)
{
    return mode == kModeWB || mode == kModeOZ || mode == kModeOzNull || mode == kModeVikupWB || mode == kModeDM
           || mode == kModeOzOk;
}

} // namespace

bool TEDO_OutForm::TakeLiteSellerId()
{
    edEdo->setText(GetEdoIdByInn(edSellerINN->text()));
    QApplication::processEvents();
    if (!edEdo->text().startsWith(QLatin1String("2LT-"))) {
        ShowMessage(QStringLiteral("Не удалось получить идентификатор ЭДО лайт") + kSendCrLf
                    + QStringLiteral("Заполните его самостоятельно"));
        edEdo->setFocus();
        PaintRequired(edEdo, true);
        return false;
    }
    PaintRequired(edEdo, false);
    return true;
}

void TEDO_OutForm::sbSignOUTClick()
{
    // The flow lets window messages run: a second press meanwhile would send twice. A sent
    // document is not signed or sent again.
    const QString status = edEdoStatus->text();
    if (m_sending || (!status.isEmpty() && status != kDraftStatus))
        return;
    const QScopedValueRollback<bool> sending(m_sending, true);

    // A cell being edited is taken in and the totals follow the grid.
    sgEDO->setFocus();
    CalkSumm();
    QApplication::processEvents();

    const QString mode = edEDO_id->text();
    if (mode == kModeDM)
        return;
    std::optional<HourglassScope> busy;

    // A window bound to a draft signs it as it was uploaded.
    if (mode.isEmpty() || SendModeWord(mode)) {
        if (!CheckBeforeBuild())
            return;
        if (!edEdo->text().startsWith(QLatin1String("2LT-"))) {
            const bool take =
                ConfirmedOk(QStringLiteral("Прямая отгрузка возможна только по ЭДО лайт а Вы указали идентификатор "
                                           "другого ЭДО")
                                + kSendCrLf + QStringLiteral("Заполнить идентификатор продавца данными из ЭДО лайт?"),
                            MsgDlgType::Warning);
            if (!take) {
                edEdo->setFocus();
                PaintRequired(edEdo, true);
                return;
            }
            if (!TakeLiteSellerId())
                return;
        }
        RenumberSortedRows();
        if (mode == kModeOZ && !AskOzonDocument())
            return;
        const int answer = ShowSignForm(QStringLiteral("Подписание исходящего документа"));
        if (answer != mrOk && answer != mrIgnore)
            return;

        busy.emplace();
        QApplication::processEvents();
        const upd::UpdFile built = BuildModeDocument();
        if (!built.Ok()) {
            busy.reset();
            ShowMessage(built.error);
            return;
        }
        const EdoUploadResult upload = PostOutgoingDoc_EDO(built.bytes, built.fileName);
        busy.reset();
        if (!upload.ok) {
            ShowMessage(upload.message.trimmed().isEmpty()
                            ? QStringLiteral("Не удалось загрузить файл информации продавца. Попробуйте позже")
                            : upload.message);
            return;
        }
        // From here on the window stands for the uploaded document.
        edEDO_id->setText(upload.id);
        DocumentKept();
        pPdf->show();
        sbViewPdf->setEnabled(true);
        AdvanceInvoiceNumber();
        const QString sellerInn = edSellerINN->text().trimmed();
        if (!sellerInn.isEmpty()) {
            TIniFile ini(SettingsFileName());
            WriteSetting(ini, keys::SFVid(sellerInn), QString::number(cbVidDoc->currentIndex()));
            WriteSetting(ini, keys::SFOborot(sellerInn), QString::number(cbOborot->currentIndex()));
        }
        if (answer == mrIgnore) {
            ShowMessage(QStringLiteral("Черновик УПД успешно сохранен в ЭДО лайт"));
            return;
        }
    }

    const QString id = edEDO_id->text();
    busy.emplace();
    const EdoContentResult content = GetOutgoingContent_EDO(id);
    if (!content.ok || content.bytes.isEmpty()) {
        busy.reset();
        ShowMessage(QStringLiteral("Не удалось получить документ для подписания"));
        return;
    }
    const EdoSignResult signature = PostOutgoingSign_EDO(id, content.bytes, SignerOf(ChosenThumbprint()));
    busy.reset();
    if (!signature.ok) {
        ShowMessage(signature.message);
        return;
    }
    // The window shows the document as sent, and as the list shows a sent one: only to be
    // looked at, saved or printed.
    edEdoStatus->setText(edo::EDO_StatusDokOutput(kSentStatusCode));
    ArrangeDocument(id);
    DocumentKept();
    ShowMessage(QStringLiteral("Документ отгрузки успешно подписан и отправлен по ЭДО"));

    // The card of each product remembers what it was sold at, and OZON's ids of it; a card
    // file that cannot be written costs nothing of the sent document.
    busy.emplace();
    const QString noPrice = QStringLiteral("0") + SystemDecimalSeparator() + QStringLiteral("00");
    const bool ozon = edClientINN->text().trimmed() == upd::kOzonInn;
    TIniFile cards(GtinCardIniFile());
    for (int row = 1; row < sgEDO->RowCount(); ++row) {
        const QString gtin = sgEDO->Cells(upd::kGtin, row).trimmed();
        if (gtin.isEmpty())
            continue;
        const QString price = sgEDO->Cells(upd::kPrice, row);
        if (!price.isEmpty() && price != noPrice) {
            cards.TryWriteString(gtin, QStringLiteral("price"), price);
            cards.TryWriteString(gtin, QStringLiteral("sno"), sgEDO->Cells(upd::kRate, row));
        }
        if (ozon) {
            cards.TryWriteString(gtin, QStringLiteral("OzonId"), sgEDO->Cells(upd::kOzonId, row));
            cards.TryWriteString(gtin, QStringLiteral("OzonArt"), sgEDO->Cells(upd::kProductCode, row));
        }
    }
}

void TEDO_OutForm::sbViewPdfClick()
{
    const QString id = edEDO_id->text();
    if (id.isEmpty() || SendModeWord(id))
        return;
    EdoPrintResult print;
    {
        HourglassScope busy;
        print = GetOutgoingPrint_EDO(id);
    }
    // No printed form: nothing to show, and nothing to say.
    if (!print.ok)
        return;
    const EdoPdfFile file = SaveOutgoingPdf(id, print.pdf);
    if (!file.ok) {
        ShowMessage(file.message);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.path));
}
