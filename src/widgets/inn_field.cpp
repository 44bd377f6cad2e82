// The key filter of the INN fields.
#include "widgets/inn_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class InnKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true swallows the key press before the edit sees it.
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!InnKeyAllowed(key->key(), key->modifiers(), key->text()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool InnKeyAllowed(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // These can carry a control character as text, which the digit test would refuse.
    if (key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return true;
    // Windows reports AltGr as Ctrl+Alt, so that pair is judged by its text.
    const bool ctrl = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    if (ctrl)
        return key == Qt::Key_C || key == Qt::Key_V || text.isEmpty();
    if (text.isEmpty())
        return true;
    // ASCII digits only, so other scripts' digits are dropped.
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

void InstallInnKeyFilter(QLineEdit *edit)
{
    // The edit is the filter's parent and deletes it with itself.
    edit->installEventFilter(new InnKeyFilter(edit));
}
