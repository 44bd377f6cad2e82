// The page "Отгрузка" of the main window: its controls, their layout and the field handlers.
#include "documents/shipment_page.h"

#include "codes/code_table.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "documents/combo_fill.h"
#include "documents/core/invoice_number.h"
#include "documents/core/shipment_body.h"
#include "documents/document_pages.h"
#include "documents/volume_sort_switch.h"
#include "edo/core/new_upd_body.h"
#include "pages/page_context.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/inn_field.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ui;

namespace {

// The receiver's field: keys as an INN field takes them, each accepted key handed to the page first (the page
// reads the field as it is before the key); its exit.
class ReceiverFilter : public QObject
{
public:
    // The page is the filter's parent as well as its target, so the filter is deleted with the
    // page.
    explicit ReceiverFilter(ShipmentPage *page) : QObject(page), m_page(page) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Returning true swallows a refused key: neither the field nor the page's handler gets
            // it.
            if (!InnKeyAllowed(key->key(), key->modifiers(), key->text()))
                return true;
            // Backspace is passed on as one fixed character, whatever text the event carries.
            // Other keys reach the page when they carry exactly one character, so arrows and the
            // like are left out.
            if (key->key() == Qt::Key_Backspace)
                m_page->INN_ResivKeyPress(QChar(u'\b'));
            else if (key->text().size() == 1)
                m_page->INN_ResivKeyPress(key->text().at(0));
        } else if (event->type() == QEvent::FocusOut) {
            // A dialog or a menu coming up is no exit from the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_page->INN_ResivExit();
        }
        // The field takes the key here, after the page's handler. INN_ResivKeyPress relies on this
        // order when it adds the key to the old text itself.
        return QObject::eventFilter(watched, event);
    }

private:
    ShipmentPage *m_page;
};

// A key let go in the GLN field.
class KeyUpFilter : public QObject
{
public:
    explicit KeyUpFilter(ShipmentPage *page) : QObject(page), m_page(page) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // By the time a key is released the field already holds its character, so edGlnKeyUp can
        // measure the text as it stands, unlike the receiver's handler.
        if (event->type() == QEvent::KeyRelease)
            m_page->edGlnKeyUp();
        return QObject::eventFilter(watched, event);
    }

private:
    ShipmentPage *m_page;
};

// The act's names are offered for the marketplace's own INNs only.
void KeepActNamesFor(QCheckBox *box, const QString &inn)
{
    // A marketplace INN leaves the box as it is; this function takes the choice away but doesn't
    // bring it back.
    if (upd::IsWildberriesInn(inn.trimmed()))
        return;
    box->setChecked(false);
    box->hide();
}

} // namespace

ShipmentFace *ShipmentPageOf(QWidget *window)
{
    // The search goes by type and object name, so the name set in the constructor must stay the
    // same. Without a window, or without the page in it, the result is null.
    return window ? window->findChild<ShipmentPage *>(QStringLiteral("tsShipment")) : nullptr;
}

void ShipmentFace::ResetNameChoice()
{
    cbNameWB->setChecked(false);
    cbNameWB->hide();
    // Showing the box is not enough to make it visible: while its panel pEaEsShip is hidden, the
    // box stays out of sight.
    ckbEaES->show();
}

// BuildUi comes first because the filters and connections below need the controls it creates.
ShipmentPage::ShipmentPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsShipment"));
    BuildUi();
    INN_Resiv->installEventFilter(new ReceiverFilter(this));
    edGln->installEventFilter(new KeyUpFilter(this));
    connect(DocNamber, &QLineEdit::textChanged, this, [this] { DocNamberChange(); });
    connect(ckbEaES, &QCheckBox::clicked, this, [this] { ckbEaESClick(); });
    connect(cbContryEAES, &QComboBox::activated, this, [this] { cbContryEAESSelect(); });
    connect(btnSheepGoods, &QPushButton::clicked, this, [this] { btnSheepGoodsClick(); });
}

