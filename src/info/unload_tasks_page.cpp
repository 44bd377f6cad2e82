// Controls of the unload page. Each named control is a member whose objectName is its
// name, so other windows and tests find it.
#include "info/unload_tasks_page.h"

#include "widgets/form_builder.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

UnloadTasksPage::UnloadTasksPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsReport"));
    BuildUi();
}

void UnloadTasksPage::BuildUi()
{
    QWidget *content = Scrolled(this);
    auto *page = new QVBoxLayout(content);
    sbGetTask = Button("sbGetTask", QStringLiteral("Сохранить архив с заданием"), content);
    auto *line = new QHBoxLayout;
    line->addWidget(sbGetTask);
    line->addStretch(1);
    page->addLayout(line);
    page->addStretch(1);
}
