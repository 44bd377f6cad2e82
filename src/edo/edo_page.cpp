// Controls of the EDO page. Each named control is a member whose objectName is its
// name, so other windows and tests find it.
#include "edo/edo_page.h"

#include "widgets/form_builder.h"

#include <QDateTimeEdit>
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
