// The page "Вывод из оборота" of the main window: its controls, their layout by reason and
// the field handlers.
#include "documents/withdrawal_page.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "documents/combo_fill.h"
#include "documents/core/withdrawal_checks.h"
#include "documents/core/withdrawal_reasons.h"
#include "documents/document_pages.h"
#include "documents/place_row.h"
#include "info/core/marketplace_reader.h"
#include "info/core/marketplace_texts.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <optional>

using namespace ui;
using documents::WithdrawalBuyer;
using documents::WithdrawalDescription;
using documents::WithdrawalReason;

namespace {

// A date as the program's date format reads it (day, month and a four-digit year between
// its separators, day and month of one or two digits), nothing before or after it.
std::optional<QDate> ReadDate(const QString &text)
{
    static const QRegularExpression kDate(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = kDate.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the shape, the calendar is checked here: "5.03.2024" gives 5 March
    // 2024, while "31.02.2024" matches the pattern but is no valid date and gives nothing.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Settings section for the page's own choices. The sale place is kept elsewhere, in a section
// named by the participant's INN.
const QString kReceipt = QStringLiteral("RECEIPT");

// Digits, backspace and the copy and paste keys: what an id field takes.
bool IdKey(const QKeyEvent *key)
{
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste))
        return true;
    const QString text = key->text();
    // isDigit() also accepts digits of other scripts, so the bound of 128 keeps the field to 0 to
    // 9.
    return key->key() == Qt::Key_Backspace || (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128);
}

// The reasons every group lists; a group adds its own after them.
const QStringList &CommonReasons()
{
    // cbPrichinaChange finds the rules of a reason by its text, so a wording changed here must
    // still be one that WithdrawalReasonOf knows. The order counts as well: ApplyGroup starts the
    // page on the first entry.
    static const QStringList reasons{QStringLiteral("Розничная реализация"),
                                     QStringLiteral("Демонстрационные образцы"),
                                     QStringLiteral("Дистанционная продажа"),
                                     QStringLiteral("Использование для собственных нужд"),
                                     QStringLiteral("Безвозмездная передача"),
                                     QStringLiteral("Продажа по сделке с государственной тайной"),
                                     QStringLiteral("Продажа по государственному контракту"),
                                     QStringLiteral("Экспорт за пределы стран ЕАЭС"),
                                     QStringLiteral("Трансграничная продажа в страны ЕАЭС"),
                                     QStringLiteral("Утрата"),
                                     QStringLiteral("Уничтожение"),
                                     QStringLiteral("Конфискация"),
                                     QStringLiteral("Другое"),
                                     QStringLiteral("Утилизация")};
    return reasons;
}

QHBoxLayout *Row(QWidget *panel)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

QChar WithdrawalPage::DecimalSeparator()
{
    return SystemDecimalSeparator();
}

WithdrawalFace *WithdrawalPageOf(QWidget *window)
{
    // The lookup needs both the class and the object name given in the constructor; a null window,
    // or one without the page, gives null.
    return window ? window->findChild<WithdrawalPage *>(QStringLiteral("tsReceipt")) : nullptr;
}

WithdrawalPage::WithdrawalPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsReceipt"));
    auto *form = new QFormLayout(Scrolled(this));
    cbPrichina = Combo("cbPrichina", this);

    pVivod = Panel("pVivod", this);
    QHBoxLayout *vivod = Row(pVivod);
    Make(lbVidDoc, "lbVidDoc", QStringLiteral("Вид документа:"), pVivod);
    cbVidDoc = Combo("cbVidDoc", pVivod);
    Make(lbDateReceipt, "lbDateReceipt", QStringLiteral("Дата вывода: "), pVivod);
    DateReceipt = DatePicker("DateReceipt", pVivod);
    vivod->addWidget(lbVidDoc);
    vivod->addWidget(cbVidDoc, 1);
    vivod->addWidget(lbDateReceipt);
    vivod->addWidget(DateReceipt);

    pDtNm = Panel("pDtNm", this);
    QHBoxLayout *number = Row(pDtNm);
    Make(DocVivod, "DocVivod", pDtNm);
    DateSpisan = DatePicker("DateSpisan", pDtNm);
    number->addWidget(new QLabel(QStringLiteral("Документ №"), pDtNm));
    number->addWidget(DocVivod, 1);
    number->addWidget(new QLabel(QStringLiteral("от"), pDtNm));
    number->addWidget(DateSpisan);

