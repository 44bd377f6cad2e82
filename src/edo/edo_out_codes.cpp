// "Просмотр кодов": the document's codes into the main code table, and for a ready OZON
// document the check of their status and owner before it goes out.
#include "edo/edo_out_form.h"

#include "codes/code_table.h"
#include "connection/core/suz_text.h"
#include "connection/national_system.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "documents/document_faces.h"
#include "documents/volume_sort_panel.h"
#include "edo/core/edo_doc_codes.h"
#include "edo/core/edo_load.h"
#include "edo/core/upd_columns.h"
#include "edo/edo_codes_transfer.h"
#include "edo/edo_out_modes.h"
#include "edo/message_form.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

// Columns of the main table the transfer fills and the status check adds.
constexpr int kCodesNameCol = 3;
constexpr int kCodesStatusCol = 3;
constexpr int kCodesOwnerCol = 12;

// A status check that did not answer for every code leaves names where statuses belong;
// read as statuses they would strip good codes from the document.
const QString kCodesUncheckedText =
    QStringLiteral("Проверка статусов кодов маркировки не завершена: получены ответы не на все коды.\r\n"
                   "Коды из документа не удалены");

} // namespace

void TEDO_OutForm::sbSkanEDOClick()
{
    TransferDocCodes();
}

bool TEDO_OutForm::CheckOzonCodes()
{
    const CodesOutcome outcome = TransferDocCodes();
    return outcome != CodesOutcome::Cancelled && outcome != CodesOutcome::Unchecked;
}

TEDO_OutForm::CodesOutcome TEDO_OutForm::TransferDocCodes()
{
    if (!EdoDocCodes || EdoDocCodes->isEmpty()) {
        ShowMessage(QStringLiteral("В выбранном документе отсутствуют коды маркировки"));
        return CodesOutcome::None;
    }
    PageContext &m = m_ctx;
    const QString mode = edEDO_id->text();
    if (mode == kModeOZ || mode == kModeOzOk) {
        ShipmentFace *shipment = Shipment();
        shipment->INN_Resiv->setText(edClientINN->text());
        shipment->edName_Resiv->setText(edClient->text());
        shipment->DocNamber->setText(edNamberSF->text());
        shipment->DateDoc->setDateTime(dpDateSF->dateTime());
        if (mode == kModeOzOk)
            m.OpenPage(shipment->Widget());
    }
    // One goods line's codes are taken from a copy: the document's list stays whole for a
    // later transfer of the whole document.
    const QStringList lines = cbVidEDO->currentText() == QStringLiteral("Позиция")
                                  ? edo::CodesOfGoodsLine(*EdoDocCodes, sgEDO->Cells(upd::kNo, sgEDO->Row()))
                                  : *EdoDocCodes;

    edo::FillCodeTable(m, lines);
    StringGrid *table = m.Codes().Grid();
    const int count = int(lines.size());

    // Multi-pack codes of the volume-sort groups tell the volume-sort grid what they hold.
    if (GroupRulesOf(ProductGroup).updVolumeSortRows) {
        if (auto *volumeSort = m.Window()->findChild<VolumeSortPanel *>(QStringLiteral("pOSU"))) {
            QList<QStringList> rows;
            for (int row = 0; row < count; ++row)
                if (const auto found = edo::VolumeSortRowOf(table->Cells(1, row), table->Cells(kCodesNameCol, row)))
                    rows.append({found->count, found->gtin, found->name});
            volumeSort->ShowDocumentRows(rows);
        }
    }

    m.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);

    if (mode != kModeOzOk) {
        close();
        CloseNationalSystemWindow();
        QApplication::processEvents();
        return CodesOutcome::Transferred;
    }

    // The OZON check: the codes' status and owner from the national system.
    if (!m.Codes().btnCheckClick()) {
        ShowMessage(kCodesUncheckedText);
        return CodesOutcome::Unchecked;
    }
    QList<edo::CheckedCode> checked;
    for (int row = 0; row < table->RowCount(); ++row)
        checked.append({table->Cells(1, row), table->Cells(kCodesStatusCol, row), table->Cells(kCodesOwnerCol, row)});
    const edo::RejectedCounts counts = edo::CountRejected(checked, m.Inn());
    TMessageForm *notice = MessageForm;
    if (!counts.Any() || !notice)
        return CodesOutcome::Clean;
    const struct {
        int count;
        QWidget *panel;
        QCheckBox *box;
        QString caption;
    } groups[] = {
        {counts.ozon, notice->pOz, notice->cbOZ,
         QStringLiteral("Владелец КИЗ уже ОЗОН (передавали УПД ранее) (%1 шт.)")},
        {counts.otherOwner, notice->pVlad, notice->cbVlad, QStringLiteral("Вы не являетесь владельцем кодов (%1 шт.)")},
        {counts.badStatus, notice->pError, notice->cbError, QStringLiteral("Коды в недопустимом статусе (%1 шт.)")},
        {counts.retired, notice->pVibil, notice->cbVibil, QStringLiteral("Коды выбыли из оборота (%1 шт.)")},
    };
    for (const auto &g : groups) {
        g.panel->setVisible(g.count != 0);
        g.box->setChecked(g.count != 0);
        if (g.count != 0)
            g.box->setText(g.caption.arg(g.count));
    }
    if (notice->exec() == QDialog::Accepted) {
        FormShow();
        return CodesOutcome::Applied;
    }
    edEDO_id->clear();
    QApplication::processEvents();
    close();
    return CodesOutcome::Cancelled;
}
