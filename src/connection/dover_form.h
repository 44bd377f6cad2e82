#pragma once
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// "Доступные доверенности": the organisation a user under a power of attorney
// works for, chosen from a list or typed as an INN. Its result is MchdInn.
class TDoverForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDoverForm(QWidget *parent = nullptr);

    // The list for the organisations (fullName, inn): "fullName ИНН inn" sorted,
    // each line once, the first selected; the dialog sized by the list. An
    // organisation whose INN is not 10 or 12 digits is left out; with none
    // left the dialog asks for the INN instead.
    void FillOrganisations(const QList<QPair<QString, QString>> &organisations);
    // An empty list and the INN edit, for the national system's "Укажите в запросе inn".
    void PrepareInnPrompt();
    // "ОК": MchdInn from the selected line, or from the typed INN of 10 or 12
    // digits; otherwise the dialog stays open.
    void Button1Click();

    QStringList Items() const;
    int ItemIndex() const;
    void SetItemIndex(int index);

    QLabel *pNameForm = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QGroupBox *RRGrupp = nullptr;
    QLineEdit *edInnMcd = nullptr;
    QPushButton *Button1 = nullptr;

private:
    void ClearItems();
    QStringList m_lines;
    QButtonGroup *m_group = nullptr;
    QVBoxLayout *m_itemsLayout = nullptr;
};

// The one instance, made at start (src/app/program_body.cpp).
extern TDoverForm *DoverForm;