    pContry = Panel("pContry", this);
    auto *country = new QFormLayout(pContry);
    country->setContentsMargins(0, 0, 0, 0);
    cbOKSM = Combo("cbOKSM", pContry);
    // The order is part of the data: the index goes to ExporterIdLength for the length of the id
    // and is stored in the settings as the country.
    cbOKSM->addItems({QStringLiteral("Белоруссия"), QStringLiteral("Киргизия"), QStringLiteral("Казахстан"),
                      QStringLiteral("Армения")});
    Make(edINNexp, "edINNexp", pContry);
    edINNexp->setToolTip(QStringLiteral("ИНН экспортера"));
    country->addRow(QStringLiteral("Страна экспортер:"), cbOKSM);
    country->addRow(QStringLiteral("ИНН (аналог):"), edINNexp);

    pDopVivod = Panel("pDopVivod", this);
    // Kept as a member because cbPrichinaChange later moves the description panel to the top or
    // bottom of this layout.
    m_dopLayout = new QVBoxLayout(pDopVivod);
    m_dopLayout->setContentsMargins(0, 0, 0, 0);

    pNameDocVivod = Panel("pNameDocVivod", pDopVivod);
    QHBoxLayout *name = Row(pNameDocVivod);
    Make(edNameDoc, "edNameDoc", pNameDocVivod);
    edNameDoc->setToolTip(QStringLiteral("Наименование документа, на основании которого коды выводятся"));
    name->addWidget(new QLabel(QStringLiteral("Название док: "), pNameDocVivod));
    name->addWidget(edNameDoc, 1);

    pDopKKT = Panel("pDopKKT", pDopVivod);
    QHBoxLayout *price = Row(pDopKKT);
    Make(edPriceWB, "edPriceWB", pDopKKT);
    edPriceWB->setText(QStringLiteral("0.00"));
    edPriceWB->setToolTip(QStringLiteral("Введите любую цену или оставьте 0.00 (проверка не осуществляется)"));
    Make(ckbTabPrice, "ckbTabPrice", QStringLiteral("Подставлять из таблицы"), pDopKKT);
    cbPriceKol = Combo("cbPriceKol", pDopKKT);
    cbPriceKol->setToolTip(QStringLiteral("Наименование колонки с ценами в таблице"));
    cbPriceKol->hide();
    Make(edCisWB, "edCisWB", pDopKKT);
    edCisWB->hide();
    price->addWidget(new QLabel(QStringLiteral("Цена:"), pDopKKT));
    price->addWidget(edPriceWB);
    price->addWidget(ckbTabPrice);
    price->addWidget(cbPriceKol, 1);

    pFiasAdr = Panel("pFiasAdr", pDopVivod);
    auto *place = new QFormLayout(pFiasAdr);
    place->setContentsMargins(0, 0, 0, 0);
    acbAdresReceipt = Combo("acbAdresReceipt", pFiasAdr, true);
    acbFiasReceipt = Combo("acbFiasReceipt", pFiasAdr, true);
    acbKppReceipt = Combo("acbKppReceipt", pFiasAdr, true);
    place->addRow(QStringLiteral("Адрес: "), acbAdresReceipt);
    place->addRow(QStringLiteral("Код ФИАС: "), PlaceRow(pFiasAdr, acbFiasReceipt, acbKppReceipt, pKpp, "pKpp", bbMyMod,
                                                         "bbMyMod", bbAddMod, "bbAddMod"));

    pPok = Panel("pPok", pDopVivod);
    QHBoxLayout *buyer = Row(pPok);
    Make(edPokINN, "edPokINN", pPok);
    // Twelve digits is the longest INN, that of a person; an organisation's has ten.
    // edPokINNKeyPress checks the number at both lengths.
    edPokINN->setMaxLength(12);
    Make(edPokName, "edPokName", pPok);
    edPokName->setFrame(false);
    edPokName->setReadOnly(true);
    buyer->addWidget(new QLabel(QStringLiteral("ИНН покупателя: "), pPok));
    buyer->addWidget(edPokINN);
    buyer->addWidget(edPokName, 1);

    pOpisan = Panel("pOpisan", pDopVivod);
    QHBoxLayout *description = Row(pOpisan);
    Make(lOpisan, "lOpisan", QString(), pOpisan);
    Make(eOpisan, "eOpisan", pOpisan);
    description->addWidget(lOpisan);
    description->addWidget(eOpisan, 1);

