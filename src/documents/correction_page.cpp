// The page "Корректировка" of the main window: its controls, the permit grid and the send.
#include "documents/correction_page.h"
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "documents/combo_fill.h"
#include "pages/page_context.h"

#include "catalogue/core/group_services.h"
#include "catalogue/group_dispatch.h"
#include "catalogue/info_rd.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/correction_checks.h"
#include "documents/core/documents_texts.h"
#include "documents/document_pages.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// Keys of the last permit document in the settings file. The section is the participant's INN, so
// each participant keeps a document of its own. Saving and loading share these names, and a
// changed key would leave stored documents unread.
const QString kSertNumber = QStringLiteral("SertK_N");
const QString kSertDate = QStringLiteral("SertK_D");
const QString kSertKind = QStringLiteral("SertK_T");

QLabel *CorrectionCaption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// The new layout installs itself on the panel, and a widget holds one layout, so this is called
// once for each panel.
QHBoxLayout *CorrectionRow(QWidget *panel)
{
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

// Each control that depends on a tick box starts hidden, to match a box that starts unticked, and
// the signals are connected last, so that no handler runs while the page is half built. The Qt
// parents own the controls; the members only point at them.
CorrectionPage::CorrectionPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsKorrekt"));
    auto *column = new QVBoxLayout(Scrolled(this));

    Make(cbTnvedKor, "cbTnvedKor", QStringLiteral("ТН ВЭД"), this);
    edTnVedKorr = Edit("edTnVedKorr", this, QStringLiteral("Код ТН ВЭД ЕАЭС"));
    edTnVedKorr->setMaxLength(10);
    edTnVedKorr->setFixedWidth(110);
    // The pattern also accepts an empty or a short text, so the field alone does not prove the
    // code complete. CheckCorrectionPage judges it before the send.
    edTnVedKorr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edTnVedKorr));
    sbSpravTNVed = Tool("sbSpravTNVed", QStringLiteral("?"), this, QStringLiteral("Выбрать код"));
    edTnVedKorr->hide();
    sbSpravTNVed->hide();
    Make(ckbTipEmicKor, "ckbTipEmicKor", QStringLiteral("Эмиссия:"), this);
    cbTipEmisKor = Combo("cbTipEmisKor", this);
    cbTipEmisKor->addItems({QStringLiteral("Произведен в РФ"), QStringLiteral("Ввезен в РФ")});
    cbTipEmisKor->hide();
    Make(cbDatePrKor, "cbDatePrKor", QStringLiteral("Дата производства"), this);
    dtpDatePrKor = DatePicker("dtpDatePrKor", this);
    dtpDatePrKor->hide();
    auto *upper = Line(nullptr);
    // The list's type is spelled out because the controls are of different classes, and a plain
    // braced list of them has no common type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{cbTnvedKor, edTnVedKorr, sbSpravTNVed, ckbTipEmicKor,
                                                       cbTipEmisKor, cbDatePrKor, dtpDatePrKor})
        upper->addWidget(w);
    upper->addStretch();
    column->addLayout(upper);

    pSrokGodnKor = Panel("pSrokGodnKor", this);
    Make(cbSrokGodnKor, "cbSrokGodnKor", QStringLiteral("Срок годности: "), pSrokGodnKor);
    dtpSrokGodnKor = DatePicker("dtpSrokGodnKor", pSrokGodnKor);
    dtpSrokGodnKor->hide();
    auto *srok = CorrectionRow(pSrokGodnKor);
    srok->addWidget(cbSrokGodnKor);
    srok->addWidget(dtpSrokGodnKor);
    srok->addStretch();
    column->addWidget(pSrokGodnKor);

    pVsdKor = Panel("pVsdKor", this);
    Make(TntEdit1, "TntEdit1", pVsdKor);
    auto *vsd = CorrectionRow(pVsdKor);
    vsd->addWidget(CorrectionCaption(QStringLiteral("Идентификатор ВСД:"), pVsdKor));
    vsd->addWidget(TntEdit1);
    vsd->addStretch();
    column->addWidget(pVsdKor);

    pDeclaration = Panel("pDeclaration", this);
    cbVidDocKorr = Combo("cbVidDocKorr", pDeclaration);
    Make(edNameDokKorr, "edNameDokKorr", pDeclaration);
    Make(lbDateSertKorr, "lbDateSertKorr", QStringLiteral("Дата:"), pDeclaration);
    dtpDateSertKorr = DatePicker("dtpDateSertKorr", pDeclaration);
    dtpDateSertKorr->setToolTip(QStringLiteral("Дата выдачи"));
    sbAddSert = Tool("sbAddSert", QStringLiteral("+"), pDeclaration,
                     QStringLiteral("Добавить разрешительный документ к кодам"));
    sbSearchRD = Tool("sbSearchRD", QStringLiteral("?"), pDeclaration, QStringLiteral("Проверить наличия в базе ЧЗ"));
    auto *declaration = CorrectionRow(pDeclaration);
    declaration->addWidget(CorrectionCaption(QStringLiteral("Разрешительный док.:"), pDeclaration));
    declaration->addWidget(cbVidDocKorr);
    declaration->addWidget(CorrectionCaption(QStringLiteral("Номер документа (РД):"), pDeclaration));
    for (QWidget *w :
         std::initializer_list<QWidget *>{edNameDokKorr, lbDateSertKorr, dtpDateSertKorr, sbAddSert, sbSearchRD})
        declaration->addWidget(w);
    declaration->addStretch();
    column->addWidget(pDeclaration);

    pTabSert = Panel("pTabSert", this);
    Make(sgSert, "sgSert", pTabSert);
    sgSert->SetColCount(documents::kSertColumns);
    sgSert->SetRowCount(1);
    // No title row is held while the grid has a single row. AppendTypedRow fixes it once a
    // document stands below it.
    sgSert->SetFixedRows(0);
    sgSert->SetFixedCols(0);
    cbClearSgr = Button("cbClearSgr", QStringLiteral("Очистить таблицу"), pTabSert);
    sbDelSgr = Button("sbDelSgr", QStringLiteral("Удалить строку из таблицы"), pTabSert);
    Make(rgSert, "rgSert", QStringLiteral("Действия с документами в таблице"), pTabSert);
    // Both buttons are children of rgSert, which makes them exclude each other. Adding is the
    // preset, and Params reports it as 0.
    Make(rgSertAdd, "rgSertAdd", QStringLiteral("Добавить к существующим"), rgSert);
    Make(rgSertReplace, "rgSertReplace", QStringLiteral("Заменить на новые"), rgSert);
    rgSertAdd->setChecked(true);
    auto *radios = new QVBoxLayout(rgSert);
    radios->addWidget(rgSertAdd);
    radios->addWidget(rgSertReplace);
    auto *side = new QVBoxLayout;
    side->addWidget(cbClearSgr);
    side->addWidget(sbDelSgr);
    side->addWidget(rgSert);
    side->addStretch();
    auto *tab = CorrectionRow(pTabSert);
    tab->addWidget(sgSert, 1);
    tab->addLayout(side);
    // The table has nothing to show yet; the first document brings the panel up.
    pTabSert->hide();
    column->addWidget(pTabSert, 1);

    cbCisChange = Button("cbCisChange", QStringLiteral("Отправить в ГИС МТ"), this);
    // Sending stays closed until ApplyToken reports that it is possible.
    cbCisChange->setEnabled(false);
    column->addWidget(cbCisChange);
    column->addStretch();

    // The toggled signal also comes when code changes a box, so the fields follow the box however
    // it was ticked.
    connect(cbTnvedKor, &QCheckBox::toggled, this, [this] { cbTnvedKorClick(); });
    connect(ckbTipEmicKor, &QCheckBox::toggled, this, [this] { ckbTipEmicKorClick(); });
    connect(cbDatePrKor, &QCheckBox::toggled, this, [this] { cbDatePrKorClick(); });
    connect(cbSrokGodnKor, &QCheckBox::toggled, this, [this] { cbSrokGodnKorClick(); });
    connect(sbAddSert, &QToolButton::clicked, this, [this] { sbAddSertClick(); });
    connect(cbClearSgr, &QPushButton::clicked, this, [this] { cbClearSgrClick(); });
    connect(sbDelSgr, &QPushButton::clicked, this, [this] { sbDelSgrClick(); });
    connect(cbCisChange, &QPushButton::clicked, this, [this] { cbCisChangeClick(); });
    // The group caption is asked for at the click, so the reference opens for the group chosen by
    // then and not for the one at construction.
    connect(sbSpravTNVed, &QToolButton::clicked, this, [this] { nk::ShowGroupReference(m_ctx.GroupCaption()); });
    connect(sbSearchRD, &QToolButton::clicked, this,
            [this] { nk::CheckPermitDocument(m_ctx.Window(), cbVidDocKorr, edNameDokKorr, dtpDateSertKorr); });
}

