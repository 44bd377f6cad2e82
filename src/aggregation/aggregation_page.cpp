// The page "Формирование упаковки" of the main window: its controls and their layout, the
// SSCC settings, the generation of one SSCC and the print of its label.
#include "aggregation/aggregation_page.h"

#include "aggregation/aggregation_pages.h"
#include "aggregation/core/sscc.h"
#include "aggregation/core/sscc_settings.h"
#include "aggregation/pack_contents_view.h"
#include "aggregation/package_files_panel.h"
#include "aggregation/sscc_label.h"
#include "aggregation/sscc_list_panel.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "labels/core/label_layout.h"
#include "labels/core/label_template.h"
#include "labels/label_printing.h"
#include "labels/one_label.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/inn_field.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// Label print state as SSCC labels want it, put back however the print ends.
class SsccLabelMode
{
public:
    // The initialiser list saves BarcodeMode before the body overwrites it; the destructor depends
    // on that saved value.
    explicit SsccLabelMode(bool single) : m_barcodeMode(BarcodeMode)
    {
        SingleLabelMode = single;
        BarcodeMode = 4;
    }
    // Only BarcodeMode gets its earlier value back. SingleLabelMode is not saved and ends as
    // false, whatever it was before.
    ~SsccLabelMode()
    {
        BarcodeMode = m_barcodeMode;
        SingleLabelMode = false;
    }
    // A copy would write the print state back a second time, at a moment of its own, so copying is
    // ruled out.
    SsccLabelMode(const SsccLabelMode &) = delete;
    SsccLabelMode &operator=(const SsccLabelMode &) = delete;

private:
    int m_barcodeMode;
};

} // namespace

// The order matters. BuildPanel lays out pSSCC, which BuildSscc makes, and both panels receive the
// page as their AggregationFace, whose control pointers are null until the two Build methods have
// run. ConnectPanel follows once the panels exist too.
AggregationPage::AggregationPage(PageContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TabSheet6"));
    packContents = new PackContentsView(context, this);
    auto *page = new QVBoxLayout(Scrolled(this));
    BuildSscc();
    BuildPanel();
    pSSCCxxx = new SsccListPanel(*this, this);
    pSSCCxxx->hide();
    pMassKitu = new PackageFilesPanel(*this, this);
    pMassKitu->hide();
    ConnectPanel();
    page->addWidget(pAgregatMain);
    page->addWidget(pSSccCreate);
    page->addWidget(pSSCCxxx);
    page->addWidget(pMassKitu);
    // The stretch takes the spare height, so the visible blocks stay at the top while others are
    // hidden.
    page->addStretch(1);
    ConnectSending();
}

QString AggregationPage::Inn() const
{
    // The trimmed INN is the key under which SSCC settings are read and written, and
    // SyncSsccSettings compares it with m_ssccInn, so stray spaces do not count as another
    // participant.
    return m_ctx.Inn().trimmed();
}