    for (QWidget *panel : {pNameDocVivod, pDopKKT, pFiasAdr, pPok, pOpisan})
        m_dopLayout->addWidget(panel);

    pEAES = Panel("pEAES", this);
    pWB = Panel("pWB", this);
    auto *wb = new QVBoxLayout(pWB);
    wb->setContentsMargins(0, 0, 0, 0);
    auto *wbTools = new QHBoxLayout;
    Make(imgWB, "imgWB", QStringLiteral("Wildberries"), pWB);
    Make(imgOZ, "imgOZ", QStringLiteral("OZON"), pWB);
    imgOZ->hide();
    sbCheckWB = Button("sbCheckWB", QStringLiteral("Контроль"), pWB);
    sbVivodWB = Button("sbVivodWB", QStringLiteral("Вывод"), pWB);
    sbVivodWB->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{imgWB, imgOZ, sbCheckWB, sbVivodWB})
        wbTools->addWidget(w);
    wbTools->addStretch(1);
    wb->addLayout(wbTools);
    Make(mmWB, "mmWB", pWB);
    mmWB->setReadOnly(true);
    wb->addWidget(mmWB);
    Make(CBList, "CBList", pDopVivod);
    CBList->hide();
    pWB->hide();
    Make(cboxOSU, "cboxOSU", QStringLiteral("Сортовой учет (ОСУ)"), this);
    cboxOSU->setToolTip(QStringLiteral("Вывод по объемно-сортовому учету"));
    pSposobOSU = Panel("pSposobOSU", this);
    sbVivodXml = Button("sbVivodXml", QStringLiteral("Создать файл вывода из оборота"), this);
    sbVivod = Button("sbVivod", QStringLiteral("Отправить в ГИС МТ"), this);
    sbVivod->hide();
    sbKmOsu = Button("sbKmOsu", QStringLiteral("Преобразовать для ОСУ"), this);
    sbSale = Button("sbSale", QStringLiteral("Чеки"), this);
    sbSale->setToolTip(QStringLiteral("Запрос выбывших кодов по собственным кассовым чекам"));
    // Codes withdrawn by the participant's own receipts are asked for outside this program:
    // the button is never shown, so no click of it does nothing.
    sbSale->setEnabled(false);
    sbSale->hide();
    form->addRow(QStringLiteral("Причина вывода:"), cbPrichina);
    form->addRow(pVivod);
    form->addRow(pDtNm);
    form->addRow(pContry);
    form->addRow(pDopVivod);
    form->addRow(pEAES);
    form->addRow(pWB);
    form->addRow(cboxOSU, pSposobOSU);
    form->addRow(sbVivodXml, sbVivod);
    form->addRow(sbKmOsu, sbSale);

    // activated fires only when the user picks an item. Code that sets an index itself must call
    // the matching handler, as SelectReason and LoadReceiptSettings do.
    connect(cbPrichina, qOverload<int>(&QComboBox::activated), this, [this] { cbPrichinaChange(); });
    connect(cbVidDoc, qOverload<int>(&QComboBox::activated), this, [this] { cbVidDocChange(); });
    connect(cbOKSM, qOverload<int>(&QComboBox::activated), this, [this] { cbOKSMChange(); });
    connect(DocVivod, &QLineEdit::textChanged, this,
            [this](const QString &text) { PaintRequired(DocVivod, text.trimmed().isEmpty()); });
    connect(edNameDoc, &QLineEdit::textChanged, this,
            [this](const QString &text) { PaintRequired(edNameDoc, text.isEmpty()); });
    // The price is put into its standard form when the user leaves the field or presses Enter, not
    // while typing.
    connect(edPriceWB, &QLineEdit::editingFinished, this, [this] { edPriceWBExit(); });
    connect(ckbTabPrice, &QCheckBox::clicked, this, [this] { ckbTabPriceClick(); });
    connect(eOpisan, &QLineEdit::textChanged, this, [this] { eOpisanChange(); });
    connect(sbVivod, &QPushButton::clicked, this, [this] { sbVivodClick(); });
    // The page sees the keys of these four fields before they do; eventFilter hands each to the
    // field's own check.
    for (QLineEdit *edit : {edPriceWB, edINNexp, edPokINN, eOpisan})
        edit->installEventFilter(this);
    connect(sbVivodXml, &QPushButton::clicked, this, [this] { sbVivodXmlClick(); });
}

