#pragma once
#include <QPlainTextEdit>
#include <QString>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMimeData;

// What a text field takes, by every route the user brings text in: keys, a paste by a key or
// by the context menu, a drop. Qt lays one long line out in quadratic time, so no field takes
// more than it can use: a large paste is cut before it reaches the field, and the user is told.

// The bound of a text field whose catalogue attribute names no length of its own: more than
// any description or composition needs, and laid out at once.
inline constexpr int kTextFieldLimit = 4000;

// "Вставленный текст обрезан до N символов"
QString PasteCutText(int limit);

struct TextRule {
    QString allowed; // the characters the field takes; empty: any
    int limit = kTextFieldLimit;
    bool upperCase = false;
};

// The rule as the edit's validator, which every route passes: the text upper-cased where
// asked, the characters not allowed dropped once the user has edited the text (a text the
// program sets, a card read or a code handed over, is its own), then cut to the limit, a
// text the program sets too (what came last before the cursor goes). With `entries`, the
// combo box the edit belongs to, an entry of its list or the start of one passes as it is.
// A paste or a drop the limit cuts is told once the edit has it. The edit's own maximum
// length becomes the limit and some room past it for what the filter drops.
void FilterText(QLineEdit *edit, const TextRule &rule, QComboBox *entries = nullptr);

// A memo that takes at most `limit` characters typed, pasted or dropped: what does not fit
// is cut before it reaches the document, and a cut paste is told. A text the program sets is
// taken whole.
class BoundedMemo : public QPlainTextEdit
{
public:
    explicit BoundedMemo(int limit, QWidget *parent = nullptr);
    int Limit() const { return m_limit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // What may still come in, the selection being replaced.
    int Room() const;

    int m_limit;
};
