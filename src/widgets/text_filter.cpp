#include "widgets/text_filter.h"

#include "platform/dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextDocument>
#include <QValidator>

namespace {

// What a paste may bring past the bound for the filter to drop before the bound cuts.
constexpr int kFilterRoom = 256;

// Told after the paste is in: a box shown inside a drop or a menu's action would run
// within them.
void TellCut(QObject *context, int limit)
{
    QMetaObject::invokeMethod(
        context, [limit] { ShowMessage(PasteCutText(limit)); }, Qt::QueuedConnection);
}

// At most `count` characters of the text, a surrogate pair kept whole.
QString Head(const QString &text, int count)
{
    if (count <= 0)
        return QString();
    if (count < text.size() && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

class TextFilter : public QValidator
{
public:
    TextFilter(QLineEdit *edit, const TextRule &rule, QComboBox *entries)
        : QValidator(edit),
          m_edit(edit),
          m_rule(rule),
          m_entries(entries)
    {
        // A combo box hands its keys to its line without the line's event filters.
        edit->installEventFilter(this);
        if (entries)
            entries->installEventFilter(this);
        // The user's edits only (a text the program sets is no paste): the validator has cut
        // it already, and textChanged follows textEdited.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (m_cut && !m_typing)
                TellCut(this, m_rule.limit);
        });
        connect(edit, &QLineEdit::textChanged, this, [this] { m_cut = false; });
    }

    State validate(QString &input, int &pos) const override
    {
        if (m_rule.upperCase)
            input = input.toUpper();
        if (IsEntryStart(input))
            return Acceptable;
        // The characters are the rule of what the user brings; a text the program sets (a
        // card read, a code handed over) is its own, and an edit is modified by the user only.
        if (!m_rule.allowed.isEmpty() && m_edit->isModified()) {
            QString kept;
            kept.reserve(input.size());
            int at = pos;
            for (qsizetype i = 0; i < input.size(); ++i) {
                if (m_rule.allowed.contains(input.at(i)))
                    kept += input.at(i);
                else if (i < pos)
                    --at;
            }
            input = kept;
            pos = at;
        }
        pos = qBound(0, pos, int(input.size()));
        if (input.size() > m_rule.limit) {
            // What came in ends at the cursor: its end goes.
            const int excess = int(input.size()) - m_rule.limit;
            if (pos >= excess) {
                input.remove(pos - excess, excess);
                pos -= excess;
            } else {
                input.truncate(m_rule.limit);
                pos = qMin(pos, m_rule.limit);
            }
            m_cut = true;
        }
        return Acceptable;
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A key that types one character is cut without a word, as a key the field refuses.
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            m_typing = !key->matches(QKeySequence::Paste) && !key->text().isEmpty();
        } else if (event->type() == QEvent::Drop || event->type() == QEvent::ContextMenu
                   || event->type() == QEvent::InputMethod || event->type() == QEvent::MouseButtonRelease) {
            m_typing = false;
        }
        return false;
    }

private:
    bool IsEntryStart(const QString &input) const
    {
        if (!m_entries || input.isEmpty())
            return false;
        for (int i = 0; i < m_entries->count(); ++i)
            if (m_entries->itemText(i).startsWith(input))
                return true;
        return false;
    }

    QLineEdit *m_edit;
    TextRule m_rule;
    QComboBox *m_entries;
    mutable bool m_cut = false;
    bool m_typing = false;
};

} // namespace

QString PasteCutText(int limit)
{
    return QStringLiteral("Вставленный текст обрезан до %1 символов").arg(limit);
}

void FilterText(QLineEdit *edit, const TextRule &rule, QComboBox *entries)
{
    // The edit keeps one undo step per character it takes, before the filter sees the text:
    // its own cut stops a megabyte there, with room past the bound for what the filter drops.
    edit->setMaxLength(rule.limit + kFilterRoom);
    edit->setValidator(new TextFilter(edit, rule, entries));
}

BoundedMemo::BoundedMemo(int limit, QWidget *parent) : QPlainTextEdit(parent), m_limit(limit) { }

void BoundedMemo::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Erasing and the shortcuts pass (a paste is cut on its way in).
    const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool shortcut = event->matches(QKeySequence::Paste)
                          || (event->modifiers() & Qt::ControlModifier && !(event->modifiers() & Qt::AltModifier));
    const bool types = !text.isEmpty() && !erases && !shortcut
                       && (text.at(0) >= QLatin1Char(' ') || text.at(0) == QLatin1Char('\t')
                           || text.at(0) == QLatin1Char('\r') || text.at(0) == QLatin1Char('\n'));
    if (types && Room() < text.size())
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void BoundedMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const int room = Room() + event->replacementLength();
    if (event->commitString().size() <= room) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(Head(event->commitString(), room), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void BoundedMemo::insertFromMimeData(const QMimeData *source)
{
    const QString text = source->hasText() ? source->text() : QString();
    if (text.isEmpty())
        return;
    const int room = Room();
    if (text.size() <= room) {
        insertPlainText(text);
        return;
    }
    const QString head = Head(text, room);
    if (!head.isEmpty())
        insertPlainText(head);
    TellCut(this, m_limit);
}

int BoundedMemo::Room() const
{
    // characterCount counts the closing paragraph separator.
    const int length = document()->characterCount() - 1;
    return m_limit - (length - int(textCursor().selectedText().size()));
}
