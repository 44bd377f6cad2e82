/*
 * The chosen TN VED code drives the form: a change in the code box runs FollowCode, which moves
 * the hidden group and has FillHeading offer that heading's kinds, categories and panels. The
 * alcohol tick swaps the substance edit for the alcohol's controls and decides whether CheckCard
 * demands a substance. A hidden check box carries the mark of a copied card: NewTechKart sets it,
 * the next FormShow reads it to leave the loaded code and brand alone, and a hide by the program
 * clears it. RowLoaded and ReadStopDate follow the engine's own handlers, so they depend on being
 * connected after them.
 */
#include "catalogue/groups/antiseptic/antiseptic_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"
#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"
#include "catalogue/groups/antiseptic/core/antiseptic_name.h"
#include "catalogue/groups/antiseptic/core/antiseptic_range.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

using nk::FieldRole;

namespace {

const QString kAntisepticNoBrand = QStringLiteral("Без товарного знака");
const QString kAntisepticCopyBox = QStringLiteral("cbCopyTovar");
const QString kAntisepticAlcoholBox = QStringLiteral("cbSpirt");
const QString kAntisepticSubstance = QStringLiteral("edDV");
// The decimal edits: a "," or a "." types the number format's separator, once.
const QString kAntisepticDecimalEdits[] = {QStringLiteral("edVolume"), QStringLiteral("edPercent")};

// A null pointer or a widget of another class counts as unticked, so look-up results can be passed
// in unchecked.
bool AntisepticTicked(const QWidget *box)
{
    const auto *check = qobject_cast<const QCheckBox *>(box);
    return check && check->isChecked();
}

// The descriptor with its check cut before the GTIN step.
nk::CardDescriptor AntisepticBeforeGtin()
{
    nk::CardDescriptor d = AntisepticDescriptor();
    QList<nk::CheckStep> steps;
    // The six steps from the name to the alcohol's share stay; the GTIN step and whatever follows
    // it are dropped.
    for (const nk::CheckStep &step : d.editor.check) {
        if (step.step == nk::CheckStepKind::Gtin)
            break;
        steps << step;
    }
    d.editor.check = steps;
    return d;
}

} // namespace

TNC_antiseptic_frm::TNC_antiseptic_frm(PageContext *context, QWidget *parent)
    : CardForm(AntisepticDescriptor(), context, parent),
      m_beforeGtin(AntisepticBeforeGtin())
{
    // The group caption's panel has this form's own name.
    pGruppNk->setObjectName(QStringLiteral("pGruptg"));
    // The form has no tab of further attributes.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
    // However the code changes (a choice, a loaded row or card), the heading's lists follow;
    // the engine's choice of a code then picks the first kind and rebuilds the name.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)))
        connect(codes, &QComboBox::currentIndexChanged, this, &TNC_antiseptic_frm::FollowCode);
    // toggled also comes when code changes the tick, so a loaded row or card swaps the controls as
    // a click does.
    if (auto *alcohol = qobject_cast<QCheckBox *>(FieldByName(kAntisepticAlcoholBox)))
        connect(alcohol, &QCheckBox::toggled, this, &TNC_antiseptic_frm::cbSpirtClick);
    for (const QString &name : kAntisepticDecimalEdits)
        if (QWidget *edit = FieldByName(name))
            edit->installEventFilter(this);
    // No toggled signal comes for the state the box starts in, so the first layout is set by hand.
    cbSpirtClick();
    // After the engine has loaded a clicked row.
    connect(sgNK, &StringGrid::cellSelected, this, &TNC_antiseptic_frm::RowLoaded);
    // Opening the settings tab reads the end date too, after the engine's reading.
    connect(sbSettingsGS, &QToolButton::clicked, this, &TNC_antiseptic_frm::ReadStopDate);
}

void TNC_antiseptic_frm::FormActivate()
{
    CardForm::FormActivate();
    ReadStopDate();
}

void TNC_antiseptic_frm::ReadStopDate()
{
    TIniFile ini(SettingsFileName());
    dtpStopGS->setDate(antiseptic::StoredStopDate(Descriptor(), ini, SettingsPlace(), Today()));
}

