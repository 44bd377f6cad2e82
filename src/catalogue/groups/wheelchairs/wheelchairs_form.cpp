/*
 * Adapts the shared card form to one product group by making its panels, check marks, sizes and
 * lists follow the chosen category. A code that narrows the categories, a category choice, a
 * loaded row and a group being applied all lead to FillKindList; the two user choices then go on
 * to RefillKinds and UpdateMemo. Boxes set from code don't emit activated, so these paths call the
 * follow-up steps themselves, in that order. A separate path asks a register for the models of the
 * typed certificate and writes the double-clicked one back into its field.
 */
#include "catalogue/groups/wheelchairs/wheelchairs_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_category.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_descriptor.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_register.h"
#include "platform/dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using nk::FieldRole;

TNC_wheelchairs_frm::TNC_wheelchairs_frm(PageContext *context, QWidget *parent)
    : CardForm(WheelchairsDescriptor(), context, parent)
{
    // The base constructor has to have created the controls before these look-ups; a control that
    // isn't found is simply left unconnected. The activated signal fires only for a user's choice,
    // so filling the boxes from code can't re-enter the handlers.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)))
        connect(codes, &QComboBox::activated, this, [this] { edTNVEDChange(); });
    // After the engine's own answer (the kinds of the category).
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category)))
        connect(categories, &QComboBox::activated, this, [this] { cbKategoriyaChange(); });
    if (auto *lookup = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("SpeedButton2"))))
        connect(lookup, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

    // The models of a certificate, under the card table until one is chosen.
    pBigRek = ui::Make<QGroupBox>("pBigRek", QStringLiteral("Выбор модели из регистрационного удостоверения"), this);
    sgModelZdrav = new StringGrid(pBigRek);
    sgModelZdrav->setObjectName(QStringLiteral("sgModelZdrav"));
    // Six columns are also what SpeedButton2Click fits after a look-up, so the two numbers have to
    // change together.
    sgModelZdrav->SetColCount(6);
    sgModelZdrav->SetRowCount(2);
    sgModelZdrav->SetFixedRows(1);
    auto *lay = new QVBoxLayout(pBigRek);
    lay->addWidget(sgModelZdrav);
    // Appended to the layout that holds the card table, which places the panel after it. Without
    // such a layout the panel remains a plain child of the form.
    if (QWidget *holder = sgNK->parentWidget(); holder && holder->layout())
        holder->layout()->addWidget(pBigRek);
    pBigRek->hide();
    connect(sgModelZdrav, &StringGrid::cellDoubleClicked, this, [this] { sgModelZdravDblClick(); });
}

void TNC_wheelchairs_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    // Only a missing choice is replaced, so a category already selected by the base call survives.
    if (categories && categories->count() > 0 && categories->currentIndex() < 0)
        categories->setCurrentIndex(0);
    FillKindList(ControlText(categories));
}

void TNC_wheelchairs_frm::cbTnved_GChange()
{
    // The flag covers just the base call: if that call reaches cbTovarGtinSelect, the group the
    // user has picked isn't replaced by the last one in the list.
    m_groupChanging = true;
    CardForm::cbTnved_GChange();
    m_groupChanging = false;
    if (ControlText(FieldByRole(FieldRole::CardKind)) == nk::SetCardKind())
        return;
    RefillKinds();
    UpdateMemo();
}

void TNC_wheelchairs_frm::cbTovarGtinSelect()
{
    CardForm::cbTovarGtinSelect();
    if (m_groupChanging || ControlText(FieldByRole(FieldRole::CardKind)) != nk::SetCardKind())
        return;
    // A set shows the group's last entry, 9619, but the group is not applied: the set keeps the
    // code, the category and the kinds it had.
    auto *groups = qobject_cast<QComboBox *>(FieldByRole(FieldRole::TnvedGroup));
    if (!groups || groups->count() == 0)
        return;
    // With the box's signals blocked, moving its index can't start a group change that would
    // overwrite the set's code and category.
    const QSignalBlocker quiet(groups);
    groups->setCurrentIndex(groups->count() - 1);
}

void TNC_wheelchairs_frm::FillKindList(const QString &category)
{
    // The order matters because later steps win: the common starting state comes first, then the
    // category's own differences. A control named in both of the layout's lists ends up visible.
    for (const QString &name : wheelchairs::StartHidden())
        ShowControl(FieldByName(name), false);
    for (const QString &name : wheelchairs::StartShown())
        ShowControl(FieldByName(name), true);
    const wheelchairs::CategoryLayout layout = wheelchairs::LayoutOfCategory(category);
    for (const QString &name : layout.hidden)
        ShowControl(FieldByName(name), false);
    for (const QString &name : layout.shown)
        ShowControl(FieldByName(name), true);
    // Only the marks named by the layout are changed; other check boxes keep their state from the
    // previous category.
    for (auto it = layout.marks.cbegin(); it != layout.marks.cend(); ++it)
        if (auto *mark = qobject_cast<QCheckBox *>(FieldByName(it.key())))
            mark->setChecked(it.value());
    if (auto *tru = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acTru")))) {
        ReplaceEntries(tru, layout.tru);
        tru->setCurrentIndex(tru->count() > 0 ? 0 : -1);
    }
    // An empty key means the category says nothing about sizes, and the size box then keeps its
    // entries and choice.
    if (!layout.sizeKey.isEmpty())
        FillSizeList(layout.sizeKey);
    FillAccessoryKinds(category);
}

