// The print order dialog of the packaging run.
#include "aggregation/agregat_form.h"

#include "aggregation/core/print_list.h"
#include "codes/code_table.h"
#include "core/program_log.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "pages/page_context.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ui;

TAgregatForm::TAgregatForm(PageContext &context, QWidget *parent) : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("AgregatForm"));
    setWindowTitle(QStringLiteral("Задание для печати этикеток"));
    // The custom hint drops the default title bar buttons and leaves the title alone, so the user
    // sees no close button that reject() would ignore.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *rows = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Параметры печати"), this);
    auto *order = new QVBoxLayout(group);
    Make(rbUpakFirst, "rbUpakFirst", QStringLiteral("Сначала упаковки потом вложения"), group);
    Make(rbItemsFirst, "rbItemsFirst", QStringLiteral("Сначала вложения потом упаковки"), group);
    // Radio buttons in one group box exclude each other, so with this default SpeedButton1Click
    // needs to test rbUpakFirst alone.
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
    adjustSize();
    // The size must be final before this. With the main window centred at (800, 500) and a dialog
    // of 400 by 200, rect().center() is (199, 99) and the top left corner lands at (601, 401).
    setGeometry(QRect(m_ctx.Window()->geometry().center() - rect().center(), size()));
}

void TAgregatForm::SpeedButton1Click()
{
    PageContext &m = m_ctx;
    const aggregation::PrintOrder order =
        rbUpakFirst->isChecked() ? aggregation::PrintOrder::PackagesFirst : aggregation::PrintOrder::ItemsFirst;
    // Built before Clear(), because the lines come from the very table that is emptied next.
    const QStringList lines = aggregation::PrintListLines(m.Codes().Grid()->Table(), order);

    m.Codes().Clear();
    m.Codes().Grid()->SetColCount(3);
    m.Codes().Titles()->SetColCount(3);
    m.Codes().Grid()->SetGridLineWidth(1);
    // An empty list still gives a table of one blank row.
    StringTable list(3, std::max<int>(1, int(lines.size())));
    for (int r = 0; r < int(lines.size()); ++r) {
        const aggregation::PrintListRow row = aggregation::SplitPrintLine(lines[r]);
        list.SetRows(r, {QString::number(r + 1), row.code, row.tail});
    }
    m.Codes().Grid()->SetTable(std::move(list));
    m.Codes().CorrektColumn();
    m.ControlsChanged();
    if (!CurrentToken.isEmpty())
        m.ShowTokenState(true);
    QApplication::processEvents();
    accept();
}

// Escape and closing the window both arrive here, so the empty body keeps the dialog open until
// SpeedButton1Click calls accept().
void TAgregatForm::reject() { }

TAgregatForm *AgregatForm(PageContext &context)
{
    // One dialog for the main window's life, made when first asked for.
    static QPointer<TAgregatForm> form;
    // The pointer turns null when the main window deletes its child dialog, and the next call
    // builds a new one. While the dialog lives, the context of later calls is not used.
    if (!form)
        form = new TAgregatForm(context, context.Window());
    return form;
}