void TNC_antiseptic_frm::FormShow()
{
    // The mark of a copied card decides both the brand below and the code's handling after the
    // engine's show.
    const bool copied = AntisepticTicked(FieldByName(kAntisepticCopyBox));
    if (auto *purpose = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbPurpose"))))
        purpose->setCurrentIndex(purpose->count() > 0 ? 0 : -1);
    // A card made like a product keeps the brand it was loaded with.
    if (!copied)
        SetControlText(FieldByRole(FieldRole::Brand), kAntisepticNoBrand);
    CardForm::FormShow();
    // A copied card skips this, as CodeHeadingChange would pick the heading's first kind over the
    // one it was loaded with.
    if (!copied)
        edTNVEDSelect();
}

void TNC_antiseptic_frm::ApplyTnvedGroup(int heading)
{
    // The list is the same for every heading, so it is refilled only when its entries differ;
    // otherwise the chosen code survives the call.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)))
        if (EntriesOf(codes) != antiseptic::TnvedCodes()) {
            // Clearing and refilling move the current index, and each move would run FollowCode
            // halfway through.
            const QSignalBlocker quiet(codes);
            codes->clear();
            codes->addItems(antiseptic::TnvedCodes());
            // Qt selects the first entry when items come into an empty box; the code must stay
            // unchosen here.
            codes->setCurrentIndex(-1);
        }
    FillHeading(heading);
}

// Reached from the code box's signal, from edTNVEDSelect and from ApplyTnvedGroup, so it must give
// the same result when run twice for one heading.
void TNC_antiseptic_frm::FillHeading(int heading)
{
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    const nk::HeadingSetup *setup = nk::SetupOf(Descriptor().headings, heading);
    if (!setup) {
        // Another heading offers nothing and leaves the filling as it is.
        KindList.clear();
        if (categories)
            ReplaceEntries(categories, {});
        return;
    }
    FillKindList(setup->kindList);
    if (categories)
        ReplaceEntries(categories, setup->categories);
    ShowHeadingPanels(*setup);
}

void TNC_antiseptic_frm::FollowCode()
{
    const int heading = CurrentHeading();
    if (auto *groups = qobject_cast<QComboBox *>(FieldByRole(FieldRole::TnvedGroup))) {
        const QSignalBlocker quiet(groups);
        // The entry is found by its leading digits; when none matches, findText gives -1 and the
        // group is left unchosen.
        groups->setCurrentIndex(groups->findText(QString::number(heading), Qt::MatchStartsWith));
    }
    FillHeading(heading);
}

void TNC_antiseptic_frm::edTNVEDSelect()
{
    // Called directly because the index may not have changed, and then no signal comes. The kinds
    // must be in place before CodeHeadingChange picks the first.
    FollowCode();
    CodeHeadingChange();
}

void TNC_antiseptic_frm::cbSpirtClick()
{
    // The state is read from the box, not taken from the signal, so the constructor can call this
    // too.
    const bool alcohol = AntisepticTicked(FieldByName(kAntisepticAlcoholBox));
    ShowControl(FieldByName(kAntisepticSubstance), !alcohol);
    ShowControl(FieldByName(QStringLiteral("cmbSpirt")), alcohol);
    ShowControl(FieldByName(QStringLiteral("pSpirtParam")), alcohol);
}

void TNC_antiseptic_frm::UpdateMemo()
{
    // A name the user keeps as their own is never rebuilt.
    if (AntisepticTicked(FieldByRole(FieldRole::OwnName)))
        return;
    QWidget *memo = FieldByRole(FieldRole::Name);
    if (!memo)
        return;
    const nk::NameRule &rule = Descriptor().name;
    nk::NameInputs in;
    for (const QString &field : nk::NameFields(rule))
        in.texts.insert(field, ControlText(FieldByName(field)));
    // A piece with an empty flag has no box to look up; of the others, only the ticked ones reach
    // the rule.
    for (const nk::NamePiece &p : rule.pieces)
        if (*p.flag && AntisepticTicked(findChild<QWidget *>(QString::fromLatin1(p.flag))))
            in.flags.insert(QString::fromLatin1(p.flag));
    // The head is joined to the built pieces as it stands, with no separator added here.
    const QString head = antiseptic::NameHead(ControlText(FieldByRole(FieldRole::Kind)),
                                              ControlText(FieldByName(QStringLiteral("cbPurpose"))),
                                              AntisepticTicked(findChild<QWidget *>(QStringLiteral("cbVidTovar"))),
                                              AntisepticTicked(findChild<QWidget *>(QStringLiteral("cbNaznach"))));
    SetControlText(memo, head + nk::BuildName(rule, in));
}

bool TNC_antiseptic_frm::CheckCard()
{
    const nk::CardKindRules &kinds = Descriptor().cardKindRules;
    const auto *kind = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind));
    const int entry = kind ? kind->currentIndex() : -1;
    // With no kind chosen the entry is -1 and the card counts as no set, so the substance is still
    // asked for.
    const bool set = entry >= 0 && entry < kinds.kinds.size() && kinds.kinds.at(entry).set;
    if (!set && !AntisepticTicked(FieldByName(kAntisepticAlcoholBox))) {
        QHash<QString, QString> values = EditorValues();
        // Row 1 of the set's grid is its first component: the GTIN in column 0, the count in
        // column 1.
        values.insert(QString::fromLatin1(nk::kFirstSetGtin), sgNabor->Cells(0, 1));
        values.insert(QString::fromLatin1(nk::kFirstSetCount), sgNabor->Cells(1, 1));
        // What the steps before the GTIN find comes first, and the engine says it.
        const nk::CardCheck before = nk::CheckCard(m_beforeGtin, values, true);
        QWidget *substance = FieldByName(kAntisepticSubstance);
        // If the volume and the substance are both missing, the trial check stops at the volume,
        // this branch is passed over and the engine's check below reports it.
        if (before.ask == nk::CardAsk::None && ControlText(substance).trimmed().isEmpty()) {
            // The engine's check won't run on this path, so the texts the trial check tidied are
            // put back here, only where they differ.
            for (auto it = before.written.cbegin(); it != before.written.cend(); ++it)
                if (QWidget *w = FieldByName(it.key()); w && ControlText(w) != it.value())
                    SetControlText(w, it.value());
            ShowMessage(QStringLiteral("Необходимо указать действующее вещество"));
            if (substance)
                substance->setFocus();
            return false;
        }
    }
    return CardForm::CheckCard();
}