void TNC_wheelchairs_frm::FillSizeList(const QString &key)
{
    auto *size = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Size));
    if (!size)
        return;
    const QStringList sizes = wheelchairs::Sizes(key);
    // Clearing and refilling would otherwise report passing index changes. With three sizes the
    // box becomes a fixed list with index 0 chosen; with none it becomes editable, at index -1 and
    // with empty text.
    const QSignalBlocker quiet(size);
    size->clear();
    // Masks take a size as typed; gloves one of their list.
    size->setEditable(sizes.isEmpty());
    size->addItems(sizes);
    size->setCurrentIndex(sizes.isEmpty() ? -1 : 0);
    if (size->isEditable())
        size->setEditText(QString());
}

bool TNC_wheelchairs_frm::NarrowCategories(const QString &code)
{
    // Only the plastics and rubber headings narrow the categories by the whole code.
    const QString heading = code.left(4);
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    if (!categories || (heading != QLatin1String("3926") && heading != QLatin1String("4015")))
        return false;
    ReplaceEntries(categories, wheelchairs::CodeCategories(code));
    // An index of -1 leaves nothing chosen when the code has no categories. The result is still
    // true in that case, because the old list has been replaced and the caller must refresh what
    // depends on it.
    categories->setCurrentIndex(categories->count() > 0 ? 0 : -1);
    return true;
}

void TNC_wheelchairs_frm::edTNVEDChange()
{
    QWidget *codes = FieldByRole(FieldRole::Tnved10);
    const QString code = ControlText(codes);
    if (codes)
        codes->setToolTip(code);
    // For other headings, an empty code included, the category list is unchanged, so the panels,
    // kinds and memo are left alone.
    if (!NarrowCategories(code))
        return;
    FillKindList(ControlText(FieldByRole(FieldRole::Category)));
    RefillKinds();
    UpdateMemo();
}

void TNC_wheelchairs_frm::RowLoaded(int row)
{
    const QStringList cells = sgNK->Rows(row);
    // The list is narrowed before the row's category is searched in it; the other way round, the
    // refill would discard the choice. A column that isn't found gives an empty cell here, since
    // value() tolerates an index out of range.
    NarrowCategories(cells.value(ColumnOfCode()));
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    if (categories) {
        // A category the group doesn't offer leaves the group's.
        const int at = categories->findText(cells.value(nk::ColumnOfRole(Descriptor(), FieldRole::Category)).trimmed(),
                                            Qt::MatchExactly);
        if (at >= 0)
            categories->setCurrentIndex(at);
    }
    // This resets the size and goods code lists to their defaults, so the row's own values can be
    // put back only afterwards.
    FillKindList(ControlText(categories));
    for (const char *control : {"acSize", "acTru"}) {
        const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
        auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(control)));
        if (col < 0 || !box)
            continue;
        // A typed box takes the cell as it is, even empty. In a fixed list a known value is
        // selected, an unknown non-empty one clears the choice (index -1), and an empty one keeps
        // the default that FillKindList set.
        const QString text = cells.value(col).trimmed();
        if (box->isEditable())
            box->setEditText(text);
        else if (const int at = box->findText(text, Qt::MatchExactly); at >= 0 || !text.isEmpty())
            box->setCurrentIndex(at);
    }
}

int TNC_wheelchairs_frm::ColumnOfCode() const
{
    return nk::ColumnOfRole(Descriptor(), FieldRole::Tnved10);
}

void TNC_wheelchairs_frm::cbKategoriyaChange()
{
    FillKindList(ControlText(FieldByRole(FieldRole::Category)));
    RefillKinds();
    UpdateMemo();
}

void TNC_wheelchairs_frm::RefillKinds()
{
    auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind));
    if (!kinds)
        return;
    // KindList has to hold the current category's kinds by now; nothing in this method fills it.
    // ACcbVidSelect is called directly because setting the index from code doesn't count as a
    // user's choice.
    ReplaceEntries(kinds, KindList);
    kinds->setCurrentIndex(kinds->count() > 0 ? 0 : -1);
    ACcbVidSelect();
}

void TNC_wheelchairs_frm::SpeedButton2Click()
{
    QWidget *field = FieldByName(QStringLiteral("edRegMed"));
    const QString text = ControlText(field).trimmed();
    if (text.isEmpty()) {
        ShowMessage(wheelchairs::RegistryEmptyFieldText());
        if (field)
            field->setFocus();
        return;
    }
    const WebReply reply = SendRequest(wheelchairs::RegistryRequest(wheelchairs::CertificateNumber(text)));
    const wheelchairs::RegistryAnswer answer = wheelchairs::ReadRegistryReply(reply, ControlText(field));
    // A message ends the look-up before the panel is touched, so an earlier result stays as it
    // was.
    if (!answer.message.isEmpty()) {
        ShowMessage(answer.message);
        return;
    }
    pBigRek->show();
    sgModelZdrav->BeginUpdate();
    // One row more than the models, for the titles: three models give four rows, with the models
    // in rows 1 to 3.
    sgModelZdrav->SetRowCount(int(answer.rows.size()) + 1);
    sgModelZdrav->SetRows(0, wheelchairs::RegistryTitles());
    for (int i = 0; i < answer.rows.size(); ++i)
        sgModelZdrav->SetRows(i + 1, answer.rows.at(i));
    sgModelZdrav->EndUpdate();
    sgModelZdrav->SetRow(1);
    for (int col = 0; col < 6; ++col)
        sgModelZdrav->FitColumnToText(col, 10);
}

void TNC_wheelchairs_frm::sgModelZdravDblClick()
{
    // Row 0 holds the titles and isn't a model. Column 1 of the chosen row is merged into the
    // certificate text, and the panel closes until the next look-up.
    const int row = sgModelZdrav->Row();
    if (row < 1 || row >= sgModelZdrav->RowCount())
        return;
    QWidget *field = FieldByName(QStringLiteral("edRegMed"));
    SetControlText(field, wheelchairs::CertificateWithModel(ControlText(field), sgModelZdrav->Cells(1, row)));
    pBigRek->hide();
}
