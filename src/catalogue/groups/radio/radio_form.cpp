#include "catalogue/groups/radio/radio_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/radio/core/radio_descriptor.h"
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_rules.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using nk::FieldRole;

TNC_radio_frm::TNC_radio_frm(PageContext *context, QWidget *parent) : CardForm(RadioDescriptor(), context, parent)
{
    if (auto *types = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbVidPX"))))
        connect(types, &QComboBox::activated, this, [this] { cbVidPXSelect(); });
    // The service life takes digits and one decimal point, a comma typed as the point.
    if (auto *life = qobject_cast<QLineEdit *>(FieldByName(QStringLiteral("edSrokSlug"))))
        connect(life, &QLineEdit::textEdited, this, [life](const QString &typed) {
            QString kept;
            for (const QChar ch : typed) {
                const QChar c = ch == QLatin1Char(',') ? QLatin1Char('.') : ch;
                if (c.isDigit() || (c == QLatin1Char('.') && !kept.contains(c)))
                    kept += c;
            }
            if (kept != typed)
                life->setText(kept);
        });
    // The own kind's column is written only beside "НЕТ В СПРАВОЧНИКЕ", however the kind got there.
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind)))
        connect(kinds, &QComboBox::currentTextChanged, this, [this](const QString &kind) {
            if (auto *mark = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(radio::kOwnKindChosen))))
                mark->setChecked(kind.trimmed() == radio::RadioOwnKindEntry());
        });
}

bool TNC_radio_frm::PeremenOpen() const
{
    const QWidget *box = FieldByName(QStringLiteral("gbPeremen"));
    return box && !box->isHidden();
}

void TNC_radio_frm::FollowCategory()
{
    if (auto *mark = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(radio::kPeremenOpen))))
        mark->setChecked(PeremenOpen());
    // The first kind may be the own-kind entry's neighbour: its field shows by the kind.
    ACcbVidSelect();
}

void TNC_radio_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    FollowCategory();
}

void TNC_radio_frm::cbTovarGtinSelect()
{
    CardForm::cbTovarGtinSelect();
    FollowCategory();
}

void TNC_radio_frm::cbKategoriyaSelect()
{
    CardForm::cbKategoriyaSelect();
    FollowCategory();
}

void TNC_radio_frm::cbVidPXSelect()
{
    const QString type = ControlText(FieldByName(QStringLiteral("cbVidPX")));
    for (const char *name : {"edMinPX", "edMaxPX"})
        SetControlText(FieldByName(QString::fromLatin1(name)), QString());
    const bool none = type == radio::NoCharacteristic();
    const QStringList units = none ? QStringList() : radio::UnitsOfType(type);
    for (const char *name : {"cbMinPX", "cbMaxPX"})
        if (auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(name))))
            ReplaceEntries(box, units);
    ShowControl(FieldByName(QStringLiteral("pMinMax")), !none);
}

void TNC_radio_frm::RowLoaded(int row)
{
    const QStringList cells = sgNK->Rows(row);
    // The kind's switch refilled the group's first category: the row's category brings its own
    // lists, and the row's code, kind and OKPD2 code are chosen from them again.
    CardForm::cbKategoriyaSelect();
    for (const char *control : {"edTNVED", "ACcbVid", "acOKPD"}) {
        const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
        auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(control)));
        if (!box || col < 0)
            continue;
        const QString text = cells.value(col).trimmed();
        // The entry that is the text, else the first that begins with it ("ФОНАРЬ" before "ФОНАРЬ БОКОВОЙ").
        int at = text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly);
        if (at < 0 && !text.isEmpty())
            at = box->findText(text, Qt::MatchStartsWith);
        if (at >= 0)
            box->setCurrentIndex(at);
        box->setEditText(at >= 0 ? box->itemText(at) : text);
        box->setToolTip(box->currentText());
    }
    FollowCategory();
    auto *types = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbVidPX")));
    const int typeCol = nk::ColumnOfField(Descriptor(), QStringLiteral("cbVidPX"));
    if (!types || typeCol < 0)
        return;
    // The type first: its handler empties the values and gives the units their lists.
    const QString type = cells.value(typeCol).trimmed();
    int at = -1;
    for (int i = 0; i < types->count() && at < 0 && !type.isEmpty(); ++i)
        if (types->itemText(i).startsWith(type))
            at = i;
    {
        const QSignalBlocker quiet(types);
        types->setCurrentIndex(at);
    }
    cbVidPXSelect();
    for (const char *control : {"edMinPX", "edMaxPX"}) {
        const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
        if (col >= 0)
            SetControlText(FieldByName(QString::fromLatin1(control)), cells.value(col).trimmed());
    }
    for (const char *control : {"cbMinPX", "cbMaxPX"}) {
        const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
        auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(control)));
        const QString unit = cells.value(col).trimmed();
        if (box && col >= 0 && !unit.isEmpty())
            box->setCurrentIndex(box->findText(unit, Qt::MatchExactly));
    }
}