void AggregationPage::BuildPanel()
{
    Make(pAgregatMain, "pAgregatMain", this);
    auto *rows = new QVBoxLayout(pAgregatMain);
    rows->setContentsMargins(0, 0, 0, 0);

    cbHelpAgregation =
        Tool("cbHelpAgregation", QStringLiteral("?"), pAgregatMain, QStringLiteral("Просмотр инструкции на сайте"));
    cbActionSSCC = Combo("cbActionSSCC", pAgregatMain);
    cbActionSSCC->addItems(
        {QStringLiteral("Создание единичной упаковки"), QStringLiteral("Генерация SSCC и печать транспортных этикеток"),
         QStringLiteral("Агрегация в упаковки с генерацией SSCC"), QStringLiteral("Агрегация в упаковки любого типа")});
    cbActionSSCC->setMinimumWidth(330);
    cbAgregat = Combo("cbAgregat", pAgregatMain);
    cbAgregat->addItems(
        {QStringLiteral("Агрегация"), QStringLiteral("Трансформация"), QStringLiteral("Расформирование")});
    cbTypeUpak = Combo("cbTypeUpak", pAgregatMain);
    cbTypeUpak->setMinimumWidth(330);
    // The box has to be editable, because lineEdit() on the next line is null for a plain combo
    // box.
    cbATK = Combo("cbATK", pAgregatMain, true);
    cbATK->lineEdit()->setMaxLength(20);
    cbATK->setMinimumWidth(260);
    btnSSCCGet = Button("btnSSCCGet", QStringLiteral("Запросить агрегаты"), pAgregatMain);
    btnSSCCGet->setEnabled(false);
    cbTipOperaz = Combo("cbTipOperaz", pAgregatMain);
    cbTipOperaz->addItems({QStringLiteral("Добавление"), QStringLiteral("Изъятие")});
    Make(cbKillAll, "cbKillAll", QString(), pAgregatMain);
    cbtnAgregatXML = Button("cbtnAgregatXML", QStringLiteral("Создать файл для агрегации"), pAgregatMain);
    btnAgregat = Button("btnAgregat", QStringLiteral("Отправить в ГИС МТ"), pAgregatMain);
    btnAgregat->hide();

    rows->addWidget(LabeledRow(pActionSSCC, "pActionSSCC", QStringLiteral("Действия:"), pAgregatMain,
                               {cbHelpAgregation, cbActionSSCC}));
    rows->addWidget(
        LabeledRow(pVidAgregat, "pVidAgregat", QStringLiteral("Вид документа: "), pAgregatMain, {cbAgregat}));
    rows->addWidget(LabeledRow(pTipUpak, "pTipUpak", QStringLiteral("Тип упаковки: "), pAgregatMain, {cbTypeUpak}));
    // BuildSscc made this row as a child of the page; adding it to the layout moves it under
    // pAgregatMain, so it hides and shows with that panel.
    rows->addWidget(pSSCC);
    rows->addWidget(LabeledRow(pKITU, "pKITU", QStringLiteral("Упаковка (код):"), pAgregatMain, {cbATK, btnSSCCGet}));
    rows->addWidget(
        LabeledRow(pTipAgregat, "pTipAgregat", QStringLiteral("Тип операции: "), pAgregatMain, {cbTipOperaz}));
    rows->addWidget(LabeledRow(pKillAll, "pKillAll", QString(), pAgregatMain, {cbKillAll}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbtnAgregatXML);
    buttons->addWidget(btnAgregat);
    buttons->addStretch(1);
    rows->addLayout(buttons);
    // LabeledRow fills in these row pointers, so the rows can be hidden only after the calls
    // above.
    pKITU->hide();
    pTipAgregat->hide();
    pKillAll->hide();
}

void AggregationPage::BuildSscc()
{
    Make(pSSCC, "pSSCC", this);
    auto *row = new QHBoxLayout(pSSCC);
    row->setContentsMargins(0, 0, 0, 0);
    Make(lbSsCc, "lbSsCc", QStringLiteral("SSCC-код"), pSSCC);
    lbSsCc->setMinimumWidth(110);
    Make(edSSCC, "edSSCC", pSSCC);
    // The field accepts more than a printable code; the exact length is checked in
    // sbPrintSSCCClick.
    edSSCC->setMaxLength(74);
    row->addWidget(lbSsCc);
    btnSSCCRnd = Button("btnSSCCRnd", QStringLiteral("Сгенерировать"), pSSCC);
    sbPrintSSCC = Tool("sbPrintSSCC", QStringLiteral("Печать"), pSSCC, QStringLiteral("Распечатать этикетку SSCC"));
    cbClearSSCC =
        Tool("cbClearSSCC", QStringLiteral("Параметры"), pSSCC, QStringLiteral("Изменить параметры рассчета SSCC"));
    row->addWidget(edSSCC, 1);
    row->addWidget(btnSSCCRnd);
    row->addWidget(sbPrintSSCC);
    row->addWidget(cbClearSSCC);

    Make(pSSccCreate, "pSSccCreate", QStringLiteral("Параметры генерации SSCC-кода"), this);
    auto *panel = new QFormLayout(pSSccCreate);
    Make(edGCP, "edGCP", pSSccCreate);
    edGCP->setMaxLength(10);
    cbRSScc = Combo("cbRSScc", pSSccCreate);
    // The items are the digits 0 to 9 in order, so an index equals its digit. The index itself is
    // stored as the setting and passed to ComposeSscc.
    for (int i = 0; i <= 9; ++i)
        cbRSScc->addItem(QString::number(i));
    cbRSScc->setCurrentIndex(0);
    Make(edNmSSCC, "edNmSSCC", QStringLiteral("1"), pSSccCreate);
    edNmSSCC->setMaxLength(7);
    btnSaveSSCC = Button("btnSaveSSCC", QStringLiteral("Сохранить параметры"), pSSccCreate);
    panel->addRow(QStringLiteral("Префикс предприятия (GCP):"), edGCP);
    panel->addRow(QStringLiteral("Расширение: "), cbRSScc);
    panel->addRow(QStringLiteral("Нумерация с номера: "), edNmSSCC);
    panel->addRow(btnSaveSSCC);
    pSSccCreate->hide();

    // Digits only are typed; a paste is judged by the colour of the field.
    for (QLineEdit *digits : {edGCP, edNmSSCC}) {
        InstallInnKeyFilter(digits);
        // The pointer is captured by value, so each handler colours its own field. textChanged
        // also fires on setText, so loaded settings are judged like typed ones.
        connect(digits, &QLineEdit::textChanged, this,
                [digits](const QString &text) { PaintRequired(digits, !IsDigits(text)); });
    }
    connect(cbClearSSCC, &QToolButton::clicked, this, [this] { cbClearSSCCClick(); });
    connect(btnSaveSSCC, &QPushButton::clicked, this, [this] { btnSaveSSCCClick(); });
    connect(btnSSCCRnd, &QPushButton::clicked, this, [this] { btnSSCCRndClick(); });
    connect(sbPrintSSCC, &QToolButton::clicked, this, [this] { sbPrintSSCCClick(); });
}

// The INN may have changed while the page was hidden. If it has not, what was typed here and not
// yet saved stays in the fields.
void AggregationPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    SyncSsccSettings();
}

