#pragma once
#include <QDialog>

class PageContext;
class QPushButton;
class QRadioButton;

// "Задание для печати этикеток": the order of package and item labels; "Подготовить"
// rewrites the packaging table in the code table as one print list.
class TAgregatForm : public QDialog
{
    Q_OBJECT
public:
    TAgregatForm(PageContext &context, QWidget *parent = nullptr);

    void SpeedButton1Click();
    // Writes the creation to the program log.
    void FormCreate();

    QRadioButton *rbUpakFirst = nullptr;
    QRadioButton *rbItemsFirst = nullptr;
    QPushButton *SpeedButton1 = nullptr;

protected:
    // Left only through "Подготовить".
    void reject() override;
    // Centred on the main window.
    void showEvent(QShowEvent *event) override;

private:
    PageContext &m_ctx;
};

// The main window's print order dialog, made on first use.
TAgregatForm *AgregatForm(PageContext &context);