void ShipmentPage::BuildUi()
{
    auto *form = new QFormLayout(Scrolled(this));
    Make(lbINN_Resiv, "lbINN_Resiv", QStringLiteral("ИНН получателя:"), this);
    Make(INN_Resiv, "INN_Resiv", this);
    // The longest INN has 12 digits. ckbEaESClick raises the limit to 14 for the EAEU receiver's
    // ID and puts it back.
    INN_Resiv->setMaxLength(12);
    Make(edName_Resiv, "edName_Resiv", this);
    // The name reads as a caption under the INN.
    edName_Resiv->setFrame(false);
    QPalette face = edName_Resiv->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edName_Resiv->setPalette(face);
    Make(DocNamber, "DocNamber", this);
    DateDoc = DatePicker("DateDoc", this);
    DateDoc->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Make(cbEDO, "cbEDO", QStringLiteral("Отгрузка по ЭДО (УПД)"), this);
    // The box is hidden but still carries the mode: ckbEaESClick keeps it opposite to the EAEU
    // box, and btnSheepGoodsClick reads it to choose between the УПД window and the EAEU document.
    cbEDO->setChecked(true);
    cbEDO->hide();
    Make(cbNameWB, "cbNameWB", QStringLiteral("Наименования из акта"), this);
    cbNameWB->setChecked(true);
    cbNameWB->hide();
    // The optional parts sit in panels of their own, so a whole form row can be shown or hidden in
    // one call.
    pOsuShip = Panel("pOsuShip", this);
    auto *osu = new QHBoxLayout(pOsuShip);
    osu->setContentsMargins(0, 0, 0, 0);
    Make(cbOSU, "cbOSU", QStringLiteral("Объемно-сортовой учет"), pOsuShip);
    osu->addWidget(cbOSU);
    pEaEsShip = Panel("pEaEsShip", this);
    auto *eaes = new QHBoxLayout(pEaEsShip);
    eaes->setContentsMargins(0, 0, 0, 0);
    Make(ckbEaES, "ckbEaES", QStringLiteral("Отгрузка (ЕАЭС)"), pEaEsShip);
    eaes->addWidget(ckbEaES);
    pEAES = Panel("pEAES", this);
    auto *eaesFields = new QFormLayout(pEAES);
    eaesFields->setContentsMargins(0, 0, 0, 0);
    cbContryEAES = Combo("cbContryEAES", pEAES);
    DateOtgr = DatePicker("DateOtgr", pEAES);
    DateOtgr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The label is a member because it has to appear and vanish together with its field.
    Make(lGln, "lGln", QStringLiteral("GLN:"), pEAES);
    Make(edGln, "edGln", pEAES);
    edGln->setMaxLength(14);
    edGln->setToolTip(QStringLiteral("Глобальный номер места нахождения предприятия"));
    eaesFields->addRow(QStringLiteral("Страна отгрузки:"), cbContryEAES);
    eaesFields->addRow(QStringLiteral("Дата отгрузки: "), DateOtgr);
    eaesFields->addRow(lGln, edGln);
    lGln->hide();
    edGln->hide();
    pEAES->hide();
    btnSheepGoods = Button("btnSheepGoods", documents::kShipmentUpdCaption, this);
    form->addRow(lbINN_Resiv, INN_Resiv);
    form->addRow(QString(), edName_Resiv);
    form->addRow(QStringLiteral("Документ №"), DocNamber);
    form->addRow(QStringLiteral("Дата документа:"), DateDoc);
    form->addRow(cbEDO, cbNameWB);
    form->addRow(pOsuShip);
    form->addRow(pEaEsShip);
    form->addRow(pEAES);
    form->addRow(btnSheepGoods);
}

void ShipmentPage::cbEDOClick()
{
    const StringGrid *codes = m_ctx.Codes().Grid();
    // A single row with an empty column 1 is taken as an empty table, and the caption is left
    // alone.
    if (codes->RowCount() == 1 && codes->Cells(1, 0).isEmpty())
        return;
    btnSheepGoods->setText(ckbEaES->isChecked() ? documents::kShipmentEaesCaption : documents::kShipmentUpdCaption);
}

// Pink while the field holds no number.
void ShipmentPage::DocNamberChange()
{
    PaintRequired(DocNamber, DocNamber->text().isEmpty());
}

void ShipmentPage::edGlnKeyUp()
{
    // Spaces around the number don't count, and any length other than the full one marks the
    // field. This runs on a released key, so text set by code is not measured here.
    PaintRequired(edGln, edGln->text().trimmed().size() != documents::kGlnLength);
}