// Rebuilds the page for the chosen reason in two steps: everything goes back to a common starting
// layout, then the rules of the reason show, hide or lock the parts. A text without rules leaves
// the kind list empty and the sale place hidden. The kind and the description are reset on every
// call, so stored or wanted values must be set afterwards.
void WithdrawalPage::cbPrichinaChange()
{
    cbVidDoc->clear();
    lbVidDoc->show();
    cbVidDoc->show();
    cbVidDoc->setEnabled(true);
    for (QWidget *panel : {pDopKKT, pContry, pPok, pOpisan})
        panel->hide();
    pDtNm->show();
    pVivod->show();
    // Gives back the usual length of a line edit after a contract reason, which limits the field
    // to 25.
    eOpisan->setMaxLength(32767);
    eOpisan->clear();
    // Clearing a field that is already empty emits no textChanged, so eOpisanChange would not run;
    // the mark is set here for that case too.
    PaintRequired(eOpisan, true);

    const WithdrawalReason *r = documents::WithdrawalReasonOf(cbPrichina->currentText());
    if (r) {
        for (const documents::WithdrawalKind &kind : r->kinds)
            cbVidDoc->addItem(kind.text);
        lbVidDoc->setVisible(!r->kindHidden);
        cbVidDoc->setVisible(!r->kindHidden);
        // A fixed kind stays visible but cannot be changed.
        cbVidDoc->setEnabled(!r->kindFixed);
        pDtNm->setVisible(!r->numberHidden);
        pDopKKT->setVisible(r->price);
        if (r->country) {
            pContry->show();
            // Fits the length of the exporter id to the country that is already selected.
            cbOKSMChange();
        }
        if (r->buyer != WithdrawalBuyer::None) {
            pPok->show();
            // A buyer's INN that is optional still shows its panel, only without the mark of a
            // required field.
            const bool required = r->buyer == WithdrawalBuyer::Required;
            PaintRequired(edPokINN, required);
            edPokINN->setToolTip(required ? QStringLiteral("ИНН покупателя (обязателен)")
                                          : QStringLiteral("Обязателен при продаже не участнику оборота ЧЗ"));
        }
        if (r->description != WithdrawalDescription::None) {
            const bool contract = r->description == WithdrawalDescription::Contract;
            pOpisan->show();
            lOpisan->setText(contract ? QStringLiteral("ID контракта") : QStringLiteral("Описание причин"));
            eOpisan->setToolTip(contract ? QStringLiteral("Идентификатор государственного контракта (25 цифр, 13 "
                                                          "символ должен быть 1, 2 или 3)")
                                         : QStringLiteral("Любая информация о причине вывода"));
            if (contract)
                eOpisan->setMaxLength(25);
            // The description of another reason is read first.
            m_dopLayout->removeWidget(pOpisan);
            // The panel has been taken out first, so count() covers the other four: a contract id
            // goes in at 4, the end, and a description at 0, above the rest.
            m_dopLayout->insertWidget(contract ? m_dopLayout->count() : 0, pOpisan);
        }
        if (r->place)
            pDopVivod->show();
    }
    // An empty kind list gets -1, no selection. The handler is called next because setting the
    // index does not trigger it.
    cbVidDoc->setCurrentIndex(cbVidDoc->count() > 0 ? 0 : -1);
    cbVidDocChange();

    if (!r || !r->place) {
        pFiasAdr->hide();
        return;
    }
    // Two conditions must hold for the place fields to show: the reason uses a sale place and the
    // product group needs one.
    const bool named = GroupRulesOf(ProductGroup).salePlaceNeeded;
    pFiasAdr->setVisible(named);
    // The order is essential: the old place is cleared first and only then is the stored one asked
    // for, otherwise the clearing would wipe what was just filled in. The clearing is announced
    // even when the group needs no place.
    emit placeFieldsCleared();
    if (named)
        emit storedPlaceWanted();
}

// Returns false and leaves the page alone when the group does not list the reason. On success the
// page is laid out again even if the reason was already selected, which resets the kind and the
// description.
bool WithdrawalPage::SelectReason(const QString &text)
{
    const int index = cbPrichina->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    cbPrichina->setCurrentIndex(index);
    cbPrichinaChange();
    return true;
}

void WithdrawalPage::HoldReceiptDocument()
{
    // The flag records that the number and date came from a marketplace receipt, so that
    // ReleaseReceiptDocument knows whether they are its to wipe.
    m_receiptShown = true;
    DocVivod->setEnabled(false);
    DateSpisan->setEnabled(false);
}

