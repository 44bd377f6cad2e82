#pragma once
#include <QWidget>

class QPushButton;

// The unload page ("Выгрузки") of the national-system window: the archive of the chosen
// unload task.
class UnloadTasksPage : public QWidget
{
    Q_OBJECT
public:
    explicit UnloadTasksPage(QWidget *parent = nullptr);

    QPushButton *sbGetTask = nullptr;

private:
    void BuildUi();
};
