// A УПД text read into the outgoing-УПД window.
#include "edo/edo_out_form.h"

#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "edo/core/upd_reader.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The date of a document; an invalid one (not read, or absent where the reading asks for
// one) is the current date and time.
void SetDocDate(QDateTimeEdit *edit, const QDate &date)
{
    if (date.isValid())
        edit->setDateTime(date.startOfDay());
    else
        edit->setDateTime(QDateTime::currentDateTime());
}

// Index changes the reading makes run no change handler of their own: the reading calls
// the handlers it needs itself.
void SetIndex(QComboBox *combo, int index)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

void SetParty(const upd::UpdParty &party, QLineEdit *inn, QLabel *kppLabel, QLineEdit *kpp, QLineEdit *name,
              QLineEdit *address)
{
    inn->setText(party.inn);
    kpp->setText(party.kpp);
    name->setText(party.name);
    address->setText(party.address);
    if (party.kppVisible) {
        kppLabel->setVisible(*party.kppVisible);
        kpp->setVisible(*party.kppVisible);
    }
}

} // namespace

void TEDO_OutForm::ParseXML()
{
    for (QLineEdit *edit :
         {edEdo, edEdoB, edVersUPD, edSurnameFile, edNameFile, edPatronymicFile, edNameUpdFile, edEdoBFile, edEdoFile,
          edDateEdoFile, edUidEdoFile, edPriznakEdoFile, edNamberdok, edSummNoNds})
        edit->clear();
    cbMono->setChecked(false);
    sgEDO->SetGridLineWidth(1);
    sgEDO->SetFixedCols(1);

    upd::UpdDocument doc = upd::ReadUpd(UpdXmlText, SystemDecimalSeparator());

    // Format: the change handler writes "5.01" or "5.03" and fills the turnover kinds.
    if (doc.version)
        edVersUPD->setText(*doc.version);
    {
        const QSignalBlocker block(cbFormatSF);
        cbFormatSF->setCurrentText(doc.format503 ? QStringLiteral("5.03") : QStringLiteral("5.01"));
    }
    cbFormatSFChange();
    if (doc.fileId) {
        const upd::UpdFileId &id = *doc.fileId;
        edNameUpdFile->setText(id.nameUpd);
        if (id.receiver) {
            edEdoB->setText(*id.receiver);
            edEdoBFile->setText(*id.receiver);
        }
        if (id.sender) {
            edEdo->setText(*id.sender);
            edEdoFile->setText(*id.sender);
        }
        edDateEdoFile->setText(id.date);
        edUidEdoFile->setText(id.uid);
        edPriznakEdoFile->setText(id.flags);
        edSurnameFile->setText(id.surname);
        edNameFile->setText(id.name);
        edPatronymicFile->setText(id.patronymic);
    }

    SetIndex(cbVidDoc, doc.kind);
    cbVidDocChange();

    if (doc.senderId)
        edEdo->setText(*doc.senderId);
    if (doc.receiverId)
        edEdoB->setText(*doc.receiverId);

    if (doc.number)
        edNamberSF->setText(*doc.number);
    if (doc.date)
        SetDocDate(dpDateSF, *doc.date);
    if (doc.headerKind)
        SetIndex(cbVidDoc, *doc.headerKind);
    if (doc.turnoverIndex)
        SetIndex(cbOborot, *doc.turnoverIndex);
    if (doc.turnoverEnabled)
        cbOborot->setEnabled(*doc.turnoverEnabled);
    // The turnover kind follows the document's kind and format, but one the window has
    // locked (a sent or a marketplace's document) stays locked.
    if (m_turnoverLocked)
        cbOborot->setEnabled(false);
    if (doc.seller)
        SetParty(*doc.seller, edSellerINN, lbSellerKPP, edSellerKPP, edSeller, edSellerAdres);
    if (doc.buyer)
        SetParty(*doc.buyer, edClientINN, lbClientKPP, edClientKPP, edClient, edClientAdres);

    // The loading has emptied the grid; rows already there are continued all the same.
    if (sgEDO->RowCount() <= 1) {
        sgEDO->SetTable(std::move(doc.goods));
    } else {
        sgEDO->EditTable([&doc](StringTable &table) {
            for (int row = 1; row < doc.goods.RowCount(); ++row)
                table.AppendRow(doc.goods.Rows(row));
        });
    }
    if (EdoDocCodes)
        EdoDocCodes->append(doc.codes);

    if (doc.basis.number)
        edNamberdok->setText(*doc.basis.number);
    if (doc.basis.date)
        SetDocDate(dtpDateDok, *doc.basis.date);
    if (doc.basis.name)
        edNamedok->setText(*doc.basis.name);

    TitleSgEDO();
}