void WithdrawalPage::ReleaseReceiptDocument()
{
    // ApplyControls calls this on each refresh without a marketplace table. Only the first call
    // after a hold clears the number and resets the date; later ones leave what the user has
    // typed.
    if (m_receiptShown) {
        m_receiptShown = false;
        DocVivod->clear();
        DateSpisan->setDateTime(Now());
    }
    DocVivod->setEnabled(true);
    DateSpisan->setEnabled(true);
}

void WithdrawalPage::cbVidDocChange()
{
    // The document name is asked for only with this kind. The outer panel has to be shown too,
    // since the name field sits inside it and a reason without a place does not show it.
    if (cbVidDoc->currentText() == documents::kOtherKind) {
        pDopVivod->show();
        pNameDocVivod->show();
        PaintRequired(edNameDoc, edNameDoc->text().isEmpty());
    } else {
        pNameDocVivod->hide();
    }
}

void WithdrawalPage::edPriceWBExit()
{
    // Runs the text through FieldPrice with the system's decimal separator; the cleared handler in
    // FollowCodes relies on this to format its plain "0".
    edPriceWB->setText(documents::FieldPrice(edPriceWB->text(), DecimalSeparator()));
}

void WithdrawalPage::ckbTabPriceClick()
{
    const bool fromTable = ckbTabPrice->isChecked();
    // The typed price and the column list take turns: exactly one of them is visible.
    edPriceWB->setVisible(!fromTable);
    cbPriceKol->setVisible(fromTable);
    if (!fromTable) {
        ckbTabPrice->setText(QStringLiteral("Подставлять из таблицы"));
        return;
    }
    ckbTabPrice->setText(QStringLiteral("из колонки в таблице"));
    // Item index = column of the code table.
    cbPriceKol->clear();
    // The list is built anew each time the box is ticked, so it follows the current titles of the
    // code table. Every column is added, none skipped, to keep item and column numbers equal.
    const StringGrid *titles = m_ctx.Codes().Titles();
    for (int col = 0; col < titles->ColCount(); ++col)
        cbPriceKol->addItem(titles->Cells(col, 0));
    // Adding to an empty combo box selects its first item, so the selection is removed and the
    // list opened: the user has to name the price column.
    cbPriceKol->setCurrentIndex(-1);
    cbPriceKol->showPopup();
}

void WithdrawalPage::cbOKSMChange()
{
    // A length of 0 means no id length for the selected index; the field then stays as it is.
    const int length = documents::ExporterIdLength(cbOKSM->currentIndex());
    if (length == 0)
        return;
    edINNexp->setMaxLength(length);
    // An id too short for the new country is cleared and marked as required again; one of the
    // right length is kept.
    if (edINNexp->text().size() != length) {
        edINNexp->clear();
        PaintRequired(edINNexp, true);
    }
}

void WithdrawalPage::eOpisanChange()
{
    const WithdrawalReason *r = documents::WithdrawalReasonOf(cbPrichina->currentText());
    const QString text = eOpisan->text();
    const bool contract = r && r->description == WithdrawalDescription::Contract;
    // Any text that is not blank satisfies a plain description. A contract id stays marked until
    // it has exactly 25 characters, so 24 is still incomplete.
    PaintRequired(eOpisan, text.trimmed().isEmpty() || (contract && text.size() != 25));
}

// The order of the steps matters. The reason, country and exporter id are put in place first,
// because cbPrichinaChange works from them. The stored kind can come only after that call, which
// refills the kind list and selects its first entry.
void WithdrawalPage::LoadReceiptSettings(TCustomIniFile &ini)
{
    const QString reason = ini.ReadString(kReceipt, QStringLiteral("VidReceipt"), QString());
    QStringList reasons;
    for (int i = 0; i < cbPrichina->count(); ++i)
        reasons << cbPrichina->itemText(i);
    // The list may be empty at this point, and then there is nothing to select.
    if (!reasons.isEmpty())
        cbPrichina->setCurrentIndex(documents::StoredReasonIndex(reasons, reason));
    // The default is built with the system's separator, giving "0,00" or "0.00".
    edPriceWB->setText(ini.ReadString(kReceipt, QStringLiteral("Price"),
                                      QStringLiteral("0") + DecimalSeparator() + QStringLiteral("00")));
    const int country = ini.ReadInteger(kReceipt, QStringLiteral("Country"), 0);
    // A stored number outside the list becomes -1, no country, for which no id length is set
    // below.
    cbOKSM->setCurrentIndex(country >= 0 && country < cbOKSM->count() ? country : -1);
    edINNexp->setText(ini.ReadString(kReceipt, QStringLiteral("INN_Cross"), QString()));
    cbPrichinaChange();
    const int kind = ini.ReadInteger(kReceipt, QStringLiteral("VidDok"), 0);
    // The kind list depends on the reason, so a stored index that no longer fits is ignored and
    // the first kind stays.
    if (kind >= 0 && kind < cbVidDoc->count()) {
        cbVidDoc->setCurrentIndex(kind);
        cbVidDocChange();
    }
    const int length = documents::ExporterIdLength(cbOKSM->currentIndex());
    // The field has no textChanged handler, and cbOKSMChange only sets the mark. A complete id
    // loaded from the settings needs it removed here.
    if (length > 0 && edINNexp->text().size() == length)
        PaintRequired(edINNexp, false);
}