// Overwrites whatever is in the three fields and records whose settings they now are. With an
// empty INN it changes nothing, so the previous participant's values and m_ssccInn remain.
void AggregationPage::LoadSsccSettings()
{
    const QString inn = Inn();
    if (inn.isEmpty())
        return;
    const aggregation::SsccSettings s = aggregation::ReadSsccSettings(inn);
    edGCP->setText(s.gcp);
    cbRSScc->setCurrentIndex(s.srn);
    edNmSSCC->setText(s.namber);
    m_ssccInn = inn;
    m_ssccLoaded = true;
}

void AggregationPage::SyncSsccSettings()
{
    if (!m_ssccLoaded || m_ssccInn != Inn())
        LoadSsccSettings();
}

// Returns true when there is a problem, so callers stop on true. The control is looked up by
// object name in the whole window, which means renaming a control here also affects the checks; if
// none is found, the message still appears without the colouring.
bool AggregationPage::Refuse(const FormCheck &check)
{
    if (!check)
        return false;
    if (QWidget *control = window()->findChild<QWidget *>(check->control))
        PaintRequired(control, true);
    ShowFormProblem(window(), check);
    return true;
}

void AggregationPage::cbClearSSCCClick()
{
    // The settings take the place of the panel of packages from files.
    pMassKitu->hide();
    pSSccCreate->show();
    // This loads unconditionally, unlike SyncSsccSettings, so opening the panel drops unsaved
    // edits in favour of the stored values.
    LoadSsccSettings();
}

bool AggregationPage::btnSaveSSCCClick()
{
    const QString inn = Inn();
    const QString gcp = edGCP->text().trimmed();
    const QString namber = edNmSSCC->text().trimmed();
    if (Refuse(aggregation::CheckSsccSave(inn, gcp, namber)))
        return false;
    aggregation::WriteSsccSettings(inn, {gcp, cbRSScc->currentIndex(), namber});
    // Marks the fields as belonging to this INN, so the next SyncSsccSettings does not reload
    // them.
    m_ssccInn = inn;
    m_ssccLoaded = true;
    pSSccCreate->hide();
    return true;
}

