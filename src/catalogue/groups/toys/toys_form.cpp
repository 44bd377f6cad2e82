/*
 * Keeps the toys card's dependent controls in step with the chosen code, material, usage and
 * documents. A change of the ten-digit code drives most of it: the OKPD2 list, the drive box, the
 * categories, kinds and materials are refilled in turn with signals blocked, and the follow-up
 * handlers are then called once by hand. KindList, ToysMaterialList and ToysOkpdList hold what the
 * boxes currently offer. Loading a table row sets the category first and then writes the row's own
 * values over the defaults.
 */
#include "catalogue/groups/toys/toys_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/toys/core/toys_descriptor.h"
#include "catalogue/groups/toys/core/toys_lists.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

using nk::FieldRole;

TNC_toys_frm::TNC_toys_frm(PageContext *context, QWidget *parent) : CardForm(ToysDescriptor(), context, parent)
{
    // A control that is missing or of another type gives a null cast, and its connection is
    // skipped. currentTextChanged also fires when code changes the text, which is why the refills
    // below block signals.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)))
        connect(codes, &QComboBox::currentTextChanged, this, [this] { edTNVEDChange(); });
    if (auto *material = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acbMaterial"))))
        connect(material, &QComboBox::currentTextChanged, this, [this] { acbMaterialChange(); });
    if (auto *usage = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbCharakter"))))
        connect(usage, &QComboBox::currentTextChanged, this, [this] { cbCharakterChange(); });
    // editingFinished comes when the user leaves the field or presses Enter, not at each letter
    // and not when code sets the text.
    for (const char *name : {"edDS", "edSS", "edSGR"})
        if (auto *edit = qobject_cast<QLineEdit *>(FieldByName(QString::fromLatin1(name))))
            connect(edit, &QLineEdit::editingFinished, this, [this] { edDSExit(); });
    if (auto *okpd = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acOKPD"))))
        okpd->setInsertPolicy(QComboBox::NoInsert);
    // No category is chosen yet, so the materials start from the list "A".
    ToysMaterialList = toys::StartMaterials();
}

void TNC_toys_frm::FormShow()
{
    const bool first = !m_firstShowDone;
    // Set before the base call, so that a second show during it would not count as the first.
    m_firstShowDone = true;
    CardForm::FormShow();
    if (!first)
        return;
    // The list comes before the text, because refilling clears the box. Later shows skip this part
    // and keep what the user chose.
    FillOkpdList();
    SetControlText(FieldByName(QStringLiteral("acOKPD")), toys::FirstShowOkpd());
    UpdateMemo();
}

void TNC_toys_frm::cbTnved_GChange()
{
    CardForm::cbTnved_GChange();
    // A set leaves here, so a change of group does not refill the code's categories, kinds and
    // materials for it.
    if (ControlText(FieldByRole(FieldRole::CardKind)) == nk::SetCardKind())
        return;
    edTNVEDChange();
}

// Changes only the two lists, not the boxes; edTNVEDChange puts them into the controls afterwards.
// A name not in the table empties both.
void TNC_toys_frm::FillKindList(const QString &category)
{
    KindList = toys::KindsOfCategory(category);
    ToysMaterialList = toys::MaterialsOfCategory(category);
}

void TNC_toys_frm::FillOkpdList()
{
    ToysOkpdList = toys::OkpdEntries();
    if (auto *okpd = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acOKPD")))) {
        // Clearing and adding entries would each change the text and set off its handlers in the
        // middle of the refill.
        const QSignalBlocker quiet(okpd);
        okpd->clear();
        okpd->addItems(ToysOkpdList);
    }
}

void TNC_toys_frm::edTNVEDChange()
{
    QWidget *codes = FieldByRole(FieldRole::Tnved10);
    // The box shows "code: description", while the lookups below compare with the bare ten digits.
    const QString code = ControlText(codes).left(10);
    if (codes)
        codes->setToolTip(ControlText(codes));
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    auto *okpd = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acOKPD")));
    // The full list is put back first, so the own list of a code chosen earlier does not stay when
    // the new code has none.
    FillOkpdList();
    const QStringList own = toys::OwnOkpdEntries(code);
    if (!own.isEmpty()) {
        ToysOkpdList = own;
        if (okpd) {
            const QSignalBlocker quiet(okpd);
            okpd->clear();
            okpd->addItems(own);
        }
    }
    if (okpd) {
        okpd->setCurrentIndex(ToysOkpdList.isEmpty() ? -1 : 0);
        // value(0) gives an empty text for an empty list, so the box is cleared instead of reading
        // past the end.
        SetControlText(okpd, ToysOkpdList.value(0));
    }
    const bool drive = toys::DriveCodes().contains(code);
    ShowControl(FieldByName(QStringLiteral("acPrivod")), drive);
    // The age box takes the room of the hidden drive box: 97 pixels beside it, 345 without it.
    if (QWidget *age = FieldByName(QStringLiteral("cbAge")))
        age->setMinimumWidth(drive ? 97 : 345);
    const QStringList offered = toys::CategoriesOfCode(code);
    if (categories) {
        const QSignalBlocker quiet(categories);
        ReplaceEntries(categories, offered);
        categories->setCurrentIndex(offered.isEmpty() ? -1 : 0);
        // The first category is preselected for any known code; only a code marked "choice" lets
        // the user pick another.
        categories->setEnabled(toys::ChoiceCodes().contains(code));
    }
    // The kinds and materials follow the category just preselected. A code without categories
    // leaves both lists as they were, and the boxes below are filled from them again.
    if (!offered.isEmpty())
        FillKindList(offered.first());
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind))) {
        const QSignalBlocker quiet(kinds);
        ReplaceEntries(kinds, KindList);
        kinds->setCurrentIndex(KindList.isEmpty() ? -1 : 0);
    }
    if (auto *material = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("acbMaterial")))) {
        const QSignalBlocker quiet(material);
        ReplaceEntries(material, ToysMaterialList);
        material->setCurrentIndex(ToysMaterialList.isEmpty() ? -1 : 0);
    }
    // The boxes were changed with signals blocked, so nothing has reacted to the new kind and
    // material yet; these calls catch up once all lists agree.
    ACcbVidSelect();
    acbMaterialChange();
}