void WithdrawalPage::SaveReceiptSettings()
{
    const WithdrawalReason *r = documents::WithdrawalReasonOf(cbPrichina->currentText());
    TIniFile ini(SettingsFileName());
    ini.WriteString(kReceipt, QStringLiteral("VidReceipt"), cbPrichina->currentText());
    ini.WriteInteger(kReceipt, QStringLiteral("VidDok"), cbVidDoc->currentIndex());
    // Country and exporter id are written only for a reason that uses them, so saving another
    // reason keeps the earlier values.
    if (r && r->country) {
        ini.WriteString(kReceipt, QStringLiteral("INN_Cross"), edINNexp->text());
        ini.WriteInteger(kReceipt, QStringLiteral("Country"), cbOKSM->currentIndex());
    }
    // The sale place belongs to one participant and one product group: the INN names the section,
    // and the key is the prefix followed by the group, as "fias_" plus ProductGroup. Without an
    // INN there is no section to write to.
    const QString inn = m_ctx.Inn().trimmed();
    if (!r || !r->place || inn.isEmpty())
        return;
    const std::pair<const char *, QComboBox *> places[] = {
        {"adres_", acbAdresReceipt}, {"fias_", acbFiasReceipt}, {"kpp_", acbKppReceipt}};
    for (const auto &[key, box] : places) {
        const QString value = box->currentText().trimmed();
        // A blank field is not written, so the value stored earlier survives.
        if (!value.isEmpty())
            ini.WriteString(inn, QString::fromLatin1(key) + ProductGroup, value);
    }
}

// Returning true stops the key before the field gets it. Other events, and keys of widgets not
// named here, go on to the base class.
bool WithdrawalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == edPriceWB)
        return edPriceWBKeyPress(key);
    if (watched == edINNexp)
        return edINNexpKeyPress(key);
    if (watched == edPokINN)
        return edPokINNKeyPress(key);
    if (watched == eOpisan)
        return eOpisanKeyPress(key);
    return QWidget::eventFilter(watched, event);
}

// Each returns true when the key is refused (or typed here instead).
bool WithdrawalPage::edPriceWBKeyPress(QKeyEvent *key)
{
    const QString text = key->text();
    // An empty text means a key that types nothing, such as an arrow, and must pass or the cursor
    // could not be moved.
    if (key->key() == Qt::Key_Backspace || text.isEmpty() || (text.size() == 1 && text.at(0).isDigit()))
        return false;
    // Comma and point both stand for the system's separator, and a second one is dropped. With a
    // point as separator, typing "," after "12" gives "12.". The key is then refused because the
    // separator has been inserted already.
    if (text == QLatin1String(",") || text == QLatin1String(".")) {
        const QChar separator = DecimalSeparator();
        if (!edPriceWB->text().contains(separator))
            edPriceWB->insert(QString(separator));
        return true;
    }
    return true;
}

bool WithdrawalPage::edINNexpKeyPress(QKeyEvent *key)
{
    // Keys that type nothing pass; of the others only digits, Backspace, copy and paste do.
    if (!IdKey(key) && !key->text().isEmpty())
        return true;
    // The filter runs before the field holds the new character, so one short of the full length
    // means that this key completes the id: for a length of 12 the mark goes when 11 characters
    // are already there. Backspace brings the mark back at once.
    if (key->key() == Qt::Key_Backspace)
        PaintRequired(edINNexp, true);
    else if (edINNexp->text().size() == documents::ExporterIdLength(cbOKSM->currentIndex()) - 1)
        PaintRequired(edINNexp, false);
    return false;
}

