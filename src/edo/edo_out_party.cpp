// Seller and buyer of the outgoing УПД: look-ups by INN and the counterparty cache.
#include "edo/edo_out_form.h"

#include "edo/core/counterparty_calls.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QColor kLiquidated(255, 0, 0);
const QColor kActive(0, 128, 0);

// The fields of one side, so that seller and buyer are filled by the same code.
struct PartyControls {
    // Borrowed pointers to the form's own widgets. Side fills the fields by position, so a field
    // added or moved here must be added or moved in both of its lists.
    QLineEdit *inn;
    QLineEdit *name;
    QLineEdit *kpp;
    QLabel *kppLabel;
    QLineEdit *ogrn; // the seller only
    QLineEdit *address;
    QCheckBox *oneLine;
    QLineEdit *edo;
    QLabel *status;
    QLabel *geo;
    QLineEdit *surname, *personName, *patronymic;
    QLineEdit *country, *postalCode, *regionCode, *region, *area, *city, *settlement, *street, *house, *block, *flat;
};

// Most fields share the type QLineEdit *, so two of them swapped in a list would still compile and
// would put, say, the city into the street. The buyer's ogrn is null, and users of the struct test
// it before use.
PartyControls Side(TEDO_OutForm *f, bool buyer)
{
    if (buyer)
        return {f->edClientINN,   f->edClient,   f->edClientKPP, f->lbClientKPP,  nullptr,       f->edClientAdres,
                f->KlientAdrStr,  f->edEdoB,     f->lbStatusB,   f->lbGeoB,       f->edSurnameB, f->edNameB,
                f->edPatronymicB, f->edCountryB, f->edIndexB,    f->edRegionKodB, f->edRegionB,  f->edRayonB,
                f->edGorodB,      f->edPunktB,   f->edUlicaB,    f->edDomB,       f->edKorpB,    f->edKvartB};
    return {f->edSellerINN,  f->edSeller,  f->edSellerKPP, f->lbSellerKPP, f->edOGRN,    f->edSellerAdres,
            f->MyAdrStr,     f->edEdo,     f->lbStatus,    f->lbGeo,       f->edSurname, f->edName,
            f->edPatronymic, f->edCountry, f->edIndex,     f->edRegionKod, f->edRegion,  f->edRayon,
            f->edGorod,      f->edPunkt,   f->edUlica,     f->edDom,       f->edKorp,    f->edKvart};
}

// The ten edits of an address's parts (the country and the map label apart).
QList<QPair<QLineEdit *, QString AddressParts::*>> PartEdits(const PartyControls &c)
{
    // Pairs each edit with the member it shows. ShowParts and WritePartyCache both walk this list,
    // so a part added here is shown and stored together.
    return {{c.postalCode, &AddressParts::postalCode},
            {c.regionCode, &AddressParts::regionCode},
            {c.region, &AddressParts::region},
            {c.area, &AddressParts::area},
            {c.city, &AddressParts::city},
            {c.settlement, &AddressParts::settlement},
            {c.street, &AddressParts::street},
            {c.house, &AddressParts::house},
            {c.block, &AddressParts::block},
            {c.flat, &AddressParts::flat}};
}

// Overwrites all ten edits: a part that is empty in the address clears its edit.
void ShowParts(const PartyControls &c, const AddressParts &a)
{
    for (const auto &[edit, part] : PartEdits(c))
        edit->setText(a.*part);
}

void ShowStatus(QLabel *label, const QString &status)
{
    // The status is shown as it came, because WritePartyCache reads it back from the label to
    // store it.
    label->setText(status);
    // Only the exact word LIQUIDATED is red; any other status, an empty one too, is green.
    PaintText(label, status == QLatin1String("LIQUIDATED") ? kLiquidated : kActive);
}

void SetPerson(const PartyControls &c, const PersonName &p)
{
    c.surname->setText(p.surname);
    c.personName->setText(p.name);
    c.patronymic->setText(p.patronymic);
}

// A person's INN has no KPP.
void ShowKpp(const PartyControls &c)
{
    // An INN of 12 characters is a person's, a company's has 10. The text is measured untrimmed,
    // and the KPP is only hidden, not cleared.
    const bool person = c.inn->text().size() == 12;
    c.kppLabel->setVisible(!person);
    c.kpp->setVisible(!person);
}

} // namespace

// Returns false with no field changed when nothing is found, so the caller's window keeps what was
// typed.
bool TEDO_OutForm::FindPartyByInn(const QString &inn, bool buyer)
{
    // The lambda ends the hourglass with the look-up, before the fields are filled.
    const std::optional<PartyInfo> party = [&] {
        HourglassScope hourglass;
        return FindParty(inn.trimmed());
    }();
    if (!party)
        return false;
    const PartyControls c = Side(this, buyer);
    c.name->setText(party->fullName);
    c.kpp->setText(party->kpp);
    if (c.ogrn)
        c.ogrn->setText(party->ogrn);
    // Three cases: a 12-character INN gives the person's own name on either side; a seller company
    // gives its head; a buyer company writes no name at all, which is why bbInfoClientClick clears
    // those edits first.
    if (inn.trimmed().size() == 12)
        SetPerson(c, party->fio);
    else if (!buyer) // the seller's head signs for the company
        SetPerson(c, SplitHeadName(party->head));
    c.address->setText(party->fullAddress);
    // The address found comes in its parts: it is no longer one typed as a line.
    c.oneLine->setChecked(false);
    c.country->setText(party->address.country);
    ShowParts(c, party->address);
    // An answer without a map label keeps the one shown, unlike ReadPartyCache, which overwrites
    // it.
    if (!party->address.geo.isEmpty())
        c.geo->setText(party->address.geo);
    ShowStatus(c.status, party->status);
    return true;
}

