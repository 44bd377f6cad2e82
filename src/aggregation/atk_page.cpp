// The page "АТК" of the main window: its controls and their layout.
#include "aggregation/atk_page.h"

#include "widgets/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

QWidget *Row(QWidget *&row, const char *name, const QString &label, QWidget *parent,
             std::initializer_list<QWidget *> controls, const QString &hint = QString())
{
    Make(row, name, parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(label, row);
    caption->setMinimumWidth(110);
    caption->setToolTip(hint);
    line->addWidget(caption);
    for (QWidget *control : controls) {
        control->setParent(row);
        line->addWidget(control);
    }
    line->addStretch(1);
    return row;
}

} // namespace

AtkPage::AtkPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet9"));
    auto *page = new QVBoxLayout(Scrolled(this));
    Make(Panel41, "Panel41", this);
    auto *rows = new QVBoxLayout(Panel41);
    rows->setContentsMargins(0, 0, 0, 0);

    cBoxATK = Combo("cBoxATK", Panel41);
    cBoxATK->addItems({QStringLiteral("Формирование АТК"), QStringLiteral("Трансформация АТК"),
                       QStringLiteral("Расформирование АТК")});
    cBoxATK->setMinimumWidth(260);
    cbATK_A = Combo("cbATK_A", Panel41, true);
    cbATK_A->lineEdit()->setMaxLength(25);
    cbATK_A->setMinimumWidth(260);
    // The letters of ATK in this caption are Latin.
    sbAtkGet = Button("sbAtkGet", QStringLiteral("Запросить ATK"), Panel41);
    sbAtkGet->setEnabled(false);
    cbTipATK = Combo("cbTipATK", Panel41);
    cbTipATK->addItems({QStringLiteral("Добавление"), QStringLiteral("Изъятие")});
    sbATK_XML = Button("sbATK_XML", QStringLiteral("Создать файл "), Panel41);
    btnATK = Button("btnATK", QStringLiteral("Отправить в ГИС МТ"), Panel41);
    btnATK->hide();

    rows->addWidget(Row(Panel42, "Panel42", QStringLiteral("Вид документа: "), Panel41, {cBoxATK}));
    rows->addWidget(Row(pKodATK, "pKodATK", QStringLiteral("Выбор АТК: "), Panel41, {cbATK_A, sbAtkGet},
                        QStringLiteral("Агрегированный таможенный код")));
    rows->addWidget(Row(pTipATK, "pTipATK", QStringLiteral("Тип операции: "), Panel41, {cbTipATK}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbATK_XML);
    buttons->addWidget(btnATK);
    buttons->addStretch(1);
    rows->addLayout(buttons);
    pKodATK->hide();
    pTipATK->hide();
    page->addWidget(Panel41);
    page->addStretch(1);
}
