// The outgoing-УПД window's arrangement per mode and status, the marketplace buyer's
// operator, the withdrawal reason, the parties' small handlers and the map.
#include "edo/edo_out_form.h"

#include "core/settings_keys.h"
#include "documents/document_faces.h"
#include "edo/core/counterparty_calls.h"
#include "edo/core/upd_window_rules.h"
#include "edo/edo_out_modes.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/required_field.h"
#include "widgets/return_watch.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kModesDraft = QStringLiteral("Черновик");
// The Wildberries entity that takes buyout notices.
const QString kModesBuyoutInn = QStringLiteral("9714053621");

const QString kModesReasonQuestion =
    QStringLiteral("ВНИМАНИЕ!\r\nВсе коды из УПД будут выведены из оборота после подписания\r\n\r\n"
                   "    Вы уверены, что осознанно выбрали причину выбытия?");

void ModesShow(std::initializer_list<QWidget *> controls, bool shown)
{
    for (QWidget *c : controls)
        c->setVisible(shown);
}

// A number kept in the settings, `fallback` when it does not read as one.
int ModesStoredIndex(TIniFile &ini, const SettingName &key, int fallback)
{
    bool ok = false;
    const int value = ReadSetting(ini, key, QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// A click on a map label.
class ModesLabelClicks : public QObject
{
public:
    ModesLabelClicks(TEDO_OutForm *form) : QObject(form), m_form(form)
    {
        form->lbGeo->installEventFilter(this);
        form->lbGeoB->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_form->lbGeoClick(watched == m_form->lbGeoB);
        return false;
    }

private:
    TEDO_OutForm *m_form;
};

} // namespace

void TEDO_OutForm::ConnectModeHandlers()
{
    for (QRadioButton *item : rgW->findChildren<QRadioButton *>())
        connect(item, &QRadioButton::clicked, this, &TEDO_OutForm::rgWClick);
    connect(cbReasonVib, &QComboBox::activated, this, [this] { cbReasonVibSelect(); });
    // Typed by hand (a key released in the field): a value set by the window, such as an
    // address the look-up fills, changes nothing, and that address is split into its parts.
    connect(edEdo, &QLineEdit::textEdited, this, [this] { edEdoKeyUp(); });
    connect(edSellerAdres, &QLineEdit::textEdited, this, [this] { edSellerAdresKeyUp(); });
    connect(edClientAdres, &QLineEdit::textEdited, this, [this] { edClientAdresKeyUp(); });
    new ModesLabelClicks(this);
    new ReturnWatch(this, [this] { FormActivate(); });
}

void TEDO_OutForm::FormActivate()
{
    const QString mode = edEDO_id->text();
    // The code check holds the document as it stands.
    if (mode == kModeOzOk)
        return;
    cbFormatSF->setCurrentIndex(1);
    cbFormatSFChange();
    cbFormatSF->setEnabled(false);
    sgEDO->setEnabled(true);
    m_turnoverLocked = false;
    if (!mode.isEmpty()) {
        ArrangeDocument(mode);
        if (mode != kModeVikupWB)
            return;
    }
    ArrangeNewDocument(mode);
}

void TEDO_OutForm::ArrangeDocument(const QString &mode)
{
    ModesShow({bbInfoSeller, bbInfoClient, lbStatus, lbStatusB, lbGeo, lbGeoB}, false);
    pPdf->show();
    pPrice->show();
    sbPrice->show();
    if (edEdoStatus->text() != kModesDraft) {
        // A sent document is only looked at, saved or printed.
        cbVidDoc->setEnabled(false);
        cbOborot->setEnabled(false);
        m_turnoverLocked = true;
        SetDocumentFieldsEnabled(false);
        cbReasonVib->setEnabled(true);
        sgEDO->SetEditable(false);
        cbNDS->setEnabled(false);
        sbSignOUT->setEnabled(false);
        sbSaveDoc->setEnabled(true);
        return;
    }
    cbVidDoc->setEnabled(true);
    SetDocumentFieldsEnabled(true);
    cbReasonVib->setEnabled(false);
    sbSignOUT->setEnabled(true);
    sbSaveDoc->setEnabled(true);
    sgEDO->SetEditable(true);
    cbNDS->setEnabled(true);
    if (!IsXmlDocumentMode(mode))
        return;

    // A marketplace's or a re-rated document: its goods and codes are all that change.
    cbVidDoc->setEnabled(false);
    cbOborot->setEnabled(false);
    cbNDS->setEnabled(false);
    SetDocumentFieldsEnabled(false);
    cbVidEDO->setCurrentIndex(0);
    cbVidEDO->setEnabled(false);
    pPdf->hide();
    sbPrice->hide();
    cbReasonVib->setCurrentIndex(0);
    ModesShow({cbReasonVib, lbReasonVib}, false);
    rgW->show();
    sbIdEdoB->setEnabled(false);
    if (mode != kModeDM) {
        SetRgWIndex(int(upd::BuyerOperator::Kontur));
        rgWClick();
    }
    cbVidDoc->setCurrentIndex(1);
    cbVidDocChange();
    cbVidDoc->setEnabled(false);
    cbOborot->setCurrentIndex(1);
    cbOborot->setEnabled(false);
    m_turnoverLocked = true;
    sgEDO->setEnabled(true);
    if (mode == kModeDM) {
        // Only the rates and prices of the file change, through the table-part dialog.
        sbPrice->show();
        rgW->hide();
        sgEDO->setEnabled(false);
    }
    pSkan->setVisible(mode != kModeOzNull);
}

void TEDO_OutForm::ArrangeNewDocument(const QString &mode)
{
    SetDocumentFieldsEnabled(true);
    cbNDS->setEnabled(true);
    sbIdEdoB->setEnabled(true);
    sgEDO->setEnabled(true);
    sgEDO->SetEditable(true);
    sbSignOUT->setEnabled(true);
    sbSaveDoc->setEnabled(true);

    edSellerINN->setText(m_ctx.Inn());
    edClientINN->setText(Shipment()->INN_Resiv->text());
    ModesShow({bbInfoSeller, bbInfoClient, lbStatus, lbStatusB, lbGeo, lbGeoB}, true);
    const bool sellerPerson = edSellerINN->text().trimmed().size() == 12;
    const bool buyerPerson = edClientINN->text().trimmed().size() == 12;
    ModesShow({lbSellerKPP, edSellerKPP}, !sellerPerson);
    ModesShow({lbClientKPP, edClientKPP}, !buyerPerson);
    edNamberSF->setText(Shipment()->DocNamber->text());
    dpDateSF->setDateTime(Shipment()->DateDoc->dateTime());
    ReadPartyCache(false);
    ReadPartyCache(true);
    QApplication::processEvents();
    sbIdEdo->setEnabled(true);
    sbIdEdoB->setEnabled(true);
    // A party the cache knows too little of is looked up by its INN; an INN that is none
    // (a new document without a recipient yet) is not, or each opening would complain.
    const auto blank = [](const QLineEdit *edit) { return edit->text().trimmed().isEmpty(); };
    if (IsInnShape(edClientINN->text().trimmed()) && (blank(edClientAdres) || blank(edRegionKodB) || blank(edRegionB)))
        bbInfoClientClick();
    if (IsInnShape(edSellerINN->text().trimmed())
        && (blank(edSellerAdres) || blank(edSurname) || blank(edRegion) || blank(edRegionKod)))
        bbInfoSellerClick();
    QApplication::processEvents();

    // The marketplaces take a primary document for a transfer to an agent, through the
    // operator chosen in rgW; anyone else gets the kind and turnover the participant chose last.
    const QString buyer = edClientINN->text().trimmed();
    if (upd::MarketplaceBuyerOf(buyer)) {
        const bool buyout = buyer == kModesBuyoutInn && mode == kModeVikupWB;
        cbVidDoc->setCurrentIndex(buyout ? 0 : 1);
        cbVidDocChange();
        cbVidDoc->setEnabled(false);
        cbOborot->setCurrentIndex(buyout ? 0 : 1);
        cbOborot->setEnabled(false);
        pOsnovan->show();
        rgW->show();
        // Hidden, the reason would still go into the document: none is given.
        cbReasonVib->setCurrentIndex(0);
        ModesShow({cbReasonVib, lbReasonVib}, false);
        sbIdEdoB->setEnabled(false);
        edEdoB->setEnabled(false);
        SetRgWIndex(int(upd::OperatorOfEdoId(buyer, edEdoB->text())));
        rgWClick();
        if (buyout) {
            pPdf->hide();
            pSkan->hide();
        }
    } else {
        TIniFile ini(SettingsFileName());
        const QString seller = edSellerINN->text().trimmed();
        cbVidDoc->setCurrentIndex(std::clamp(ModesStoredIndex(ini, keys::SFVid(seller), 1), -1, cbVidDoc->count() - 1));
        cbVidDocChange();
        cbVidDoc->setEnabled(true);
        cbOborot->setCurrentIndex(
            std::clamp(ModesStoredIndex(ini, keys::SFOborot(seller), 0), -1, cbOborot->count() - 1));
        cbOborot->setEnabled(true);
        pOsnovan->show();
        edNamberdok->clear();
        edNamedok->clear();
        dtpDateDok->setDateTime(QDateTime::currentDateTime());
        ModesShow({cbReasonVib, lbReasonVib}, true);
        cbReasonVib->setEnabled(true);
        rgW->hide();
        sbIdEdoB->setEnabled(true);
        edEdoB->setEnabled(true);
    }
    edNamberSF->setFocus();
    QApplication::processEvents();
}

void TEDO_OutForm::ArrangeLoadedDocument()
{
    const QString mode = edEDO_id->text();
    // A marketplace takes its documents at the ids of its operators only.
    if ((mode.isEmpty() || mode == kModeVikupWB) && upd::MarketplaceBuyerOf(edClientINN->text()))
        sbIdEdoB->setEnabled(false);
    if (!IsXmlDocumentMode(mode) || edEdoStatus->text() != kModesDraft)
        return;
    // The buyer is the loaded document's: its marketplace operator goes into the header.
    if (mode != kModeDM && upd::MarketplaceBuyerOf(edClientINN->text())) {
        SetRgWIndex(int(upd::BuyerOperator::Kontur));
        rgWClick();
    }
    pSkan->setVisible(mode != kModeOzNull);
}

int TEDO_OutForm::RgWIndex() const
{
    const QList<QRadioButton *> items = rgW->findChildren<QRadioButton *>();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

void TEDO_OutForm::SetRgWIndex(int index)
{
    const QList<QRadioButton *> items = rgW->findChildren<QRadioButton *>();
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

void TEDO_OutForm::rgWClick()
{
    edEdoB->setEnabled(false);
    const QString buyer = edClientINN->text();
    const int choice = RgWIndex();
    if (!upd::MarketplaceBuyerOf(buyer)) {
        edEdoB->clear();
        return;
    }
    if (choice == int(upd::BuyerOperator::Free)) {
        edEdoB->clear();
        edEdoB->setEnabled(true);
        edEdoB->setFocus();
        return;
    }
    if (choice >= 0)
        edEdoB->setText(upd::OperatorEdoId(buyer, upd::BuyerOperator(choice)));
}

void TEDO_OutForm::cbReasonVibSelect()
{
    if (cbReasonVib->currentIndex() <= 0)
        return;
    if (CurrentDialogs().AskDialog(kModesReasonQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        cbReasonVib->setCurrentIndex(0);
}

void TEDO_OutForm::edEdoKeyUp()
{
    PaintRequired(edEdo, edEdo->text().trimmed().isEmpty());
}

void TEDO_OutForm::edSellerAdresKeyUp()
{
    MyAdrStr->setChecked(true);
}

void TEDO_OutForm::edClientAdresKeyUp()
{
    KlientAdrStr->setChecked(true);
}

void TEDO_OutForm::lbGeoClick(bool buyer)
{
    // Each label shows its own party; the address line names the place, the coordinates
    // the look-up found stand in for an address not given.
    QString place = (buyer ? edClientAdres : edSellerAdres)->text().trimmed();
    if (place.isEmpty())
        place = (buyer ? lbGeoB : lbGeo)->text().trimmed();
    if (place.isEmpty())
        return;
    QDesktopServices::openUrl(upd::MapSearchUrl(place));
}

void TEDO_OutForm::lbGeoBClick()
{
    lbGeoClick(true);
}
