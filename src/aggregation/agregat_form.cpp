// The print order dialog of the packaging run.
#include "aggregation/agregat_form.h"

#include "widgets/form_builder.h"

#include <QGroupBox>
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
    rows->addWidget(group);
    rows->addWidget(SpeedButton1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TAgregatForm::SpeedButton1Click()
{
    accept();
}

void TAgregatForm::reject() { }