void CorrectionPage::cbDatePrKorClick()
{
    // Hiding keeps the date that was picked. Params passes the tick and the date separately, so a
    // hidden date still travels with its tick off.
    dtpDatePrKor->setVisible(cbDatePrKor->isChecked());
}

void CorrectionPage::ckbTipEmicKorClick()
{
    cbTipEmisKor->setVisible(ckbTipEmicKor->isChecked());
}

void CorrectionPage::cbSrokGodnKorClick()
{
    dtpSrokGodnKor->setVisible(cbSrokGodnKor->isChecked());
}

void CorrectionPage::cbTnvedKorClick()
{
    edTnVedKorr->setVisible(cbTnvedKor->isChecked());
    sbSpravTNVed->setVisible(cbTnvedKor->isChecked());
}

// Adds the typed document without checking it. Both callers have already refused an empty number
// and one that the grid holds.
void CorrectionPage::AppendTypedRow(bool withDate)
{
    const QString date = withDate ? dtpDateSertKorr->date().toString(kDateFormat) : documents::kNoPermitDate;
    const QString kind = cbVidDocKorr->currentText();
    const QString number = edNameDokKorr->text().trimmed();
    sgSert->EditTable([&](StringTable &t) { documents::AppendPermitRow(t, kind, number, date); });
    // Two rows mean the title and the first document, so this runs when the grid stops being
    // empty. Later documents find the title row fixed already.
    if (sgSert->RowCount() == 2) {
        sgSert->SetFixedRows(1);
        pTabSert->show();
    }
    for (int c = 0; c < documents::kSertColumns; ++c)
        sgSert->FitColumnToText(c, 10);
    // Saved while the number is still in its field. sbAddSertClick clears the field right after
    // this call, and saving with an empty number does nothing.
    SaveCorrectionPermitDoc();
}

