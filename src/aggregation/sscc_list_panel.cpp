// The SSCC panel: lists of new SSCC codes, their check, the division into SSCC packages,
// the packaging workbook and the print of every SSCC label.
#include "aggregation/sscc_list_panel.h"

#include "aggregation/aggregation_page.h"
#include "app/company_lookup.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

SsccListPanel::SsccListPanel(AggregationPage &page, QWidget *parent)
    : QGroupBox(QStringLiteral("Создание и печать SSCC кодов"), parent),
      m_page(page)
{
    setObjectName(QStringLiteral("pSSCCxxx"));
    Build();
}

void SsccListPanel::Build()
{
    auto *rows = new QVBoxLayout(this);
    Make(pGenerateSSCC, "pGenerateSSCC", this);
    Make(edKolSSCC, "edKolSSCC", QStringLiteral("10"), pGenerateSSCC);
    edKolSSCC->setMaxLength(5);
    edKolSSCC->setToolTip(QStringLiteral("Количество SSCC-кодов, которое необходимо сгенерировать"));
    sbGenerate = Button("sbGenerate", QStringLiteral("Сгенерировать"), pGenerateSSCC);
    sbCheckSSCC = Button("sbCheckSSCC", QStringLiteral("Проверить"), pGenerateSSCC);
    sbCheckSSCC->setEnabled(false);
    auto *generate = new QHBoxLayout(pGenerateSSCC);
    generate->setContentsMargins(0, 0, 0, 0);
    generate->addWidget(edKolSSCC);
    generate->addWidget(sbGenerate);
    generate->addWidget(sbCheckSSCC);
    generate->addStretch(1);

    Make(pDivide, "pDivide", this);
    bDivSScc = Button("bDivSScc", QStringLiteral("Распределить по"), pDivide);
    Make(edDivSScc, "edDivSScc", QStringLiteral("10"), pDivide);
    edDivSScc->setMaxLength(6);
    auto *divide = new QHBoxLayout(pDivide);
    divide->setContentsMargins(0, 0, 0, 0);
    divide->addWidget(bDivSScc);
    divide->addWidget(edDivSScc);
    divide->addWidget(new QLabel(QStringLiteral("шт. в упаковку"), pDivide));
    divide->addStretch(1);

    Make(pSaveXlsx, "pSaveXlsx", this);
    sbSaveSsccExcel = Button("sbSaveSsccExcel", QStringLiteral("Сохранить для распечатки"), pSaveXlsx,
                             QStringLiteral("Сохранить таблицу в Excel"));
    auto *save = new QHBoxLayout(pSaveXlsx);
    save->setContentsMargins(0, 0, 0, 0);
    save->addWidget(sbSaveSsccExcel);
    save->addStretch(1);

    Make(pPrintSSCC, "pPrintSSCC", this);
    sbPrintAllSSCC = Button("sbPrintAllSSCC", QStringLiteral("Распечатать все SSCC"), pPrintSSCC);
    auto *print = new QHBoxLayout(pPrintSSCC);
    print->setContentsMargins(0, 0, 0, 0);
    print->addWidget(sbPrintAllSSCC);
    print->addStretch(1);

    for (QWidget *w : {pGenerateSSCC, pDivide, pSaveXlsx, pPrintSSCC})
        rows->addWidget(w);

    for (QLineEdit *digits : {edKolSSCC, edDivSScc})
        InstallInnKeyFilter(digits);
    connect(sbGenerate, &QPushButton::clicked, this, [this] { sbGenerateClick(); });
    connect(sbCheckSSCC, &QPushButton::clicked, this, [this] { sbCheckSSCCClick(); });
    connect(bDivSScc, &QPushButton::clicked, this, [this] { bDivSSccClick(); });
    connect(sbSaveSsccExcel, &QPushButton::clicked, this, [this] { sbSaveSsccExcelClick(); });
    connect(sbPrintAllSSCC, &QPushButton::clicked, this, [this] { sbPrintAllSSCCClick(); });
}

void SsccListPanel::sbGenerateClick() { }

void SsccListPanel::sbCheckSSCCClick() { }

void SsccListPanel::bDivSSccClick() { }

void SsccListPanel::sbSaveSsccExcelClick() { }

void SsccListPanel::sbPrintAllSSCCClick() { }

bool SsccListPanel::SavePackagingWorkbook(bool hourglass)
{
    return false;
}