void TNC_antiseptic_frm::ClearCardPanel()
{
    CardForm::ClearCardPanel();
    // CardForm::NewTechKart starts with this virtual call, so a new card also begins with no code
    // chosen.
    ApplyTnvedGroup(0);
}

bool TNC_antiseptic_frm::NewTechKart(const QString &gtin)
{
    if (!CardForm::NewTechKart(gtin))
        return false;
    // The next show keeps the code, the kind and the brand the card came with.
    if (auto *copy = qobject_cast<QCheckBox *>(FieldByName(kAntisepticCopyBox)))
        copy->setChecked(true);
    return true;
}

bool TNC_antiseptic_frm::event(QEvent *event)
{
    const bool handled = CardForm::event(event);
    // A spontaneous hide comes from the window system, as on minimising, and keeps the mark; a
    // hide by the program ends the copied card's showing.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        if (auto *copy = qobject_cast<QCheckBox *>(FieldByName(kAntisepticCopyBox)))
            copy->setChecked(false);
    return handled;
}

bool TNC_antiseptic_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed == QLatin1String(",") || typed == QLatin1String(".")) {
                const QString separator = QLocale().decimalPoint();
                // With a comma as the separator, typing "0.5" gives "0,5"; a second "." or ","
                // adds nothing, and the key is swallowed either way.
                if (!edit->text().contains(separator))
                    edit->insert(separator);
                return true;
            }
        }
    return CardForm::eventFilter(watched, event);
}

bool TNC_antiseptic_frm::AskCountryForEveryRow() const
{
    // The header takes one row: 2 rows are one card and give false, 3 rows are two cards and give
    // true.
    return sgNK->RowCount() - 1 > 1;
}

void TNC_antiseptic_frm::RowLoaded()
{
    const int row = sgNK->Row();
    // Row 0 is the header, and other table modes have no such columns to judge.
    if (CardTableMode != QLatin1String("TK") || row < 1 || row >= sgNK->RowCount())
        return;
    const nk::CardDescriptor &d = Descriptor();
    const QString kind = sgNK->Cells(nk::ColumnOfRole(d, FieldRole::CardKind), row).trimmed();
    if (!d.cardKinds.contains(kind))
        ShowMessage(
            QStringLiteral("Не возможно однозначно определить вид создаваемой карточки\r\n"
                           "Укажите в колонке \"Признак\" или \"Единица товара\" или \"Техническая карточка\""));
    const QString code = sgNK->Cells(nk::ColumnOfRole(d, FieldRole::Tnved10), row).trimmed();
    const QStringList codes = antiseptic::TnvedCodes();
    // A shortened code passes if an entry begins with it. An empty one would match every entry, so
    // it is ruled out first.
    const bool listed = !code.isEmpty() && std::any_of(codes.cbegin(), codes.cend(), [&](const QString &e) {
        return e.startsWith(code);
    });
    if (listed)
        return;
    ShowMessage(QStringLiteral("В выбранной строке указан не верный ТН ВЭД ") + code
                + QStringLiteral("\r\nТН ВЭД необходимо выбрать из списка предложенных"));
    // The list can drop down only from a box on screen, and a row may be selected while the editor
    // is hidden.
    if (auto *box = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)); box && box->isVisible())
        box->showPopup();
}
