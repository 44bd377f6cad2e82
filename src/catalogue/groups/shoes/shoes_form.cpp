/*
 * Adds to the common card form what footwear needs: a store of material texts, a default kind for
 * each group and a picker for the code. Adding a card, opening a listed one and showing a card's
 * answer all pass through LoadShoeMaterials, which reads the three boxes, writes the file and then
 * refills the boxes from it. Where the store comes first, its failure stops the step that follows.
 */
#include "catalogue/groups/shoes/shoes_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/shoes/core/shoes_descriptor.h"
#include "catalogue/groups/shoes/core/shoes_lists.h"
#include "catalogue/groups/shoes/core/shoes_materials.h"
#include "catalogue/podbor_tnved.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const char *const kShoesMaterialBoxes[] = {"edVerch", "edPodkladka", "edPodosva"};

// The picker's upper materials by entry, as the group they select.
const QStringList kShoesUpperGroups = {QStringLiteral("6401"), QStringLiteral("6401"), QStringLiteral("6403"),
                                       QStringLiteral("6404"), QStringLiteral("6405")};

} // namespace

TNC_shoes_frm::TNC_shoes_frm(PageContext *context, QWidget *parent) : CardForm(ShoesDescriptor(), context, parent)
{
    if (auto *picker = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("sbPodborTNVED"))))
        connect(picker, &QPushButton::clicked, this, &TNC_shoes_frm::sbPodborTNVEDClick);
    // Adding and viewing a listed card store the materials besides the engine's work.
    disconnect(sbSaveGtin, &QPushButton::clicked, this, &CardForm::sbSaveGtinClick);
    // The base constructor has already connected its own handlers, so each is disconnected first;
    // otherwise one click would be handled twice.
    connect(sbSaveGtin, &QPushButton::clicked, this, &TNC_shoes_frm::sbSaveGtinClick);
    disconnect(sgNK, &StringGrid::cellDoubleClicked, this, &CardForm::sgNKDblClick);
    connect(sgNK, &StringGrid::cellDoubleClicked, this, &TNC_shoes_frm::sgNKDblClick);
    disconnect(N1, &QAction::triggered, this, &CardForm::N1Click);
    // The menu action shares the handler of the double click, so both ways of opening a card store
    // its materials.
    connect(N1, &QAction::triggered, this, &TNC_shoes_frm::sgNKDblClick);
}

void TNC_shoes_frm::sbSaveGtinClick()
{
    if (LoadShoeMaterials())
        CardForm::sbSaveGtinClick();
}

void TNC_shoes_frm::sgNKDblClick()
{
    // Taken before the base handler runs, so the decision rests on the mode and row at the click,
    // whatever that handler changes. An empty cell in column 1 means no listed card.
    const bool listedCard = CardTableMode == QLatin1String("AL") && !sgNK->Cells(1, sgNK->Row()).isEmpty();
    CardForm::sgNKDblClick();
    if (listedCard)
        LoadShoeMaterials();
}

bool TNC_shoes_frm::OneCardAnswerShown()
{
    return LoadShoeMaterials();
}

void TNC_shoes_frm::FormShow()
{
    CardForm::FormShow();
    FillMaterialBoxes();
}

void TNC_shoes_frm::FillMaterialBoxes()
{
    if (!shoes::MaterialsFileExists())
        return;
    const QStringList materials = shoes::StoredMaterials();
    for (const char *name : kShoesMaterialBoxes) {
        auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(name)));
        if (!box)
            continue;
        // Clearing the box would lose what the user typed, so the text is kept aside and put back
        // last.
        const QString typed = box->currentText();
        // Refilling isn't a user's choice, so the box sends no signals until the end of this pass.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(materials);
        // Adding items to an empty box makes the first one current; this undoes it before the
        // typed text returns.
        box->setCurrentIndex(-1);
        box->setEditText(typed);
    }
}

bool TNC_shoes_frm::LoadShoeMaterials()
{
    QStringList texts;
    // The texts must be collected before FillMaterialBoxes touches the boxes. Blank ones are
    // dropped by StoreMaterials.
    for (const char *name : kShoesMaterialBoxes)
        texts << ControlText(FieldByName(QString::fromLatin1(name)));
    try {
        shoes::StoreMaterials(texts);
    } catch (const EIniFileException &e) {
        ShowMessage(e.Message());
        return false;
    }
    FillMaterialBoxes();
    return true;
}

void TNC_shoes_frm::ApplyTnvedGroup(int heading)
{
    auto *category = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category));
    const int chosen = category ? category->currentIndex() : -1;
    CardForm::ApplyTnvedGroup(heading);
    // The index is restored only if the list still has it: with 6 entries, 3 comes back, while 6
    // or more leaves nothing chosen.
    if (category)
        category->setCurrentIndex(chosen < category->count() ? chosen : -1);
    // Comes after the base set-up, so the group's default kind has the last word. A number that is
    // no group gives an empty kind and leaves the control alone.
    const QString kind = shoes::DefaultKind(heading);
    if (!kind.isEmpty())
        SetControlText(FieldByRole(nk::FieldRole::Kind), kind);
    ShowControl(FieldByName(QStringLiteral("pNoTnVed")), heading == shoes::kLeatherUpper);
}

void TNC_shoes_frm::sbPodborTNVEDClick()
{
    TPodborTNVED *picker = nk::PodborTnvedOf(parentWidget() ? parentWidget() : this);
    auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10));
    auto *groups = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::TnvedGroup));
    picker->handOver = [codes](const QString &code) {
        if (codes)
            SetControlText(codes, code);
    };
    // Choosing the upper selects its group at once, without the group's set-up.
    const auto upper = connect(picker->cbVerh, &QComboBox::activated, this, [groups](int index) {
        // The index comes from the picker's list and must fall within kShoesUpperGroups. Entry 2,
        // for example, stands for "6403" and selects the group whose text starts so; with no such
        // group the selection is cleared.
        if (!groups || index < 0 || index >= kShoesUpperGroups.size())
            return;
        const int entry = groups->findText(kShoesUpperGroups.at(index), Qt::MatchStartsWith);
        const QSignalBlocker quiet(groups);
        groups->setCurrentIndex(entry);
    });
    picker->exec();
    // The connection and handOver serve this one showing. Left in place, they would act again, on
    // this form's boxes, if the same picker were shown later.
    disconnect(upper);
    picker->handOver = nullptr;
}