void TNC_toys_frm::acbMaterialChange()
{
    const bool mixed = ControlText(FieldByName(QStringLiteral("acbMaterial"))).trimmed() == toys::MixedMaterial();
    // The composition panel is only hidden, its text stays. Choosing the mixed material again
    // brings back what was typed.
    ShowControl(FieldByName(QStringLiteral("pSostav")), mixed);
    UpdateMemo();
}

void TNC_toys_frm::cbCharakterChange()
{
    QWidget *life = FieldByName(QStringLiteral("edSrokSlug"));
    if (!life)
        return;
    // Any usage other than "СРОК СЛУЖБЫ", an empty one too, makes the service life optional. Only
    // the hints change; the field stays open and keeps its value.
    const bool optional = ControlText(FieldByName(QStringLiteral("cbCharakter"))) != toys::ServiceLife();
    life->setToolTip(optional ? QStringLiteral("МОЖНО НЕ УКАЗЫВАТЬ") : QString());
    if (auto *edit = qobject_cast<QLineEdit *>(life))
        edit->setPlaceholderText(optional ? QStringLiteral("МОЖНО НЕ УКАЗЫВАТЬ") : QString());
}

void TNC_toys_frm::edDSExit()
{
    // All three documents are read again whichever field was left. With edDS cleared but edSS
    // still filled the tick stays; it goes when all three are blank. A tick set by hand lasts
    // until the next of these fields is left.
    bool any = false;
    for (const char *name : {"edDS", "edSS", "edSGR"})
        any = any || !ControlText(FieldByName(QString::fromLatin1(name))).trimmed().isEmpty();
    if (auto *attach = qobject_cast<QCheckBox *>(FieldByName(QStringLiteral("cbAutoRD"))))
        attach->setChecked(any);
}

void TNC_toys_frm::RowLoaded(int row)
{
    const QStringList cells = sgNK->Rows(row);
    const QString category = cells.value(nk::ColumnOfRole(Descriptor(), FieldRole::Category)).trimmed();
    // The category goes first with its signals on, so whatever reacts to it has run before the
    // row's kind and material are written. A category the box does not offer leaves the choice as
    // it is.
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category))) {
        const int at = categories->findText(category, Qt::MatchExactly);
        if (at >= 0)
            categories->setCurrentIndex(at);
    }
    // Only filled cells are written, so a blank one keeps the value the control already has. A
    // control without a column gives a negative number and is passed over.
    for (const char *control : {"ACcbVid", "acbMaterial", "acOKPD", "acPrivod"}) {
        const int col = nk::ColumnOfField(Descriptor(), QString::fromLatin1(control));
        if (col >= 0 && !cells.value(col).trimmed().isEmpty())
            SetControlText(FieldByName(QString::fromLatin1(control)), cells.value(col).trimmed());
    }
    // Called even if no text changed: a box set to the text it already had sends no signal, and
    // the dependent controls must still match the row.
    ACcbVidSelect();
    acbMaterialChange();
}
