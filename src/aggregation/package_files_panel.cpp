// The package panel: the packaging table from package-code files divided among the
// table's items, from data-terminal files, saved for a later aggregation.
#include "aggregation/package_files_panel.h"

#include "aggregation/aggregation_page.h"
#include "aggregation/print_run_panel.h"
#include "app/company_lookup.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

PackageFilesPanel::PackageFilesPanel(AggregationPage &page, QWidget *parent) : QGroupBox(parent), m_page(page)
{
    setObjectName(QStringLiteral("pMassKitu"));
    Build();
}

void PackageFilesPanel::Build()
{
    auto *rows = new QVBoxLayout(this);
    Make(pOpenCsvAgr, "pOpenCsvAgr", this);
    sbOpenUpak = Button("sbOpenUpak", QStringLiteral("Открыть файл с кодами упаковок"), pOpenCsvAgr);
    auto *open = new QHBoxLayout(pOpenCsvAgr);
    open->setContentsMargins(0, 0, 0, 0);
    open->addWidget(sbOpenUpak);
    open->addStretch(1);

    Make(pOpenXlsTsd, "pOpenXlsTsd", this);
    sbManyAgr = Button("sbManyAgr", QStringLiteral("Открыть xlsx файл  для агрегации"), pOpenXlsTsd);
    sbTsdAgr = Tool("sbTsdAgr", QStringLiteral("ТСД"), pOpenXlsTsd,
                    QStringLiteral("Открыть файл выгрузки из терминала сбора данных"));
    CBAgr = Combo("CBAgr", pOpenXlsTsd);
    CBAgr->hide();
    auto *files = new QHBoxLayout(pOpenXlsTsd);
    files->setContentsMargins(0, 0, 0, 0);
    files->addWidget(sbManyAgr);
    files->addWidget(sbTsdAgr);
    files->addStretch(1);

    Make(pDivKitu, "pDivKitu", this);
    bDivKitu = Button("bDivKitu", QStringLiteral("Распределить по"), pDivKitu);
    Make(edDivKitu, "edDivKitu", QStringLiteral("10"), pDivKitu);
    edDivKitu->setMaxLength(6);
    InstallInnKeyFilter(edDivKitu);
    auto *divide = new QHBoxLayout(pDivKitu);
    divide->setContentsMargins(0, 0, 0, 0);
    divide->addWidget(bDivKitu);
    divide->addWidget(edDivKitu);
    divide->addWidget(new QLabel(QStringLiteral("шт. в упаковку"), pDivKitu));
    divide->addStretch(1);

    Make(pColKITU, "pColKITU", QString(), this);
    pColKITU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Make(pSaveKiguXls, "pSaveKiguXls", this);
    sbSaveKiguXls = Button("sbSaveKiguXls", QStringLiteral("Сохранить для дальнейшей агрегации"), pSaveKiguXls);
    auto *save = new QHBoxLayout(pSaveKiguXls);
    save->setContentsMargins(0, 0, 0, 0);
    save->addWidget(sbSaveKiguXls);
    save->addStretch(1);

    pParamPrint = new PrintRunPanel(m_page, this);

    Make(pKituAll, "pKituAll", this);
    Make(sgKitu, "sgKitu", pKituAll);
    auto *grid = new QVBoxLayout(pKituAll);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(sgKitu);

    for (QWidget *w : {pOpenCsvAgr, pOpenXlsTsd, pDivKitu, static_cast<QWidget *>(pColKITU), pSaveKiguXls,
                       static_cast<QWidget *>(pParamPrint), pKituAll})
        rows->addWidget(w);
    pDivKitu->hide();
    pParamPrint->hide();
    pSaveKiguXls->hide();
    pKituAll->hide();

    connect(sbOpenUpak, &QPushButton::clicked, this, [this] { sbOpenUpakClick(); });
    connect(bDivKitu, &QPushButton::clicked, this, [this] { bDivKituClick(); });
    connect(sbSaveKiguXls, &QPushButton::clicked, this, [this] { sbSaveKiguXlsClick(); });
    connect(sbTsdAgr, &QToolButton::clicked, this, [this] { sbTsdAgrClick(); });
    connect(sbManyAgr, &QPushButton::clicked, this, [this] { sbManyAgrClick(); });
    connect(CBAgr, &QComboBox::activated, this, [this] { CBAgrSelect(); });
}

void PackageFilesPanel::HideMassKitu()
{
    for (QWidget *w : std::initializer_list<QWidget *>{this, pDivKitu, pSaveKiguXls, pParamPrint})
        w->hide();
    sgKitu->SetRowCount(1);
    sgKitu->Clear();
    pColKITU->clear();
}

void PackageFilesPanel::sbOpenUpakClick() { }

void PackageFilesPanel::bDivKituClick() { }

void PackageFilesPanel::sbSaveKiguXlsClick() { }

void PackageFilesPanel::sbTsdAgrClick() { }

void PackageFilesPanel::sbManyAgrClick() { }

void PackageFilesPanel::CBAgrSelect() { }