// The number stays in its field afterwards, so a second press of the send button finds it in the
// grid and adds no second row.
void CorrectionPage::AddTypedPermitDoc()
{
    const QString number = edNameDokKorr->text().trimmed();
    if (number.isEmpty() || documents::PermitGridHas(sgSert->Table(), number))
        return;
    // A state registration goes in with kNoPermitDate in place of the picker's date. It is
    // recognised by its position in the list, which ApplyGroup lays out.
    AppendTypedRow(cbVidDocKorr->currentIndex() != documents::kStateRegistrationIndex);
}

void CorrectionPage::sbAddSertClick()
{
    const QString number = edNameDokKorr->text().trimmed();
    if (number.isEmpty()) {
        ShowMessage(QStringLiteral("Вы не указали номер разрешительного документа"));
        edNameDokKorr->setFocus();
        return;
    }
    // Shown before the search for a duplicate, so that the user told of a repeated number can see
    // the row that holds it.
    pTabSert->show();
    if (documents::PermitGridHas(sgSert->Table(), number)) {
        ShowMessage(QStringLiteral("Документ с таким номером уже присутствует в таблице. Укажите другой номер"));
        edNameDokKorr->setFocus();
        return;
    }
    AppendTypedRow(true);
    // The emptied field is ready for the next document and leaves nothing for AddTypedPermitDoc to
    // add at the send.
    edNameDokKorr->clear();
}

