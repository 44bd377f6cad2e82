// Controls of the EDO page. Each named control is a member whose objectName is its
// name, so other windows and tests find it.
#include "edo/edo_page.h"

#include "connection/core/zakaz_grid_mode.h"
#include "core/shared_state.h"
#include "edo/edo_out_form.h"
#include "edo/edo_out_modes.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

EdoPage::EdoPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    BuildUi();
}

EdoPage::EdoPage(SuzContext &suz, QWidget *parent) : EdoPage(parent)
{
    m_suz = &suz;
    connect(sbViewEDO, &QPushButton::clicked, this, &EdoPage::sbViewEDOClick);
    connect(sbSkanEDO, &QPushButton::clicked, this, &EdoPage::sbSkanEDOClick);
}

void EdoPage::BuildUi()
{
    QWidget *content = Scrolled(this);
    auto *page = new QVBoxLayout(content);

    pEDO = Panel("pEDO", content);
    auto *edo = Line(pEDO);
    edEDO = Edit("edEDO", pEDO);
    edEDO->setReadOnly(true);
    edo->addWidget(new QLabel(QStringLiteral("Идентификатор ЭДО Lite: "), pEDO));
    edo->addWidget(edEDO, 1);
    pEDO->hide();
    page->addWidget(pEDO);

    auto *journal = Make<QGroupBox>("gbEdoJournal", QStringLiteral("Журнал документов"), content);
    auto *journalLine = Line(journal);
    journalLine->setContentsMargins(4, 4, 4, 4);
    cbInput = Button("cbInput", QStringLiteral("Входящие ЭДО Лайт"), journal);
    sbOutput = Button("sbOutput", QStringLiteral("Исходящие ЭДО Лайт"), journal);
    dtEDO_N = DatePicker("dtEDO_N", journal);
    dtEDO_E = DatePicker("dtEDO_E", journal);
    edKolEDO = Edit("edKolEDO", journal);
    edKolEDO->setText(QStringLiteral("100"));
    journalLine->addWidget(cbInput);
    journalLine->addWidget(sbOutput);
    journalLine->addWidget(new QLabel(QStringLiteral("С даты:"), journal));
    journalLine->addWidget(dtEDO_N);
    journalLine->addWidget(new QLabel(QStringLiteral("по дату:"), journal));
    journalLine->addWidget(dtEDO_E);
    journalLine->addWidget(new QLabel(QStringLiteral("Количество документов в запросе:"), journal));
    journalLine->addWidget(edKolEDO);
    journalLine->addStretch(1);
    page->addWidget(journal);

    Make(gbDocEdo, "gbDocEdo", QStringLiteral("Документ"), content);
    auto *document = Line(gbDocEdo);
    document->setContentsMargins(4, 4, 4, 4);
    sbSign_EDO = Button("sbSign_EDO", QStringLiteral("Подписать документ"), gbDocEdo);
    sbViewEDO = Button("sbViewEDO", QStringLiteral("Просмотр"), gbDocEdo);
    sbViewPdf = Button("sbViewPdf", QStringLiteral("Просмотр pdf"), gbDocEdo);
    sbSaveEDO_xml = Button("sbSaveEDO_xml", QStringLiteral("XML"), gbDocEdo,
                           QStringLiteral("Скачать документ в исходном формате (xml)"));
    sbSaveEDO_pdf = Button("sbSaveEDO_pdf", QStringLiteral("PDF"), gbDocEdo,
                           QStringLiteral("Скачать документ в формате pdf (для печати)"));
    sbSaveEDO_zip = Button("sbSaveEDO_zip", QStringLiteral("ZIP"), gbDocEdo,
                           QStringLiteral("Скачать документооборот целиком (zip)"));
    sbSkanEDO = Button("sbSkanEDO", QStringLiteral("Просмотреть и сверить коды"), gbDocEdo);
    for (QPushButton *b : {sbSign_EDO, sbViewEDO, sbViewPdf, sbSaveEDO_xml, sbSaveEDO_pdf, sbSaveEDO_zip, sbSkanEDO})
        document->addWidget(b);
    document->addStretch(1);
    gbDocEdo->hide();
    page->addWidget(gbDocEdo);

    auto *other = Make<QGroupBox>("gbOtherEdo", QStringLiteral("Стороннее ЭДО"), content);
    auto *otherLine = Line(other);
    otherLine->setContentsMargins(4, 4, 4, 4);
    sbEDOOpen = Button("sbEDOOpen", QStringLiteral("Открыть xml из файла"), other);
    otherLine->addWidget(sbEDOOpen);
    otherLine->addStretch(1);
    page->addWidget(other);
    page->addStretch(1);
}

void EdoPage::sbViewEDOClick()
{
    // LATER(Tfrm_EDO): an incoming document's view.
    if (ZakazGridMode == QLatin1String("EDO_OU"))
        OpenOutgoingDocument(true);
}

void EdoPage::sbSkanEDOClick()
{
    // LATER(Tfrm_EDO): an incoming document's code check.
    if (ZakazGridMode == QLatin1String("EDO_OU"))
        OpenOutgoingDocument(false);
}

void EdoPage::sgZakazDblClick()
{
    if (ZakazGridMode != QLatin1String("EDO_OU") || !m_suz)
        return;
    const StringGrid *grid = m_suz->Results().sgZakaz;
    const QString type = grid->Cells(5, grid->Row());
    // Contracts and applications are no УПД.
    if (type.contains(QStringLiteral("Договор")) || type.contains(QStringLiteral("Заявка УОТ")))
        return;
    OpenOutgoingDocument(true);
}

bool EdoPage::OpenOutgoingDocument(bool modal)
{
    TEDO_OutForm *form = EDO_OutForm;
    if (!m_suz || !form)
        return false;
    const StringGrid *grid = m_suz->Results().sgZakaz;
    const int row = grid->Row();
    const QString id = row >= 1 ? grid->Cells(9, row).trimmed() : QString();
    // An empty id would open a new document of the main window, a mode word another mode.
    if (id.isEmpty() || id == kModeWB || id == kModeOZ || id == kModeDM || id == kModeVikupWB || id == kModeOzOk
        || id == kModeOzNull)
        return false;
    if (EdoDocCodes)
        EdoDocCodes->clear();
    // A document left open beside the list gives way: the window shows one document at a time.
    if (form->isVisible())
        form->reject();
    form->edEDO_id->setText(id);
    // The list's status tells whether the document was sent, whichever button opens it.
    form->edEdoStatus->setText(grid->Cells(6, row));
    if (modal) {
        form->exec();
    } else {
        form->setModal(false);
        form->show();
        form->raise();
        form->activateWindow();
    }
    return true;
}
