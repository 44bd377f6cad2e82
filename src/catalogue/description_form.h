#pragma once
#include "widgets/activation_watch.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class CardForm;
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
    std::function<CardForm *()> cardForm; // the group's card form
};

// A group's TN VED reference: a read-only text above the tree of the codes of marking.
// A double click on a 10-digit code hands it to the card form (while that is shown) and
// to the main window's TN VED fields, then closes the window. Made once at start; the
// tree keeps its expanded nodes and selection from one opening to the next.
class DescriptionForm : public QDialog
{
    Q_OBJECT
public:
    explicit DescriptionForm(DescriptionFormData data, QWidget *parent = nullptr);

    void FormCreate();
    void FormActivate();
    void TreeView1DblClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    QPlainTextEdit *RichEdit1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QToolButton *SpeedButton2 = nullptr; // the save
    QPushButton *SpeedButton1 = nullptr; // "  Закрыть"

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BuildTree();
    // The nodes in tree order, each after a tab per level, with CR LF.
    QString TreeText() const;

    DescriptionFormData m_data;
    ActivationWatch m_activation;
};
