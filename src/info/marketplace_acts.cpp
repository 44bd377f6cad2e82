// A Wildberries acceptance act becomes a shipment, a buyout notice an outgoing УПД.
#include "info/marketplace_run.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/document_faces.h"
#include "edo/edo_out_form.h"
#include "info/core/marketplace_acts_reader.h"
#include "info/core/marketplace_texts.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

namespace {

// Fills the shipment page or the outgoing УПД window from a sheet that CBListSelect has already
// put into the code grid and classified. An act is rebuilt inside the grid into a code table, and
// the user is left on the shipment page with the document fields filled in. A notice only gets its
// goods lines read from the grid; they go into the УПД form, which runs through exec(), and the
// grid is cleared afterwards. Both paths take the number and date from the SheetKind and set the
// recipient through the same helper.
constexpr int kActColumns = 12;

// The shipment's recipient: the Wildberries entity the document names.
void SetRecipient(ShipmentFace *page, const QString &inn)
{
    page->INN_Resiv->setText(inn);
    PaintRequired(page->INN_Resiv, false);
    page->edName_Resiv->setText(marketplace::WildberriesName(inn));
}

} // namespace

// The table is converted first, and the counts that come back decide the rest: with no code kept,
// the method reports why and returns before any page is opened or document field filled.
void MarketplaceRun::ActToShipment(const marketplace::SheetKind &act)
{
    ShipmentFace *ship = Shipment();
    TEDO_OutForm *upd = EDO_OutForm;
    // An act without a recognized INN leaves the recipient as it stands on the page.
    if (!act.recipientInn.isEmpty())
        SetRecipient(ship, act.recipientInn);

    TableMode = QStringLiteral("CZ");
    marketplace::ActCodes codes;
    m.Codes().Grid()->EditTable([&](StringTable &table) { codes = marketplace::ActToCodeTable(table, act); });
    m.Codes().Titles()->SetColCount(kActColumns);
    m.Codes().Grid()->SetGridLineWidth(1);
    m.Codes().Titles()->SetCells(2, 0, QString());
    // CBListSelect returns right after this call with the bar still at 70, so it is hidden here.
    m.Codes().Progress()->hide();

    // A sheet with 5 unmarked goods and no code ends here with the number 5 in the message; one
    // with neither gets the second text.
    if (codes.kept == 0) {
        m.Codes().Clear();
        if (codes.unmarked > 0)
            ShowMessage(QStringLiteral("ВНИМАНИЕ!\r\nВ акте присутствовли товары без маркировки. Всего (")
                        + QString::number(codes.unmarked) + QStringLiteral(")") + QStringLiteral("\r\n")
                        + QStringLiteral("Они были удалены. Для отгрузки кодов не осталось"));
        else
            ShowMessage(QStringLiteral("ВНИМАНИЕ!\r\nВ акте нет ни одного кода (КИЗ). Отгружать нечего"));
        if (!CurrentToken.isEmpty())
            m.ShowTokenState(true);
        return;
    }

    TableMode = QStringLiteral("CZ");
    // NoticeToUpd puts "vikupWB" into this field; an act must not carry that mark on.
    upd->edEDO_id->clear();
    // A sales report loaded earlier shows this panel and one of the images; an act is shipped, not
    // withdrawn.
    m_receipt.pWB->hide();
    m_receipt.imgOZ->hide();
    m_receipt.imgWB->hide();
    m.OpenPage(Shipment()->Widget());
    ship->cbEDO->setChecked(true);
    // setChecked() emits no clicked(), so the handler is called by hand. The combo box handlers
    // below follow their setCurrentIndex() in the same way.
    ship->cbEDOClick();
    upd->edNamedok->setText(QStringLiteral("Акт приемки товара"));
    upd->edNamberdok->setText(act.number);
    upd->dtpDateDok->setDateTime(act.date);
    upd->cbVidDoc->setCurrentIndex(1);
    upd->cbVidDocChange();
    upd->cbFormatSF->setCurrentIndex(1);
    upd->cbFormatSFChange();
    // Set after both change handlers have run, so whatever they do to this box does not outlast
    // the act's choice.
    upd->cbOborot->setEnabled(true);
    upd->cbOborot->setCurrentIndex(1);
    PaintRequired(upd->cbOborot, false);
    // SetUpWithdrawal locks these two lists for a report; without this they would stay locked
    // after an act.
    m_receipt.cbPrichina->setEnabled(true);
    m_receipt.cbVidDoc->setEnabled(true);

    // Titles go by column position: the five blanks stand for columns 0 to 4, so "Наименование"
    // lands on column 5 and "Баркод" on column 10. Column 11 has no entry and stays untitled.
    ShowColumns({QString(), QString(), QString(), QString(), QString(), QStringLiteral("Наименование"),
                 QStringLiteral("Артикул продавца"), QStringLiteral("Размер"), QStringLiteral("Количество"), QString(),
                 QStringLiteral("Баркод")});
    m.Codes().CorrektColumn();
    m.ControlsChanged();

    if (codes.unmarked > 0)
        ShowMessage(QStringLiteral("ВНИМАНИЕ!\r\nВ акте присутствуют товары без маркировки. Всего (")
                    + QString::number(codes.unmarked) + QStringLiteral(")") + QStringLiteral("\r\n")
                    + QStringLiteral("Они были удалены"));

    ship->cbNameWB->show();
    ship->cbNameWB->setChecked(true);
    ship->cbNameWB->setEnabled(true);
    if (ship->ckbEaES->isChecked()) {
        ship->ckbEaES->setChecked(false);
        ship->ckbEaESClick();
        // Leaving the EAEU shipment brings back the last recipient: the act names its own.
        if (!act.recipientInn.isEmpty())
            SetRecipient(ship, act.recipientInn);
    }
    ship->ckbEaES->hide();
    // Boxes of the act go as they are: their codes are not checked one by one.
    upd->cbMono->setChecked(codes.boxCodes);
    // The box was enabled just above; for boxes it stays checked but locked.
    if (codes.boxCodes)
        ship->cbNameWB->setEnabled(false);

    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);
}