bool WithdrawalPage::edPokINNKeyPress(QKeyEvent *key)
{
    if (!IdKey(key) && !key->text().isEmpty())
        return true;
    if (key->key() == Qt::Key_Backspace) {
        PaintRequired(edPokINN, true);
        // The name belonged to the complete number, so it goes as soon as a digit is deleted.
        edPokName->clear();
        return false;
    }
    const QString typed = edPokINN->text();
    // The check runs only on the key that brings the number to 10 or 12 digits, which is when the
    // field still holds 9 or 11.
    if (key->text().isEmpty() || (typed.size() != 9 && typed.size() != 11))
        return false;
    const QString inn = typed + key->text();
    // The digit is still accepted when the check fails, so a number that is wrong at ten digits
    // can be continued to twelve and is checked again there.
    if (!CheckINN(inn)) {
        PaintRequired(edPokINN, true);
        edPokINN->setFocus();
        return false;
    }
    PaintRequired(edPokINN, false);
    edPokName->setText(m_ctx.CompanyName(inn));
    return false;
}

bool WithdrawalPage::eOpisanKeyPress(QKeyEvent *key)
{
    const WithdrawalReason *r = documents::WithdrawalReasonOf(cbPrichina->currentText());
    // Only a contract id is limited to digits; a free description takes any text.
    if (!r || r->description != WithdrawalDescription::Contract)
        return false;
    return !IdKey(key) && !key->text().isEmpty();
}

// Brings the page back to the plain layout of a product group and drops volume-sort accounting. A
// null group is allowed and leaves just the common reasons.
void WithdrawalPage::ApplyGroup(const GroupProfile *group)
{
    sbVivodXml->setEnabled(true);
    // setChecked emits no clicked, so this does not start cboxOSUClick, which would call
    // ReapplyGroup.
    cboxOSU->setChecked(false);
    cboxOSU->setEnabled(false);
    cboxOSU->hide();
    pSposobOSU->hide();
    pEAES->hide();
    // Replaces the whole list, including the volume-sort reasons that cboxOSUClick may have put
    // there. The group's own reasons are appended later, so the first entry remains a common one.
    FillCombo(cbPrichina, CommonReasons(), 0);
    if (group) {
        // Elsewhere the box stays hidden and only follows the shipment's.
        if (GroupRulesOf(group->code).osuWithdrawalBox) {
            pSposobOSU->show();
            cboxOSU->show();
            cboxOSU->setEnabled(true);
        }
        cbPrichina->addItems(group->extraReasons);
    }
    // The page lays itself out for the first reason of the group's list.
    cbPrichinaChange();
}

void WithdrawalPage::ApplyToken(const TokenView &token)
{
    // Without a token nothing can be sent, so the file button takes the full width; this also
    // comes before the volume-sort case below.
    if (!token.held) {
        sbVivod->hide();
        sbVivodXml->setFixedWidth(431);
        return;
    }
    sbVivod->setVisible(token.codes);
    // The two buttons share one row: 255 leaves room for the send button, 431 is used when the
    // file button stands alone.
    sbVivodXml->setFixedWidth(token.codes ? 255 : 431);
    // Sort accounting sends from its own grid, whatever the code table holds.
    if (token.volumeSortRows && cboxOSU->isChecked()) {
        sbVivod->show();
        sbVivodXml->setFixedWidth(255);
    }
}

// Called again whenever the state of the table is refreshed, so it must not reset what the user
// has entered. A marketplace table locks reason, kind, number and date, because these come from
// the report; another table unlocks them.
void WithdrawalPage::ApplyControls(const TableState &table)
{
    sbKmOsu->setEnabled(table.codes);
    if (!table.marketplace) {
        pWB->hide();
        ReleaseReceiptDocument();
        // As the re-marking page's buttons: the file with codes, both only while the
        // window takes input (a long operation's lock leaves them off).
        sbVivodXml->setEnabled(table.codes && isEnabled());
        sbVivod->setEnabled(isEnabled());
        cbPrichina->setEnabled(true);
    } else {
        pWB->show();
        pNameDocVivod->hide();
        pDopVivod->show();
        // The first test avoids selecting the reason again on each refresh, since SelectReason
        // would rebuild the page and clear its fields. The reason is locked only if the group
        // lists it.
        if (cbPrichina->currentText() == documents::kRemoteSaleReason || SelectReason(documents::kRemoteSaleReason))
            cbPrichina->setEnabled(false);
        // Comes after the possible change of reason, which refills the kind list.
        cbVidDoc->setCurrentIndex(cbVidDoc->count() > 0 ? 0 : -1);
        cbVidDoc->setEnabled(false);
        HoldReceiptDocument();
        sbVivodXml->setEnabled(false);
        // With a marketplace table the ordinary file and send buttons are off; the panel shown
        // above has buttons of its own.
        sbVivod->setEnabled(false);
    }
    // Sort accounting makes its file from its own grid.
    if (cboxOSU->isChecked() && table.volumeSortRows)
        sbVivodXml->setEnabled(true);
}

