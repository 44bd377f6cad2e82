// The outgoing УПД saved to an XML file, for upload by hand in the EDO operator's web account.
#include "edo/edo_out_form.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "core/text_helpers.h"
#include "edo/core/price_reader.h"
#include "edo/core/upd_body.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_marketplace.h"
#include "edo/edo_out_modes.h"
#include "edo/sign_form.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

namespace {

const QString kSaveCrLf = QStringLiteral("\r\n");
// The start of an EDO Lite id; AskSellerOperator asks its question when the seller's id begins
// otherwise.
const QString kLiteIdPrefix = QStringLiteral("2LT-");

// The modes whose document is saved from the window; any other mode word is the id of a
// document already uploaded, which is not.
bool SavedFromWindow(const QString &mode)
{
    // kModeOzOk is not in the list: AskOzonDocument sets it while the codes are checked, so a save
    // begun during the check ends here.
    return mode.isEmpty() || mode == kModeOZ || mode == kModeDM || mode == kModeWB || mode == kModeVikupWB
           || mode == kModeOzNull;
}

// The signer dialog's draft button offers the file while the save shows it, and is put back
// however the dialog closes.
class SaveButtonOnSignForm
{
public:
    // With no form the button is null and the object does nothing. Otherwise the form must outlive
    // it, since the destructor writes to the button.
    explicit SaveButtonOnSignForm(TSignForm *form) : m_button(form ? form->bbSave : nullptr)
    {
        if (!m_button)
            return;
        m_button->setText(QStringLiteral("Сохранить УПД в xml для загрузки в ЭДО"));
        m_button->setToolTip(QStringLiteral("Сохранить УПД в формате xml для загрузки в кабинете оператора ЭДО"));
    }
    ~SaveButtonOnSignForm()
    {
        if (!m_button)
            return;
        // The texts put back are fixed ones, not those found by the constructor, so a change of
        // the button's usual wording has to be made here too.
        m_button->setText(QStringLiteral("Сохранить черновик"));
        m_button->setToolTip(QStringLiteral("Сохранить черновик в ЭДО Лайт без подписания"));
    }
    SaveButtonOnSignForm(const SaveButtonOnSignForm &) = delete;
    SaveButtonOnSignForm &operator=(const SaveButtonOnSignForm &) = delete;

private:
    QPushButton *m_button;
};

// The document to write and the name the file dialog proposes.
struct SavedDocument {
    QByteArray bytes;
    QString fileName;
};

// Written beside the target and renamed over it, so a failure leaves neither a half file nor
// a changed old one. The system's reason when it fails.
QString WriteUpdFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short count or -1 is a failure. Returning without commit drops the temporary file, and the
    // target stays as it was.
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    // The rename happens here, so a full write is not yet a saved file.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

// Runs in a fixed order: checks, questions, building, file name, writing. A refusal or failure on
// the way ends the save, and only a file fully written reaches DocumentKept and the invoice
// number.
void TEDO_OutForm::sbSaveDocClick()
{
    // A cell being edited is taken in and the totals follow the grid.
    sgEDO->setFocus();
    CalkSumm();
    // Lets events queued by the change of focus run before the fields are read.
    QApplication::processEvents();

    // Kept for the whole save, because AskOzonDocument changes the field for a while.
    // BuildModeDocument reads the field again, so it must hold the same mode by then.
    const QString mode = edEDO_id->text();
    if (!SavedFromWindow(mode))
        return;
    if (!CheckBeforeBuild())
        return;
    // Wider than its name: it is true for xmlOZ and xmlWB as well. Only xmlDM and xmlOZ_null go
    // without the operator question and the signer dialog.
    const bool marketplaceFree = mode != kModeDM && mode != kModeOzNull;
    if (marketplaceFree && !AskSellerOperator())
        return;
    if (mode == kModeOZ && !AskOzonDocument())
        return;
    if (marketplaceFree) {
        // The block puts the button's texts back as soon as the dialog is answered, on the early
        // return too.
        SaveButtonOnSignForm button(SignForm);
        const int answer = ShowSignForm(QStringLiteral("Сохранение УПД в xml"));
        // Both mrOk and mrIgnore go on to the file; any other answer gives the save up.
        if (answer != mrOk && answer != mrIgnore)
            return;
    }

    // Built before a file name is asked for, so a refusal comes first. For most marketplace modes
    // this also draws the GUID that the 5.01 name below takes from edGuid.
    const upd::UpdFile built = BuildModeDocument();
    if (!built.Ok()) {
        ShowMessage(built.error);
        return;
    }
    const SavedDocument doc{built.bytes, built.fileName};
    const QString sellerInn = edSellerINN->text().trimmed();
    // The choice of kind and turnover is remembered for each seller, and only for documents built
    // from the window. It is written before the file dialog, so it stays even if that is
    // cancelled.
    if ((mode.isEmpty() || mode == kModeVikupWB) && !sellerInn.isEmpty()) {
        TIniFile ini(SettingsFileName());
        WriteSetting(ini, keys::SFVid(sellerInn), QString::number(cbVidDoc->currentIndex()));
        WriteSetting(ini, keys::SFOborot(sellerInn), QString::number(cbOborot->currentIndex()));
    }

    // A 5.01 file is proposed under its id without the extension; the extension comes after.
    const QString version = edVersUPD->text();
    // The buyer's id comes before the seller's, then the date without separators (5 March ends in
    // 0305) and the GUID. Versions 5.02 and 5.03 take the name made by the builder.
    const QString proposed = version == QLatin1String("5.02") || version == QLatin1String("5.03")
                                 ? doc.fileName
                                 : QStringLiteral("ON_NSCHFDOPPRMARK_") + edEdoB->text() + QLatin1Char('_')
                                       + edEdo->text() + QLatin1Char('_')
                                       + dpDateSF->date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
                                       + edGuid->text();
    QString path =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("XML-данные (*.xml)|*.xml"), proposed);
    if (path.isEmpty())
        return;
    // Only a name with no dot gets the extension: "upd" becomes "upd.xml", while "upd.1" has the
    // suffix "1" and is left alone.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".xml");
        // The dialog asked about the name without the extension; the file written is asked about here.
        if (QFileInfo::exists(path)
            && !ConfirmedOk(QFileInfo(path).fileName() + QStringLiteral(" уже существует.") + kSaveCrLf
                                + QStringLiteral("Вы хотите заменить его?"),
                            MsgDlgType::Warning))
            return;
    }

    // The file ends with a line break that the builders' bytes do not count.
    const QString failure = WriteUpdFile(path, doc.bytes + kSaveCrLf.toLatin1());
    if (!failure.isEmpty()) {
        ShowMessage(QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path) + kSaveCrLf + failure);
        return;
    }
    DocumentKept();
    // The number is taken only by a document that was written.
    if (mode.isEmpty())
        AdvanceInvoiceNumber();
    ShowMessage(QStringLiteral("Черновик УПД успешно записан в файл ") + QDir::toNativeSeparators(path));
}