// The prefix comes from the stored settings, while the number comes from the field. Both are
// saved, read back and composed into a code, then the number moves on by one. Each code made uses
// up its number, printed or not.
void AggregationPage::btnSSCCRndClick()
{
    const QString inn = Inn();
    if (inn.isEmpty()) {
        // Without a participant nothing is stored: the settings and the SSCC list open
        // for the INN to be typed.
        pSSccCreate->show();
        pSSCCxxx->show();
        return;
    }
    // Must come before the number is read, or the field could still hold the count of the previous
    // participant.
    SyncSsccSettings();
    const QString gcp = aggregation::ReadSsccSettings(inn).gcp.trimmed();
    edGCP->setText(gcp);
    if (const FormCheck problem = aggregation::CheckSsccGcp(gcp)) {
        pSSccCreate->show();
        Refuse(problem);
        return;
    }
    bool ok = false;
    // Empty or non-numeric text leaves ok false and is handled like 0: the field returns to 1 and
    // nothing is generated until the next press.
    const qint64 typed = edNmSSCC->text().trimmed().toLongLong(&ok);
    if (!ok || typed == 0) {
        ShowMessage(QStringLiteral("Введите номер, с которого пойдет нумерация SSCC"));
        edNmSSCC->setText(QStringLiteral("1"));
        return;
    }
    if (Refuse(aggregation::CheckSsccSerial(typed)))
        return;
    // A shorter prefix is filled with zeros on the right: "460123456" becomes "4601234560". The
    // padded form is what gets saved below.
    edGCP->setText(gcp.leftJustified(10, QLatin1Char('0')));
    // A refused save has told why; the values stored before serve.
    btnSaveSSCCClick();

    const aggregation::SsccSettings stored = aggregation::ReadSsccSettings(inn);
    cbRSScc->setCurrentIndex(stored.srn);
    edNmSSCC->setText(stored.namber);
    // After a refused save this can differ from the typed number, so it is checked again.
    const int serial = aggregation::SsccSerial(stored.namber);
    if (Refuse(aggregation::CheckSsccSerial(serial)))
        return;
    edSSCC->setText(ComposeSscc(cbRSScc->currentIndex(), edGCP->text(), serial));
    aggregation::WriteSsccNamber(inn, serial + 1);
    // The field has to follow the stored number. After serial 5 both hold 6; a field left at 5
    // would be saved again on the next press and repeat the code.
    edNmSSCC->setText(QString::number(serial + 1));
}

void AggregationPage::sbPrintSSCCClick()
{
    QString sscc = edSSCC->text().trimmed();
    // An 18-character code gets "00" in front and becomes 20 long, so a second press adds nothing.
    // Eighteen letters are lengthened too, then refused by the digit check.
    if (sscc.size() == 18)
        sscc.prepend(QStringLiteral("00"));
    edSSCC->setText(sscc);
    if (sscc.size() != 20 || !IsDigits(sscc)) {
        ShowMessage(QStringLiteral("Ошибка! SSCC-код должен состоять из 20 цифр"));
        edSSCC->setFocus();
        return;
    }
    PreviewSsccLabels({sscc}, true, QString());
}

// Both template steps come before the label grid is touched, so a failure leaves its rows as they
// were. A non-empty loadFailure replaces the loader's own error text.
void AggregationPage::PreviewSsccLabels(const QStringList &codes, bool single, const QString &loadFailure)
{
    QString error;
    if (!aggregation::EnsureSsccTemplate(error)) {
        ShowMessage(error);
        return;
    }
    labels::LabelLayout layout;
    if (!labels::LoadLabelTemplate(aggregation::SsccTemplateFile(), layout, error)) {
        ShowMessage(loadFailure.isEmpty() ? error : loadFailure);
        return;
    }
    StringGrid *data = m_ctx.Labels().LabelData();
    // The code goes into the middle column of three; the outer two stay empty. Earlier contents of
    // this grid, which belongs to the label page, are replaced.
    data->SetColCount(3);
    data->SetRowCount(int(codes.size()));
    for (int r = 0; r < codes.size(); ++r)
        data->SetRows(r, {QString(), codes[r], QString()});
    // Needs a name to live until the preview returns; an unnamed temporary would restore the print
    // state before the next line ran.
    const SsccLabelMode mode(single);
    labels::PreviewDataLabels(m_ctx.Labels(), layout);
}

// The same object goes out twice, as the return value and through named, so it must not be deleted
// through both. A given parent owns it.
ShellPage *MakeAggregationPage(PageContext &context, QWidget *parent, AggregationPage *&named)
{
    named = new AggregationPage(context, parent);
    return named;
}