void CorrectionPage::SaveCorrectionPermitDoc()
{
    const QString section = m_ctx.Inn();
    // Without a participant there is no section to write to, and without a number the document
    // stored earlier is kept.
    if (section.isEmpty() || edNameDokKorr->text().isEmpty())
        return;
    TIniFile ini(SettingsFileName());
    ini.WriteString(section, kSertNumber, edNameDokKorr->text());
    ini.WriteString(section, kSertDate, dtpDateSertKorr->date().toString(kDateFormat));
    ini.WriteInteger(section, kSertKind, cbVidDocKorr->currentIndex());
}

void CorrectionPage::LoadCorrectionPermitDoc(TCustomIniFile &ini, const QString &section)
{
    edNameDokKorr->setText(ini.ReadString(section, kSertNumber, QString()));
    const int kind = ini.ReadInteger(section, kSertKind, 1);
    // A stored kind outside the present list falls back to 1: with three entries a stored 2 is
    // kept, while 3 or -1 becomes 1. The list's length depends on the group, so a kind saved under
    // one group may not exist under another.
    cbVidDocKorr->setCurrentIndex(kind >= 0 && kind < cbVidDocKorr->count() ? kind : 1);
    const QDate date = QDate::fromString(ini.ReadString(section, kSertDate, QString()), kDateFormat);
    // A date that is missing or does not match kDateFormat becomes today.
    dtpDateSertKorr->setDate(date.isValid() ? date : Today());
}

void CorrectionPage::cbClearSgrClick()
{
    sgSert->EditTable([](StringTable &t) { documents::ClearPermitGrid(t); });
    // Takes back what the first document set up, the fixed title row and the visible panel, so
    // that the next document starts the table afresh.
    sgSert->SetFixedRows(0);
    pTabSert->hide();
}

void CorrectionPage::sbDelSgrClick()
{
    // With the title and at most one document left, deleting means emptying the table, so it goes
    // the way of the clear button. With three rows one document is removed and the other stays.
    if (sgSert->RowCount() <= 2) {
        cbClearSgrClick();
        return;
    }
    const int row = sgSert->Row();
    sgSert->EditTable([row](StringTable &t) { documents::DeletePermitRow(t, row); });
}

// Gathers the page as it stands. The result points at the code table and at the permit grid's
// table and does not copy them, so it must be used before either changes or goes away.
documents::CorrectionParams CorrectionPage::Params(const StringTable &codes) const
{
    const GroupRules &rules = GroupRulesOf(ProductGroup);
    documents::CorrectionParams p;
    p.INN_CZ = m_ctx.Inn();
    p.cbTnvedKor = cbTnvedKor->isChecked();
    p.edTnVedKorr = edTnVedKorr->text();
    p.cbDatePrKor = cbDatePrKor->isChecked();
    p.dtpDatePrKor = dtpDatePrKor->date();
    p.cbSrokGodnKor = cbSrokGodnKor->isChecked();
    p.dtpSrokGodnKor = dtpSrokGodnKor->date();
    p.TntEdit1 = TntEdit1->text();
    p.ckbTipEmicKor = ckbTipEmicKor->isChecked();
    p.cbTipEmisKor = cbTipEmisKor->currentIndex();
    p.rgSert = rgSertReplace->isChecked() ? 1 : 0;
    // The product group's rules decide which parts of the correction apply. The last rule is
    // stated the other way round, hence the negation.
    p.expiryChanges = rules.correctsExpiry;
    p.vsdChanges = rules.correctsVsd;
    p.permitsChange = !rules.correctsWithoutPermits;
    p.sgKod = &codes;
    p.sgSert = &sgSert->Table();
    return p;
}

