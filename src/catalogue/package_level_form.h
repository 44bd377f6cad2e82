#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class CardForm;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Добавление уровня упаковки": one package level of the card a card form has in its
// editor, sent to the catalogue as a feed or added to the form's package grid. Made at
// start, shown modally by the card forms that hold a package grid.
class TUpakForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUpakForm(QWidget *parent = nullptr);

    // A new level of the form's card: the contained GTINs offered (the first shown) and
    // the trade units' names as lines of the name.
    void PrepareNew(CardForm *form, const QString &goodId, const QStringList &gtins, const QStringList &names);
    // An existing level: its package GTIN, count, level text, name and contained GTIN.
    void PrepareEdit(CardForm *form, const QString &goodId, const QStringList &row, const QStringList &gtins);

    void cbLevelSelect();
    void cbPrefixSelect();
    void sbGenerateClick();
    bool CheckLevel();
    void Send(int moderation);
    void sbAddTabClick();
    void edKolUpakChange();
    void sbCloseFormClick();
    // The feed id into the form's feed field, for a form the dialog writes back to.
    void AddFeedNK(const QString &feedId);

    QComboBox *cbLevel = nullptr;
    QLabel *lbPrefix = nullptr;
    QComboBox *cbPrefix = nullptr;
    QLineEdit *edGtinUpak = nullptr;
    QPushButton *sbGenerate = nullptr;
    QComboBox *cbGtinUpak = nullptr;
    QLineEdit *edKolUpak = nullptr;
    QPlainTextEdit *mmName = nullptr;
    QLineEdit *edGoodId = nullptr;
    QLineEdit *edFeedId = nullptr;
    QCheckBox *cbNoCange = nullptr;
    QPushButton *sbSendModeration = nullptr;
    QPushButton *sbSendDraft = nullptr;
    QPushButton *sbAddTab = nullptr;
    QPushButton *sbCloseForm = nullptr;

private:
    bool GroupLevel() const;
    bool WritesBack() const;

    CardForm *m_form = nullptr;
};

extern TUpakForm *UpakForm;
