// The print order dialog of the packaging run.
#include "aggregation/agregat_form.h"

#include "aggregation/core/print_list.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/program_log.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ui;

TAgregatForm::TAgregatForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AgregatForm"));
    setWindowTitle(QStringLiteral("Задание для печати этикеток"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *rows = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Параметры печати"), this);
    auto *order = new QVBoxLayout(group);
    Make(rbUpakFirst, "rbUpakFirst", QStringLiteral("Сначала упаковки потом вложения"), group);
    Make(rbItemsFirst, "rbItemsFirst", QStringLiteral("Сначала вложения потом упаковки"), group);
    rbUpakFirst->setChecked(true);
    order->addWidget(rbUpakFirst);
    order->addWidget(rbItemsFirst);
    SpeedButton1 = Button("SpeedButton1", QStringLiteral("Подготовить"), this);
    // Wide enough for the title bar to show the whole title.
    group->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    rows->addWidget(group);
    rows->addWidget(SpeedButton1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    FormCreate();
}

void TAgregatForm::FormCreate()
{
    Log(QStringLiteral("Создание формы агрегации (пустая)"));
}

void TAgregatForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Markirovka) {
        adjustSize();
        setGeometry(QRect(Markirovka->geometry().center() - rect().center(), size()));
    }
}

void TAgregatForm::SpeedButton1Click()
{
    if (!Markirovka) {
        accept();
        return;
    }
    TMarkirovka &m = *Markirovka;
    const aggregation::PrintOrder order =
        rbUpakFirst->isChecked() ? aggregation::PrintOrder::PackagesFirst : aggregation::PrintOrder::ItemsFirst;
    const QStringList lines = aggregation::PrintListLines(m.sgKod->Table(), order);

    m.btnClearClick();
    m.sgKod->SetColCount(3);
    m.sgKodZ->SetColCount(3);
    m.sgKod->SetGridLineWidth(1);
    StringTable list(3, std::max<int>(1, int(lines.size())));
    for (int r = 0; r < int(lines.size()); ++r) {
        const aggregation::PrintListRow row = aggregation::SplitPrintLine(lines[r]);
        list.SetRows(r, {QString::number(r + 1), row.code, row.tail});
    }
    m.sgKod->SetTable(std::move(list));
    m.CorrektColumn();
    m.EnableButton();
    if (!CurrentToken.isEmpty())
        m.GoodToken();
    QApplication::processEvents();
    accept();
}

void TAgregatForm::reject() { }

TAgregatForm *AgregatForm()
{
    // One dialog for the main window's life, made when first asked for.
    static QPointer<TAgregatForm> form;
    if (!form && Markirovka)
        form = new TAgregatForm(Markirovka);
    return form;
}
