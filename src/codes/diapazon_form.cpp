/*
 * Asks for a range of row numbers and exchanges it with the code table through RangeFrom and
 * RangeTo. Activation copies both into the edits and keeps RangeTo as the upper limit, so they
 * must be set before the dialog is shown. OK writes the range back only when it lies within 1 and
 * that limit; Cancel leaves the table's values alone.
 */
#include "codes/diapazon_form.h"

#include "codes/code_table.h"
#include "widgets/form_builder.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Stores the new edit in the form's own field, passed by reference, and returns it for the layout
// row. The validator lets an empty text through, so BitBtn2Click still has to check for one.
QLineEdit *NumberEdit(QLineEdit *&member, const char *name, int maxLength, QWidget *parent)
{
    ui::Make(member, name, parent);
    member->setMaxLength(maxLength);
    member->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), member));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    member->setFont(font);
    return member;
}

// A whole non-negative number as the edit holds it; false for an empty or too long text.
bool ReadNumber(const QLineEdit *edit, int &value)
{
    bool ok = false;
    value = edit->text().toInt(&ok);
    return ok;
}

} // namespace

TDiapazon_frm::TDiapazon_frm(CodeTable &codes, QWidget *parent)
    : ActivatedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_codes(codes)
{
    setObjectName(QStringLiteral("Diapazon_frm"));
    setWindowTitle(QStringLiteral("    Удаление диапазона кодов маркировки"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QHBoxLayout;
    auto *from = new QFormLayout;
    from->addRow(QStringLiteral("С номера"), NumberEdit(Edit1, "Edit1", 6, this));
    auto *to = new QFormLayout;
    to->addRow(QStringLiteral("по номер"), NumberEdit(Edit2, "Edit2", 8, this));
    fields->addLayout(from);
    fields->addLayout(to);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::Make(BitBtn2, "BitBtn2", QStringLiteral("ОК"), this);
    BitBtn2->setDefault(true);
    ui::Make(BitBtn1, "BitBtn1", QStringLiteral("Отмена"), this);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    // A fixed border: the dialog keeps the size of its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn2, &QPushButton::clicked, this, &TDiapazon_frm::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TDiapazon_frm::BitBtn1Click);
}

void TDiapazon_frm::FormActivate()
{
    // The limit follows the table: after an accepted range 3 to 5 the next activation allows rows
    // up to 5, unless RangeTo was set anew in between.
    m_limit = m_codes.RangeTo;
    Edit1->setText(QString::number(m_codes.RangeFrom));
    Edit2->setText(QString::number(m_codes.RangeTo));
}

void TDiapazon_frm::BitBtn2Click()
{
    int from = 0;
    int to = 0;
    // With a limit of 120, 5 to 120 is accepted, while 5 to 121, 7 to 5 and an empty edit are
    // refused.
    if (ReadNumber(Edit1, from) && ReadNumber(Edit2, to) && 1 <= from && from <= to && to <= m_limit) {
        m_codes.RangeFrom = from;
        m_codes.RangeTo = to;
        accept();
        return;
    }
    // A refused range is replaced by the widest valid one, and the dialog stays open for another
    // try.
    Edit1->setText(QStringLiteral("1"));
    Edit2->setText(QString::number(m_limit));
}

void TDiapazon_frm::BitBtn1Click()
{
    reject();
}
