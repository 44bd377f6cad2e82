#include "widgets/drop_down_watch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace {

// The list of a combo box drops down in a popup window of its own; its showing is the
// drop-down (QComboBox has no signal for it).
class DropDownWatch : public QObject
{
public:
    DropDownWatch(QObject *owner, std::function<void()> opened) : QObject(owner), m_opened(std::move(opened)) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_opened();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_opened;
};

} // namespace

void OnDropDown(QComboBox *combo, std::function<void()> opened)
{
    QWidget *popup = combo->view()->window();
    popup->installEventFilter(new DropDownWatch(combo, std::move(opened)));
}