void WithdrawalPage::FollowCodes(CodeTable &codes)
{
    // An emptied code table also ends the lock on the reason. cbPrichinaChange brings back the
    // reason's normal layout, and the price goes through edPriceWBExit to get its usual form.
    connect(&codes, &CodeTable::cleared, this, [this] {
        cbPrichina->setEnabled(true);
        cbPrichinaChange();
        edPriceWB->setText(QStringLiteral("0"));
        edPriceWBExit();
    });
    connect(&codes, &CodeTable::rowChosen, this, &WithdrawalPage::ShowMarketplaceRow);
    connect(&codes, &CodeTable::repeatsUnasked, this, [this](const QString &lines) { mmWB->appendPlainText(lines); });
}

void WithdrawalPage::ShowMarketplaceRow(int row)
{
    // Only the tables of the two marketplace modes have the columns read below; in another mode a
    // click on a row must not overwrite the typed document.
    if (TableMode != QLatin1String("WB") && TableMode != QLatin1String("OZ"))
        return;
    const StringGrid *grid = m_ctx.Codes().Grid();
    // Column 1 holds the code and column 5 the document number, with 6 for the date and 8 for the
    // price below. The fields may be disabled by HoldReceiptDocument, which stops the user but not
    // setText.
    edCisWB->setText(grid->Cells(1, row));
    DocVivod->setText(grid->Cells(5, row));
    // The price in kopecks, by its value whatever decimals the report gave.
    edPriceWB->setText(marketplace::PriceKopecks(grid->Cells(8, row)));

    const QString date = TrimControls(grid->Cells(6, row));
    // A row without a date keeps the date shown before; one whose date cannot be read gets the
    // current moment instead.
    if (date.isEmpty())
        return;
    if (const std::optional<QDate> d = ReadDate(marketplace::ReceiptDate(date)))
        DateSpisan->setDate(*d);
    else
        DateSpisan->setDateTime(Now());
}

void WithdrawalPage::OnPlaceFieldsCleared(QObject *receiver, const std::function<void()> &handler)
{
    // The receiver is the context of the connection, so the handler is dropped when the receiver
    // is destroyed. The same holds for the two methods below.
    connect(this, &WithdrawalPage::placeFieldsCleared, receiver, handler);
}

void WithdrawalPage::OnStoredPlaceWanted(QObject *receiver, const std::function<void()> &handler)
{
    connect(this, &WithdrawalPage::storedPlaceWanted, receiver, handler);
}

void WithdrawalPage::OnPlacesWanted(QObject *receiver, const std::function<void()> &handler)
{
    connect(this, &WithdrawalPage::placesWanted, receiver, handler);
}

ShellPage *MakeWithdrawalPage(PageContext &context, QWidget *parent, WithdrawalPage *&named)
{
    // Both results are the same object, given once by its own type and once as ShellPage. It
    // belongs to the parent widget when there is one.
    named = new WithdrawalPage(context, parent);
    return named;
}

void WithdrawalPage::StartUp(const QDateTime &now)
{
    // These fields start out empty, and a handler on textChanged has not run yet, so their marks
    // are set here.
    for (QWidget *w : std::initializer_list<QWidget *>{DocVivod, edINNexp, edPokINN, eOpisan})
        PaintRequired(w, true);
    // Sets only the date and leaves the time part alone, while DateReceipt takes both.
    DateSpisan->setDate(now.date());
    DateReceipt->setDateTime(now);
}

void WithdrawalPage::LoadSettings(TCustomIniFile &ini, const QString &)
{
    LoadReceiptSettings(ini);
}

void WithdrawalPage::TokenActivated()
{
    // Fits the length of the exporter id to the selected country again and clears an id that is
    // too short for it.
    cbOKSMChange();
}
