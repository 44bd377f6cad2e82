#pragma once
#include "widgets/activated_dialog.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CardForm;
class PageContext;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What one group's TN VED reference shows and where it hands a chosen code.
struct DescriptionFormData {
    QString caption;
    QStringList text;    // the explanatory text, line by line
    QStringList tree;    // one line per node: a tab per level, then "code: description"
    QString saveName;    // the file name the save proposes
    QString logCreating; // the log lines around the window's creation
    QString logCreated;
    // How a chosen code is handed on: what joins the parent's text and the node's in the main
    // window's hints, and whether the card form's code box then runs its choice.
    QString hintJoin = QStringLiteral("  ");
    bool codeChoice = false;
};

// A group's TN VED reference: a read-only text above the tree of the codes of marking.
// A double click on a 10-digit code hands it to the card form (while that is shown) and
// to the main window's TN VED fields, then closes the window. Made once at start with its
// group's card form; the tree keeps its expanded nodes and selection from one opening to
// the next.
class DescriptionForm : public ActivatedDialog
{
    Q_OBJECT
public:
    // `context` is the main window's; made without one it hands codes to the card form only.
    explicit DescriptionForm(DescriptionFormData data, PageContext *context = nullptr, QWidget *parent = nullptr);

    // The card form a chosen code goes to.
    void SetCardForm(CardForm *form);

    void FormCreate();
    void FormActivate() override;
    void TreeView1DblClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // A chosen code handed to the card form on screen: its heading, then the code into the code
    // box. A group whose code needs more of its form (a category first) has its own.
    virtual void HandCodeToCardForm(CardForm *card, const QString &code, const QString &text);

    QPlainTextEdit *RichEdit1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // the save
    QPushButton *SpeedButton1 = nullptr; // "  Закрыть"

private:
    void BuildTree();
    // The nodes in tree order, each after a tab per level, with CR LF.
    QString TreeText() const;

    DescriptionFormData m_data;
    PageContext *m_context;
    QPointer<CardForm> m_cardForm;
};