// An own document is built from the window; a marketplace one is made out of the text in SignData
// with the window's values. Failures are returned in the error field and not shown, so the caller
// has to test Ok().
upd::UpdFile TEDO_OutForm::BuildModeDocument()
{
    const QString mode = edEDO_id->text();
    if (mode.isEmpty() || mode == kModeVikupWB)
        return BuildUpdDocument();
    upd::UpdFile doc;
    upd::MarketplaceResult built;
    if (mode == kModeDM) {
        // The change points at the grid's own table and not at a copy, so the grid must stay as it
        // is until the call returns. This mode draws no GUID and leaves edGuid alone.
        const upd::RateChange change{&sgEDO->Table(), edSummNoNds->text(), edSummNDS->text(), SystemDecimalSeparator(),
                                     m_ctx.Codes().StatusPanel(1)->text()};
        built = upd::TextXmlEdoDM(SignData, change);
    } else {
        // Gathered once: each call draws a new GUID, and the one in the document must be the one
        // shown in edGuid.
        const upd::MarketplaceParams params = GatherMarketplaceParams();
        // No file is named after a GUID that could not be drawn.
        if (params.guid.isEmpty()) {
            doc.error = QStringLiteral("Не удалось создать GUID документа");
            return doc;
        }
        edGuid->setText(params.guid);
        if (mode == kModeOZ) {
            built = upd::TextXmlEdoOZ(SignData, params);
        } else if (mode == kModeWB) {
            built = upd::TextXmlEdoWB(SignData, params);
        } else {
            // After the mode test of sbSaveDocClick only xmlOZ_null is left for this branch. It
            // alone is also given the column of codes and the participant's Ozon ids.
            TIniFile ozonIds(upd::OzonIdIniFile(ParticipantInn()));
            built = upd::TextXmlEdoOZnull(SignData, params, m_ctx.Codes().Grid()->Cols(1), ozonIds);
        }
    }
    // A refusal returns before the code count and the flags are touched; edGuid may already hold
    // the new GUID.
    if (built.Refused()) {
        doc.error = built.message;
        return doc;
    }
    // An empty count or flag text means the builder has nothing to say about it, so the window
    // keeps its own.
    if (!built.codeCount.isEmpty())
        edKM->setText(built.codeCount);
    if (!built.flags.isEmpty())
        edPriznakEdoFile->setText(built.flags);
    doc.bytes = upd::MarketplaceFileBytes(built.text);
    doc.fileName = built.fileName;
    return doc;
}