void ShipmentPage::cbContryEAESSelect()
{
    // Compares the shown text and not the index, so the entry in the group's country list must
    // match the constant letter for letter.
    const bool belarus = cbContryEAES->currentText() == documents::kBelarus;
    edGln->setVisible(belarus);
    lGln->setVisible(belarus);
}

// Judges the INN while it is typed, with the field still holding the text before the key. In EAEU
// mode the field holds an ID, to which the INN rules don't apply.
void ShipmentPage::INN_ResivKeyPress(QChar key)
{
    if (ckbEaES->isChecked())
        return;
    // Deleting a character breaks a complete INN, so the field is marked and the name that
    // belonged to it goes.
    if (key == QLatin1Char('\b')) {
        PaintRequired(INN_Resiv, true);
        edName_Resiv->clear();
        return;
    }
    // Only a digit completes an INN: Ctrl+C and Ctrl+V come here as control characters.
    const int length = int(INN_Resiv->text().size());
    // An INN has 10 or 12 digits, so the check runs when the field holds 9 or 11 and a digit is
    // coming. While a 12-digit INN is typed, the tenth digit is checked as if it ended a short
    // one; the eleventh is passed over and the twelfth decides.
    if (!key.isDigit() || (length != 9 && length != 11))
        return;
    // The field doesn't hold the new digit yet, so the full INN is put together here.
    const QString inn = INN_Resiv->text() + key;
    if (!CheckINN(inn)) {
        PaintRequired(INN_Resiv, true);
        INN_Resiv->setFocus();
        return;
    }
    PaintRequired(INN_Resiv, false);
    edName_Resiv->setText(m_ctx.CompanyName(inn));
    KeepActNamesFor(cbNameWB, inn);
}

// Checks the finished text once more. Pasted text needs this, since INN_ResivKeyPress ignores the
// control character that comes with Ctrl+V.
void ShipmentPage::INN_ResivExit()
{
    if (ckbEaES->isChecked())
        return;
    const QString inn = INN_Resiv->text();
    if (CheckINN(inn)) {
        PaintRequired(INN_Resiv, false);
        edName_Resiv->setText(m_ctx.CompanyName(inn));
    } else {
        PaintRequired(INN_Resiv, true);
        edName_Resiv->clear();
    }
    KeepActNamesFor(cbNameWB, inn);
}

// Switches the page between domestic and EAEU shipment and refills the receiver from the settings
// of the chosen mode. Code that sets ckbEaES with setChecked doesn't get here, because the handler
// is connected to clicked.
void ShipmentPage::ckbEaESClick()
{
    TIniFile ini(SettingsFileName());
    const bool eaes = ckbEaES->isChecked();
    // Volume-sort accounting and EAEU shipment exclude each other. setChecked sends no clicked
    // signal, so the switch is told directly that its box went off.
    if (eaes && cbOSU->isChecked()) {
        cbOSU->setChecked(false);
        if (m_volumeSort)
            m_volumeSort->cbOSUClick();
    }
    pOsuShip->setVisible(!eaes);
    pEAES->setVisible(eaes);
    cbEDO->setChecked(!eaes);
    btnSheepGoods->setText(eaes ? documents::kShipmentEaesCaption : documents::kShipmentUpdCaption);
    edName_Resiv->setVisible(!eaes);
    if (eaes) {
        lbINN_Resiv->setText(QStringLiteral("ID получателя"));
        // The limit must rise before the text is set: with the old limit of 12, QLineEdit would
        // cut a 14-character ID short.
        INN_Resiv->setMaxLength(14);
        PaintRequired(INN_Resiv, false);
        INN_Resiv->setText(ReadSetting(ini, keys::EaesRecipientInn));
        cbContryEAES->setCurrentIndex(ReadSettingInt(ini, keys::EaesCountry, 0));
        edGln->setText(ReadSetting(ini, keys::EaesGln));
        // setCurrentIndex sends no activated signal, so the GLN row is brought into line with the
        // restored country here.
        cbContryEAESSelect();
    } else {
        lbINN_Resiv->setText(QStringLiteral("ИНН получателя"));
        INN_Resiv->setMaxLength(12);
        edName_Resiv->setText(ReadSetting(ini, keys::ShipmentRecipient));
        INN_Resiv->setText(ReadSetting(ini, keys::ShipmentRecipientInn));
    }
}