bool CorrectionPage::CheckCorrectionPage()
{
    // The participant is checked first; without a valid one the rest of the page is not looked at.
    if (!m_ctx.CheckInn())
        return false;
    documents::CorrectionCheckParams p;
    p.sgKod = &m_ctx.Codes().Grid()->Table();
    p.productionDate = cbDatePrKor->isChecked();
    p.emission = ckbTipEmicKor->isChecked();
    p.tnvedTicked = cbTnvedKor->isChecked();
    // Only documents in the grid count here, which is why the send moves the typed one into the
    // grid beforehand.
    p.permits = documents::PermitGridFilled(sgSert->Table());
    p.expiry = cbSrokGodnKor->isChecked();
    p.vsd = TntEdit1->text();
    p.tnved = edTnVedKorr->text();
    // The code is looked up without its outer spaces, because the field itself is trimmed only
    // after the check.
    p.tnvedInReference = nk::FindInGroupTree(m_ctx.GroupCaption(), p.tnved.trimmed());
    const documents::CorrectionCheck check = documents::CheckCorrectionPage(p);
    // Done before the problem is looked at, so that Params, which reads the field again, sends the
    // trimmed code.
    if (check.trimTnved)
        edTnVedKorr->setText(edTnVedKorr->text().trimmed());
    if (!check.problem)
        return true;
    // A problem of this kind is a question: OK lets the send go on, and another answer stops it.
    // The remaining kinds are shown and refuse the page.
    if (check.problem->kind == FormProblem::Kind::Ask)
        return CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Warning, mbOK | mbCancel) == mrOk;
    ShowFormProblem(window(), check.problem);
    return false;
}

void CorrectionPage::cbCisChangeClick()
{
    // Comes before the check, which sees only the grid. The document stays in the grid even when
    // the check fails or the user declines the send.
    AddTypedPermitDoc();
    if (!CheckCorrectionPage())
        return;
    if (CurrentDialogs().AskDialog(documents::kSendToGisQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    // The parameters live only until the body is built, so the tables they point at cannot change
    // in between.
    const QByteArray body = documents::CorrectionBody(Params(m_ctx.Codes().Grid()->Table()));
    m_ctx.Sender().Send(QString::fromUtf8(body), QStringLiteral("CIS_INFORMATION_CHANGE"), m_ctx.Thumbprint());
}

// Puts back the common layout first and then applies what the group changes, so nothing hidden for
// the previous group stays hidden. A null group keeps the common layout.
void CorrectionPage::ApplyGroup(const GroupProfile *group)
{
    m_ctx.ShowPage(this, true);
    pDeclaration->show();
    pSrokGodnKor->show();
    // The panel is squeezed to one pixel and not hidden; a group with bioCorrection opens it
    // below.
    pVsdKor->setFixedHeight(1);
    FillCombo(cbVidDocKorr, documents::kPermitKinds, 1);
    if (!group)
        return;
    if (group->bioCorrection) {
        pDeclaration->hide();
        pVsdKor->setFixedHeight(28);
    }
    if (group->srokGodnKorHidden)
        pSrokGodnKor->hide();
    // The additional kind goes after the common ones. AddTypedPermitDoc compares the chosen index
    // with kStateRegistrationIndex, so the order of the list matters.
    if (group->permitPlus)
        cbVidDocKorr->addItem(documents::kStateRegistration);
}

void CorrectionPage::ApplyToken(const TokenView &token)
{
    // Both are needed, a token that is held and its codes flag; losing either closes the button
    // again.
    cbCisChange->setEnabled(token.held && token.codes);
}

ShellPage *MakeCorrectionPage(PageContext &context, QWidget *parent, CorrectionPage *&named)
{
    // The caller gets one object under two types, and `parent` owns it when given.
    named = new CorrectionPage(context, parent);
    return named;
}

// LoadCorrectionPermitDoc sets the permit date as well, so whichever of the two runs last decides
// it.
void CorrectionPage::StartUp(const QDateTime &now)
{
    dtpSrokGodnKor->setDate(now.date());
    dtpDateSertKorr->setDateTime(now);
    dtpDatePrKor->setDateTime(now);
}

void CorrectionPage::LoadSettings(TCustomIniFile &ini, const QString &innSection)
{
    // With no participant the fields keep what they show.
    if (!innSection.isEmpty())
        LoadCorrectionPermitDoc(ini, innSection);
}
