#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

// The unload page ("Выгрузки") of the national-system window: unload tasks created in the
// national system, their results listed, an archive downloaded, unpacked and shown.
class UnloadTasksPage : public QWidget
{
    Q_OBJECT
public:
    explicit UnloadTasksPage(QWidget *parent = nullptr);

    // The page's actions (unload_tasks.cpp).
    void sbNewTaskClick();
    void sbAllTaskClick();
    void sbGetTaskClick();

    QComboBox *cbVidTask = nullptr;
    QDateEdit *dtStartViolation = nullptr;
    QDateEdit *dtStopViolation = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *sbNewTask = nullptr;
    QPushButton *sbAllTask = nullptr;
    QCheckBox *cbAllTask = nullptr;
    QPushButton *sbGetTask = nullptr;

private:
    void BuildUi();
};