// Fills the ten parts and, for the buyer, the map label; the country, the address line and its
// check box stay as they are. False means nothing was changed.
bool TEDO_OutForm::SuggestAddress(const QString &text, bool buyer)
{
    const std::optional<AddressParts> address = [&] {
        HourglassScope hourglass;
        return SuggestAddressParts(text);
    }();
    if (!address)
        return false;
    const PartyControls c = Side(this, buyer);
    ShowParts(c, *address);
    // The seller's map label is the company look-up's alone.
    if (buyer)
        c.geo->setText(address->geo);
    return true;
}

// Shows the message of a failure itself, so its callers only look at whether the id is empty.
QString TEDO_OutForm::GetEdoIdByInn(const QString &inn)
{
    const EdoIdLookup lookup = [&] {
        HourglassScope hourglass;
        // The leading :: is needed: without it the name would mean this member and not the free
        // function.
        return ::GetEdoIdByInn(inn.trimmed());
    }();
    // A wrong INN is tested before the status, so it gets its own message and not that of a failed
    // request.
    if (!lookup.innValid)
        ShowMessage(WrongInnMessage(inn.trimmed()));
    else if (lookup.status != 200)
        ShowMessage(EdoIdFailedMessage(inn.trimmed(), lookup.error));
    return lookup.id;
}

void TEDO_OutForm::bbInfoClientClick()
{
    // The look-up writes no person's name for a company, so the name of an earlier buyer would
    // otherwise stay beside the new one.
    edSurnameB->clear();
    edNameB->clear();
    edPatronymicB->clear();
    FindPartyByInn(edClientINN->text(), true);
    // Only an empty id is looked up; one already entered is kept. sbIdEdoBClick, by contrast, asks
    // each time and replaces it.
    if (edEdoB->text().trimmed().isEmpty())
        edEdoB->setText(GetEdoIdByInn(edClientINN->text()));
    edClientAdres->setFocus();
    ShowKpp(Side(this, true));
}

void TEDO_OutForm::bbInfoSellerClick()
{
    FindPartyByInn(edSellerINN->text(), false);
    if (edEdo->text().trimmed().isEmpty())
        edEdo->setText(GetEdoIdByInn(edSellerINN->text()));
    const QString mode = edEDO_id->text();
    // In these two marketplace modes the focus stays where it was.
    if (mode != QLatin1String("xmlWB") && mode != QLatin1String("xmlOZ"))
        edSellerAdres->setFocus();
    ShowKpp(Side(this, false));
}

void TEDO_OutForm::sbIdEdoClick()
{
    // A failed look-up keeps what the user typed.
    const QString id = GetEdoIdByInn(edSellerINN->text());
    if (!id.isEmpty())
        edEdo->setText(id);
    // Tests the field and not the reply, so an id typed by hand also removes the mark that
    // AskSellerOperator may have put there.
    if (edEdo->text().contains(QLatin1String("2LT-")))
        PaintRequired(edEdo, false);
}

void TEDO_OutForm::sbIdEdoBClick()
{
    const QString id = GetEdoIdByInn(edClientINN->text());
    if (!id.isEmpty())
        edEdoB->setText(id);
}

// The INN already in the side's field picks the card. Each other field of the side is then
// overwritten, so an empty value in the card clears its field.
void TEDO_OutForm::ReadPartyCache(bool buyer)
{
    const PartyControls c = Side(this, buyer);
    const PartyCard card = ReadPartyCard(c.inn->text().trimmed());
    c.name->setText(card.fullName);
    c.address->setText(card.fullAddress);
    c.oneLine->setChecked(card.oneLine);
    c.edo->setText(card.edoId);
    ShowStatus(c.status, card.status);
    c.kpp->setText(card.kpp);
    if (c.ogrn)
        c.ogrn->setText(card.ogrn);
    SetPerson(c, card.person);
    c.country->setText(card.address.country);
    ShowParts(c, card.address);
    c.geo->setText(card.address.geo);
}

// The counterpart of ReadPartyCache: a field added to one must be added to the other, or it is
// lost between sessions.
void TEDO_OutForm::WritePartyCache(bool buyer)
{
    const PartyControls c = Side(this, buyer);
    PartyCard card;
    card.fullName = c.name->text();
    card.fullAddress = c.address->text();
    card.oneLine = c.oneLine->isChecked();
    card.kpp = c.kpp->text();
    if (c.ogrn)
        card.ogrn = c.ogrn->text();
    card.edoId = c.edo->text();
    card.status = c.status->text();
    card.person = {c.surname->text(), c.personName->text(), c.patronymic->text()};
    card.address.country = c.country->text();
    card.address.geo = c.geo->text();
    for (const auto &[edit, part] : PartEdits(c))
        card.address.*part = edit->text();
    // The last argument is true for the seller only: the buyer has no OGRN field, and card.ogrn
    // was left unset above.
    WritePartyCard(c.inn->text().trimmed(), card, c.ogrn != nullptr);
}

// To be called once for a form: a second call would connect the buttons again, and each click
// would run its look-up twice.
void TEDO_OutForm::ConnectPartyHandlers()
{
    connect(bbInfoSeller, &QToolButton::clicked, this, &TEDO_OutForm::bbInfoSellerClick);
    connect(bbInfoClient, &QToolButton::clicked, this, &TEDO_OutForm::bbInfoClientClick);
    connect(sbIdEdo, &QPushButton::clicked, this, &TEDO_OutForm::sbIdEdoClick);
    connect(sbIdEdoB, &QPushButton::clicked, this, &TEDO_OutForm::sbIdEdoBClick);
}