// Everything optional is switched off first and then turned on as the group allows, so nothing is
// left over from the group before. Without a group both parts stay hidden.
void ShipmentPage::ApplyGroup(const GroupProfile *group)
{
    cbOSU->setChecked(false);
    cbOSU->hide();
    pOsuShip->hide();
    ckbEaES->setChecked(false);
    ckbEaES->hide();
    pEaEsShip->hide();
    if (!group)
        return;
    if (group->osuShown) {
        // Panel and box were both hidden above, so both have to be shown again.
        pOsuShip->show();
        cbOSU->show();
    }
    if (!group->eaeuCountries.isEmpty()) {
        ckbEaES->show();
        pEaEsShip->show();
        FillCombo(cbContryEAES, group->eaeuCountries, 0);
        if (group->hideEaesBoxAgain)
            ckbEaES->hide();
    }
}

void ShipmentPage::ApplyToken(const TokenView &token)
{
    // Without a token the button is off in each mode, and the caption is left as it was.
    if (!token.held) {
        btnSheepGoods->setEnabled(false);
        return;
    }
    // The code table decides first. Volume sort comes after it and can only turn the button on, so
    // reversing the two would lose its effect.
    btnSheepGoods->setEnabled(token.codes);
    // Sort accounting sends from its own grid, whatever the code table holds.
    if (token.volumeSortRows && m_volumeSort && m_volumeSort->On())
        btnSheepGoods->setEnabled(true);
    cbEDOClick();
}

void ShipmentPage::ApplyControls(const TableState &table)
{
    cbNameWB->setChecked(false);
    cbNameWB->hide();
    // For a marketplace table the caption is not touched.
    if (!table.marketplace)
        cbEDOClick();
}

void ShipmentPage::FollowCodes(CodeTable &codes)
{
    // The name choice starts over with the status check's names.
    connect(&codes, &CodeTable::statusCheckStarted, this, [this] {
        cbNameWB->setChecked(false);
        cbNameWB->hide();
        ckbEaES->show();
    });
}

ShellPage *MakeShipmentPage(PageContext &context, QWidget *parent, ShipmentPage *&named)
{
    // The parent widget owns the page; named and the result point to the same object.
    named = new ShipmentPage(context, parent);
    return named;
}

void ShipmentPage::StartUp(const QDateTime &now)
{
    PaintRequired(INN_Resiv, true);
    DateDoc->setDate(now.date());
    DateOtgr->setDateTime(now);
}

void ShipmentPage::LoadSettings(TCustomIniFile &ini, const QString &innSection)
{
    edName_Resiv->setText(ini.ReadString(QStringLiteral("Shipment"), QStringLiteral("Recipient"), QString()));
    INN_Resiv->setText(ReadSetting(ini, keys::ShipmentRecipientInn));
    // The number is kept per participant, so without a section the field keeps its text. A
    // participant with nothing stored starts at 1.
    if (!innSection.isEmpty())
        DocNamber->setText(ReadSetting(ini, keys::NumberSF(innSection), QStringLiteral("1")));
    // Setting an empty text over an empty one sends no textChanged, so DocNamberChange can't be
    // relied on for this mark.
    if (DocNamber->text().isEmpty())
        PaintRequired(DocNamber, true);
}

void ShipmentPage::MainActivating(TCustomIniFile &)
{
    // An empty field keeps the mark it has; a filled one is judged anew each time the window
    // becomes active.
    if (!INN_Resiv->text().isEmpty())
        PaintRequired(INN_Resiv, !CheckINN(INN_Resiv->text()));
}

QString ShipmentPage::NewNamberSF()
{
    const QString inn = m_ctx.Inn().trimmed();
    if (inn.isEmpty())
        return QStringLiteral("1");
    // Counts on from the field, not from the stored number. Until the caller puts the result into
    // DocNamber, a further call starts from the same number again.
    const QString next = documents::NextInvoiceNumber(DocNamber->text());
    TIniFile ini(SettingsFileName());
    WriteSetting(ini, keys::NumberSF(inn), next);
    return next;
}
