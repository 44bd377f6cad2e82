// Controls of the unload page. Each named control is a member whose objectName is its
// name, so other windows and tests find it.
#include "info/unload_tasks_page.h"

#include "orders/result_grid.h"
#include "orders/suz_context.h"

#include "platform/clock.h"
#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

// The context and its grid are held by reference, so both must outlive the page.
UnloadTasksPage::UnloadTasksPage(SuzContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx), m_grid(ctx.Results())
{
    setObjectName(QStringLiteral("tsReport"));
    // Creates the controls behind the public pointers, which are null until then.
    BuildUi();
    // The shared grid's tool panel: its buttons act here while this page is shown.
    connect(m_grid.sbTask_SgKod, &QToolButton::clicked, this, &UnloadTasksPage::sbTask_SgKodClick);
    connect(m_grid.sbOpenXls, &QToolButton::clicked, this, &UnloadTasksPage::sbOpenXlsClick);
}

void UnloadTasksPage::BuildUi()
{
    QWidget *content = Scrolled(this);
    auto *page = new QVBoxLayout(content);

    auto *kind = new QGroupBox(QStringLiteral("Тип данных для выгрузки"), content);
    auto *kindLine = new QHBoxLayout(kind);
    Make(cbVidTask, "cbVidTask", kind);
    // sbNewTaskClick sends the index of the chosen item, so a new kind belongs at the end unless
    // TaskBody changes with it.
    cbVidTask->addItems({QStringLiteral("Статистика отклонений"), QStringLiteral("Карточки товаров")});
    cbVidTask->setCurrentIndex(0);
    kindLine->addWidget(cbVidTask);
    page->addWidget(kind);

    auto *period = new QGroupBox(QStringLiteral("Период фиксации отклонения"), content);
    auto *periodForm = new QFormLayout(period);
    Make(dtStartViolation, "dtStartViolation", period);
    Make(dtStopViolation, "dtStopViolation", period);
    for (QDateEdit *date : {dtStartViolation, dtStopViolation}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Both ends start at today, so an untouched form asks for a period of a single day.
        date->setDate(Now().date());
    }
    periodForm->addRow(QStringLiteral("С:"), dtStartViolation);
    periodForm->addRow(QStringLiteral("ПО:"), dtStopViolation);
    Make(CheckBox1, "CheckBox1", QString(), period);
    CheckBox1->setToolTip(QStringLiteral("Учитывать в запросе дату нанесения"));
    periodForm->addRow(CheckBox1);
    page->addWidget(period);

    sbNewTask = Button("sbNewTask", QStringLiteral("Создать задание на выгрузку"), content);
    sbAllTask = Button("sbAllTask", QStringLiteral("Получить статус заданий"), content);
    // Has no caption of its own. Its state is passed to ReadResults by sbAllTaskClick and has no
    // effect until the list is requested again.
    Make(cbAllTask, "cbAllTask", QString(), content);
    sbGetTask = Button("sbGetTask", QStringLiteral("Сохранить архив с заданием"), content);
    // Stays disabled until GridRowClicked meets a row whose status is AVAILABLE, so a download
    // can't start before a result was picked.
    sbGetTask->setEnabled(false);
    // Made without a parent; addLayout below hands it to the page's layout.
    auto *line = new QHBoxLayout;
    line->addWidget(sbNewTask);
    line->addWidget(sbAllTask);
    line->addWidget(cbAllTask);
    line->addWidget(sbGetTask);
    line->addStretch(1);
    page->addLayout(line);
    // Takes up the spare height, so the groups and buttons stay together at the top.
    page->addStretch(1);

    // Connected last, since the buttons must exist by then.
    connect(sbNewTask, &QPushButton::clicked, this, &UnloadTasksPage::sbNewTaskClick);
    connect(sbAllTask, &QPushButton::clicked, this, &UnloadTasksPage::sbAllTaskClick);
    connect(sbGetTask, &QPushButton::clicked, this, &UnloadTasksPage::sbGetTaskClick);
}
