#include "catalogue/groups/radio/radio_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/radio/core/radio_descriptor.h"
#include "catalogue/groups/radio/core/radio_kinds.h"
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/core/radio_rules.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

using nk::FieldRole;

namespace {

// A box's entries replaced, the first chosen; an empty list leaves its text as it was.
void RadioFillFirst(QComboBox *box, const QStringList &entries)
{
    if (!box)
        return;
    const QString before = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(entries);
    if (!entries.isEmpty()) {
        box->setCurrentIndex(0);
        box->setToolTip(entries.first());
    } else if (box->isEditable()) {
        box->setEditText(before);
    }
}

} // namespace

TNC_radio_frm::TNC_radio_frm(PageContext *context, QWidget *parent) : CardForm(RadioDescriptor(), context, parent)
{
    // After the engine's own answer (the kinds of the category).
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category)))
        connect(categories, &QComboBox::activated, this, [this] { cbKategoriyaChange(); });
    if (auto *types = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbVidPX"))))
        connect(types, &QComboBox::activated, this, [this] { cbVidPXSelect(); });
    // The own kind's column is written only beside "НЕТ В СПРАВОЧНИКЕ", however the kind got there.
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind)))
        connect(kinds, &QComboBox::currentTextChanged, this, [this](const QString &kind) {
            if (auto *mark = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(radio::kOwnKindChosen))))
                mark->setChecked(kind.trimmed() == radio::RadioOwnKindEntry());
        });
}

bool TNC_radio_frm::PeremenOpen() const
{
    const auto *mark = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(radio::kPeremenOpen)));
    return mark && mark->isChecked();
}

void TNC_radio_frm::SetPeremenOpen(bool open)
{
    if (auto *mark = qobject_cast<QCheckBox *>(FieldByName(QString::fromLatin1(radio::kPeremenOpen))))
        mark->setChecked(open);
    ShowControl(FieldByName(QStringLiteral("gbPeremen")), open);
}

void TNC_radio_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    if (categories && categories->count() > 0 && categories->currentIndex() < 0)
        categories->setCurrentIndex(0);
    FillKindList(ControlText(categories));
}

void TNC_radio_frm::cbTovarGtinSelect()
{
    CardForm::cbTovarGtinSelect();
    const QString category = ControlText(FieldByRole(FieldRole::Category));
    if (!category.isEmpty())
        FillKindList(category);
}

void TNC_radio_frm::FillKindList(const QString &category)
{
    const QString kind = ControlText(FieldByRole(FieldRole::CardKind));
    const bool set = kind == nk::SetCardKind() || kind == radio::SimSetCardKind();
    const int group = ControlText(FieldByRole(FieldRole::TnvedGroup)).left(4).toInt();

    FillAccessoryKinds(category);
    auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind));
    RadioFillFirst(kinds, KindList);
    RadioFillFirst(qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)), radio::TnvedCodes(category, group));
    RadioFillFirst(qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acOKPD"))),
                   radio::Okpd2Codes(category, group));

    const QStringList types = radio::CharacteristicTypes(category);
    const QStringList units = types.isEmpty() ? QStringList() : radio::CharacteristicUnits(category);
    // Choosing entries here runs no type handler: the values' panel keeps its visibility.
    for (const char *name : {"cbVidPX", "cbMinPX", "cbMaxPX"}) {
        auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(name)));
        if (!box)
            continue;
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(name == QLatin1String("cbVidPX") ? types : units);
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }
    SetPeremenOpen(!set && !types.isEmpty());
    if (kinds)
        ACcbVidSelect();
}

void TNC_radio_frm::cbKategoriyaChange()
{
    FillKindList(ControlText(FieldByRole(FieldRole::Category)));
    UpdateMemo();
}

void TNC_radio_frm::cbVidPXSelect()
{
    const QString type = ControlText(FieldByName(QStringLiteral("cbVidPX")));
    for (const char *name : {"edMinPX", "edMaxPX"})
        SetControlText(FieldByName(QString::fromLatin1(name)), QString());
    const bool none = type == radio::NoCharacteristic();
    const QStringList units = none ? QStringList() : radio::UnitsOfType(type);
    for (const char *name : {"cbMinPX", "cbMaxPX"})
        if (auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(name)))) {
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(units);
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        }
    ShowControl(FieldByName(QStringLiteral("pMinMax")), !none);
}

void TNC_radio_frm::RowLoaded(int row)
{
    const QStringList cells = sgNK->Rows(row);
    FillKindList(ControlText(FieldByRole(FieldRole::Category)));
    // The row's own values over the category's first entries.
    auto setText = [&](const char *control) {
        const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
        if (col >= 0)
            SetControlText(FieldByName(QString::fromLatin1(control)), cells.value(col).trimmed());
    };
    for (const char *control : {"ACcbVid", "ACcbVidMy", "edTNVED", "acOKPD"})
        setText(control);
    auto *types = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbVidPX")));
    const int typeCol = nk::ColumnOfField(Descriptor(), QStringLiteral("cbVidPX"));
    if (types && typeCol >= 0) {
        const QString type = cells.value(typeCol).trimmed();
        int at = -1;
        for (int i = 0; i < types->count() && at < 0 && !type.isEmpty(); ++i)
            if (types->itemText(i).startsWith(type))
                at = i;
        types->setCurrentIndex(at);
        cbVidPXSelect();
        for (const char *control : {"edMinPX", "edMaxPX"})
            setText(control);
        for (const char *control : {"cbMinPX", "cbMaxPX"}) {
            const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
            auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(control)));
            const QString unit = cells.value(col).trimmed();
            if (box && col >= 0 && !unit.isEmpty())
                box->setCurrentIndex(box->findText(unit, Qt::MatchExactly));
        }
    }
    ACcbVidSelect();
}