// True means the save goes on. Of the answers, only the first can stop it, when TakeLiteSellerId
// returns false.
bool TEDO_OutForm::AskSellerOperator()
{
    const QString inn = edSellerINN->text().trimmed();
    if (inn.isEmpty())
        return true;
    TIniFile ini(SettingsFileName());
    // Without a saved setting the answer is YES, so a seller is asked until told otherwise. Any
    // other saved value silences the question, as does an id that starts with the EDO Lite prefix.
    if (ReadSetting(ini, keys::SFWarning(inn), QStringLiteral("YES")) != QLatin1String("YES")
        || edEdo->text().startsWith(kLiteIdPrefix))
        return true;
    const int chosen = CurrentDialogs().ChooseButton(
        QStringLiteral("Не верный идентификатор ЭДО Лайт"),
        QStringLiteral("ВНИМАНИЕ!") + kSaveCrLf
            + QStringLiteral("Отгрузка возможна только по ЭДО лайт а Вы указали идентификатор другого оператора")
            + kSaveCrLf + QStringLiteral("Заполнить идентификатор продавца данными ЭДО лайт?"),
        {QStringLiteral("ДА"), QStringLiteral("НЕТ"), QStringLiteral("БОЛЬШЕ НЕ НАПОМИНАТЬ")});
    switch (chosen) {
    case 0: return TakeLiteSellerId();
    // Goes on with the other operator's id but leaves the field marked.
    case 1: PaintRequired(edEdo, true); return true;
    default:
        // Closing the question counts as not to be reminded again.
        PaintRequired(edEdo, false);
        // Saved under this seller's INN, so other sellers are still asked.
        WriteSetting(ini, keys::SFWarning(inn), QStringLiteral("NO"));
        return true;
    }
}

// Asks up to two questions: whether to check the codes, and whether to go on with goods that have
// none. False ends the save.
bool TEDO_OutForm::AskOzonDocument()
{
    if (edKM->text().isEmpty())
        edKM->setText(QStringLiteral("0"));
    bool isNumber = false;
    // The comma is taken as a decimal point, so "12,5" reads as 12.5. A count of 0 or a text that
    // is no number skips the check of codes.
    const double codes = edKM->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (isNumber && codes != 0) {
        const bool check = ConfirmedOk(
            QStringLiteral("ВНИМАНИЕ!") + kSaveCrLf
                + QStringLiteral("Вы подписываете готовый УПД от OZON, в котором могут быть ошибки ") + kSaveCrLf
                + kSaveCrLf + QStringLiteral("Проверить документ на наличие выбывших кодов и их дубликатов?"),
            MsgDlgType::Confirmation);
        if (check) {
            // The mode stands for the length of the check only: it goes back to xmlOZ after
            // success or an incomplete check, and stays empty if the user gave up. Left in place,
            // it would make SavedFromWindow refuse the next save.
            edEDO_id->setText(kModeOzOk);
            if (!CheckOzonCodes()) {
                // Given up in the check's notice (the mode emptied), or the check did not complete.
                if (!edEDO_id->text().isEmpty())
                    edEDO_id->setText(kModeOZ);
                return false;
            }
        }
        edEDO_id->setText(kModeOZ);
    }
    // An empty cell and "0" both count as no codes: cells "3", "", "0" and "1" give 2, and the
    // question names that number.
    int withoutCodes = 0;
    for (int row = 1; row < sgEDO->RowCount(); ++row) {
        const QString cell = sgEDO->Cells(upd::kCodes, row);
        if (cell.isEmpty() || cell == QLatin1String("0"))
            ++withoutCodes;
    }
    if (withoutCodes == 0)
        return true;
    return ConfirmedOk(QStringLiteral("ВНИМАНИЕ!") + kSaveCrLf + QStringLiteral("Не для всех товаров (всего ")
                           + QString::number(withoutCodes) + QStringLiteral(") указаны коды маркировки") + kSaveCrLf
                           + QStringLiteral("Отправить УПД без кодов маркировки?"),
                       MsgDlgType::Warning);
}

// Reads the window without changing it; the caller puts the new GUID into edGuid. The fields
// ending in File hold what ParseXML took from the id of the file read, apart from the signer's
// name and post entered in the window.
upd::MarketplaceParams TEDO_OutForm::GatherMarketplaceParams() const
{
    upd::MarketplaceParams p;
    p.sellerEdo = edEdo->text();
    p.buyerEdo = edEdoB->text();
    p.date = dpDateSF->date();
    p.sellerInn = edSellerINN->text();
    p.sellerName = edSeller->text();
    p.ogrn = edOGRN->text();
    p.post = edPost->text();
    p.surname = edSurnameP->text();
    p.name = edNameP->text();
    p.patronymic = edPatronymicP->text();
    // Any index but the first counts as format 5.03.
    p.format503 = cbFormatSF->currentIndex() != 0;
    p.version = edVersUPD->text();
    // Empty when no GUID could be drawn, which BuildModeDocument tests before it builds anything.
    p.guid = upd::NewUpdGuid();
    p.codeCount = edKM->text();
    p.tobaccoFlags = GroupRulesOf(ProductGroup).updTobaccoFlag;
    p.nameUpdFile = edNameUpdFile->text();
    p.dateEdoFile = edDateEdoFile->text();
    p.uidEdoFile = edUidEdoFile->text();
    p.surnameFile = edSurnameFile->text();
    p.nameFile = edNameFile->text();
    p.patronymicFile = edPatronymicFile->text();
    return p;
}