void MarketplaceRun::NoticeToUpd(const marketplace::SheetKind &notice)
{
    ShipmentFace *ship = Shipment();
    TEDO_OutForm *upd = EDO_OutForm;
    // Must come before the fields are filled, or it could wipe what is written below.
    upd->ClearTabEDO_OUT();
    // Stays without a value when no setting is stored, which NoticeGoodsLines can tell apart from
    // a stored empty text.
    std::optional<QString> rate;
    {
        TIniFile ini(SettingsFileName());
        const SettingName snoWB(TrimControls(m.Inn()), QStringLiteral("SnoWB"));
        if (SettingExists(ini, snoWB))
            rate = ReadSetting(ini, snoWB);
    }
    for (const QStringList &line :
         marketplace::NoticeGoodsLines(m.Codes().Grid()->Table(), notice, rate, SystemDecimalSeparator()))
        upd->sgEDO->AppendRow(line);

    // The recipient of a notice is a fixed INN; recipientInn is found for acts only.
    SetRecipient(ship, marketplace::kRwbInn);
    ship->DateDoc->setDateTime(notice.date);
    upd->edNamberdok->setText(notice.number);
    upd->dtpDateDok->setDateTime(notice.date);
    upd->edNamedok->setText(QStringLiteral("Уведомление о выкупе"));
    upd->edEDO_id->setText(QStringLiteral("vikupWB"));
    upd->edEdoStatus->setText(QStringLiteral("Черновик"));
    upd->exec();
    // The goods lines were copied into sgEDO above, so the sheet is no longer needed once exec()
    // returns.
    m.Codes().Clear();
}
