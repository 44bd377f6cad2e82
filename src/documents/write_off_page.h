#pragma once
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The main window's page "Списание" (tsWriteoff): the write-off document and the buttons that make and send the file.
class WriteOffPage : public QWidget
{
    Q_OBJECT
public:
    explicit WriteOffPage(QWidget *parent = nullptr);

    QLineEdit *DocKill = nullptr;
    QDateTimeEdit *DateKill = nullptr;
    QCheckBox *cbKillAll = nullptr;
    QPushButton *sbKillXml = nullptr;
    QPushButton *sbKill = nullptr;
};
