// The package-level dialog: the level's GTIN generated or built, its feed, its grid row.
#include "catalogue/package_level_form.h"

#include "catalogue/card_form.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/feed_ini.h"
#include "catalogue/core/package_levels.h"
#include "core/program_log.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Set outside this code; nothing here assigns it, so it is null until the dialog is made.
TUpakForm *UpakForm = nullptr;

namespace {

// The exact text decides how a level is treated: GroupLevel compares the list's text with it and
// PrepareEdit compares the stored level. The list is editable, so a typed text that differs counts
// as not group.
const QString kGroupLevel = QStringLiteral("Групповая");
// After an accepted feed the catalogue needs a moment before its status means anything.
constexpr int kPackageStatusWait = 5000;

} // namespace

// Starts in the state of the group level, the first list entry: the nesting digit is hidden and
// the GTIN field locked. cbLevelSelect switches both when the user picks another level.
TUpakForm::TUpakForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpakForm"));
    setWindowTitle(QStringLiteral("Добавление уровня упаковки"));
    auto *form = new QFormLayout(this);

    auto *levelLine = new QHBoxLayout;
    ui::Make(cbLevel, "cbLevel", this);
    cbLevel->setEditable(true);
    cbLevel->addItems({kGroupLevel, QStringLiteral("Транспортная")});
    cbLevel->setFixedWidth(321);
    levelLine->addWidget(cbLevel);
    levelLine->addWidget(ui::Make(lbPrefix, "lbPrefix", QStringLiteral("Уровень вложения:"), this));
    ui::Make(cbPrefix, "cbPrefix", this);
    for (int i = 1; i <= 9; ++i)
        cbPrefix->addItem(QString::number(i));
    levelLine->addWidget(cbPrefix);
    levelLine->addStretch(1);
    form->addRow(QStringLiteral("Тип упаковки:"), levelLine);
    lbPrefix->hide();
    cbPrefix->hide();

    auto *gtinLine = new QHBoxLayout;
    gtinLine->addWidget(ui::Make(edGtinUpak, "edGtinUpak", this));
    edGtinUpak->setEnabled(false);
    gtinLine->addWidget(sbGenerate = ui::Button("sbGenerate", QStringLiteral("Сгенерировать"), this));
    form->addRow(QStringLiteral("ГТИН упаковки:"), gtinLine);
    ui::Make(cbGtinUpak, "cbGtinUpak", this);
    cbGtinUpak->setEditable(true);
    form->addRow(QStringLiteral("ГТИН вложений:"), cbGtinUpak);
    ui::Make(edKolUpak, "edKolUpak", this);
    edKolUpak->setMaxLength(7);
    // Lets through digits only, or nothing at all; CheckLevel is what refuses an empty count.
    edKolUpak->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edKolUpak));
    form->addRow(QStringLiteral("Кол-во в упаковке:"), edKolUpak);
    form->addRow(QStringLiteral("Наименование:"), ui::Make(mmName, "mmName", this));
    // Hidden widgets carry state between calls: edGoodId holds the card's id for the feed, and
    // cbNoCange marks the next change of the count as one made by the program.
    ui::Make(edGoodId, "edGoodId", this)->hide();
    ui::Make(edFeedId, "edFeedId", this)->hide();
    ui::Make(cbNoCange, "cbNoCange", this)->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbSendModeration =
                           ui::Button("sbSendModeration", QStringLiteral("Отправить на модерацию"), this));
    buttons->addWidget(sbSendDraft = ui::Button("sbSendDraft", QStringLiteral("Сохранить черновик"), this));
    buttons->addWidget(sbAddTab = ui::Button("sbAddTab", QStringLiteral("Добавить в таблицу"), this));
    buttons->addWidget(sbCloseForm = ui::Button("sbCloseForm", QString(), this, QStringLiteral("Закрыть форму")));
    sbCloseForm->setText(QStringLiteral("Закрыть"));
    form->addRow(buttons);

    // QComboBox::activated fires only for a choice by the user, not for setCurrentIndex.
    // PrepareEdit can therefore select the level without cbLevelSelect wiping the GTIN just
    // loaded.
    connect(cbLevel, &QComboBox::activated, this, &TUpakForm::cbLevelSelect);
    connect(cbPrefix, &QComboBox::activated, this, &TUpakForm::cbPrefixSelect);
    connect(sbGenerate, &QPushButton::clicked, this, &TUpakForm::sbGenerateClick);
    connect(sbSendModeration, &QPushButton::clicked, this, [this] { Send(1); });
    connect(sbSendDraft, &QPushButton::clicked, this, [this] { Send(0); });
    connect(sbAddTab, &QPushButton::clicked, this, &TUpakForm::sbAddTabClick);
    connect(sbCloseForm, &QPushButton::clicked, this, &TUpakForm::sbCloseFormClick);
    // Unlike activated, textChanged also fires when the program sets or clears the text, so the
    // handler has to tell those cases from typing.
    connect(edKolUpak, &QLineEdit::textChanged, this, &TUpakForm::edKolUpakChange);
    if (LogEnabled)
        WriteLog(QString(), QStringLiteral("Создание формы работы с упаковками (пустая)"));
}

void TUpakForm::PrepareNew(CardForm *form, const QString &goodId, const QStringList &gtins, const QStringList &names)
{
    m_form = form;
    edGoodId->setText(goodId);
    edGtinUpak->clear();
    cbPrefix->setCurrentIndex(0);
    cbGtinUpak->clear();
    cbGtinUpak->addItems(gtins);
    // Index -1 leaves the list without a selection when no contained GTIN is offered.
    cbGtinUpak->setCurrentIndex(gtins.isEmpty() ? -1 : 0);
    mmName->setPlainText(names.join(QLatin1Char('\n')));
    cbLevel->setCurrentIndex(0);
}

// The row is read by position: 0 package GTIN, 1 count, 2 level, 3 name, 4 contained GTIN.
// QStringList::value gives an empty string for a missing position, so a short row does no harm.
void TUpakForm::PrepareEdit(CardForm *form, const QString &goodId, const QStringList &row, const QStringList &gtins)
{
    m_form = form;
    edGoodId->setText(goodId);
    edGtinUpak->setText(row.value(0));
    mmName->setPlainText(row.value(3));
    // Must come before the count is set: setText runs edKolUpakChange, which uses up this tick and
    // leaves the stored name alone. Without it the loaded name would go through NameWithCount.
    cbNoCange->setChecked(true);
    edKolUpak->setText(row.value(1));
    cbLevel->setCurrentIndex(row.value(2) == kGroupLevel ? 0 : 1);
    cbGtinUpak->clear();
    cbGtinUpak->addItems(gtins);
    const qsizetype contained = gtins.indexOf(row.value(4));
    // When the stored contained GTIN is not among those offered, the package's own GTIN is looked
    // for instead; if that is missing too, indexOf gives -1 and nothing is selected.
    cbGtinUpak->setCurrentIndex(contained >= 0 ? int(contained) : int(gtins.indexOf(row.value(0))));
}

bool TUpakForm::GroupLevel() const
{
    return cbLevel->currentText() == kGroupLevel;
}

bool TUpakForm::WritesBack() const
{
    return m_form && m_form->Descriptor().packageRowsBack;
}

// The number is dropped on every change of level because it is obtained differently: a group level
// gets a generated one in a locked field, any other may be typed or built from the contained GTIN
// and the digit. The level list shrinks from 321 to 113 to make room for the digit.
void TUpakForm::cbLevelSelect()
{
    edGtinUpak->clear();
    const bool group = cbLevel->currentIndex() == 0;
    edGtinUpak->setEnabled(!group);
    lbPrefix->setVisible(!group);
    cbPrefix->setVisible(!group);
    cbLevel->setFixedWidth(group ? 321 : 113);
}

// A number built with the previous digit no longer fits, so it is cleared, and the field that
// sbGenerateClick locked opens again for typing.
void TUpakForm::cbPrefixSelect()
{
    edGtinUpak->setEnabled(true);
    edGtinUpak->clear();
}

// Has no return value: callers judge success by whether edGtinUpak holds text afterwards, as
// CheckLevel does. A level other than group is worked out locally, while a group level asks the
// service for a GTIN.
void TUpakForm::sbGenerateClick()
{
    if (!GroupLevel()) {
        const QString gtin = nk::BoxGtin(cbGtinUpak->currentText(), cbPrefix->currentText());
        if (gtin.isEmpty()) {
            ShowMessage(QStringLiteral("Номер упаковки строится из ГТИН вложения из 13 или 14 цифр. Укажите его"));
            return;
        }
        edGtinUpak->setText(gtin);
        // Locked so that the built number is not altered by hand; picking a digit unlocks it.
        edGtinUpak->setEnabled(false);
        return;
    }
    WebReply reply;
    {
        // The inner scope ends the hourglass before any message box below opens.
        HourglassScope busy;
        reply = GenerateGtin(1, m_form ? m_form->ProducerApiKey : QString());
    }
    if (reply.status != 200) {
        ShowMessage(QStringLiteral("Ошибка (%1) при генерации GTIN ").arg(reply.status)
                    + nk::NkHttpStatusText(reply.status));
        // A failed request closes the dialog with the GTIN still unset, which makes CheckLevel
        // return false and Send or sbAddTabClick stop.
        close();
        return;
    }
    const NkDrafts drafts = NkReadDrafts(reply.text);
    // A reply with status 200 may still bring no GTIN; the error text read from it then opens the
    // message.
    if (drafts.gtins.isEmpty()) {
        ShowMessage(drafts.error + QStringLiteral("\r\nВы не можете создавать карточки упаковок"));
        close();
        return;
    }
    edGtinUpak->setText(drafts.gtins.first());
    edGtinUpak->setEnabled(false);
}

// The gate before both sending and adding to the table. A missing GTIN can be generated on the
// spot only for a group level; for the others the user has to enter or build it first.
bool TUpakForm::CheckLevel()
{
    if (edGtinUpak->text().trimmed().isEmpty()) {
        if (!GroupLevel()) {
            ShowMessage(QStringLiteral("Вы не указали номер упаковки. Введите его или сгенерируйте"));
            return false;
        }
        if (!ConfirmedOk(QStringLiteral("Вы не указали ГТИН упаковки. Сгенерировать новый ГТИН?"), MsgDlgType::Warning))
            return false;
        sbGenerateClick();
        if (edGtinUpak->text().trimmed().isEmpty())
            return false;
    }
    if (edKolUpak->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Вы не указали количество в упаковке"));
        return false;
    }
    return true;
}

// Checks the fields, builds the feed, sends it, then reports twice: once on acceptance and once,
// after a wait, on the feed's status. A moderation of 1 asks for moderation, 0 saves a draft.
void TUpakForm::Send(int moderation)
{
    if (!CheckLevel())
        return;
    const nk::PackageLevel level{edGoodId->text(),       cbGtinUpak->currentText(),
                                 edGtinUpak->text(),     edKolUpak->text().trimmed(),
                                 cbLevel->currentText(), mmName->toPlainText()};
    const nk::PackageFeed built = nk::BuildPackageFeed(level, moderation);
    // A refusal by the builder ends here, before anything is sent.
    if (!built.refusal.isEmpty()) {
        ShowMessage(built.refusal);
        return;
    }
    QCoreApplication::processEvents();
    WebReply reply;
    {
        HourglassScope busy;
        reply = NkSendFeed(built.feed);
    }
    const nk::FeedAnswer answer = nk::PackageFeedAnswer(reply.status, reply.text, moderation, QString());
    // An empty feed id is the sign of failure; the message then carries the reason.
    if (answer.feedId.isEmpty()) {
        ShowMessage(answer.message);
        return;
    }
    // Recorded before the message and the wait, so the id is kept from the moment the feed is
    // accepted.
    nk::RecordFeedId(answer.feedId);
    // For moderation the form gets the id at once, for a draft only after the wait below.
    if (moderation)
        AddFeedNK(answer.feedId);
    ShowMessage(answer.message);
    HourglassScope busy;
    Wait(kPackageStatusWait);
    if (!moderation)
        AddFeedNK(answer.feedId);
    QCoreApplication::processEvents();
    ShowMessage(NkGetFeedStatus(answer.feedId).text);
}

// The row goes into the grid only for a form that takes rows back. The GTIN and count are then
// emptied for the next level, while the level, name and contained GTIN stay.
void TUpakForm::sbAddTabClick()
{
    if (!CheckLevel())
        return;
    if (WritesBack()) {
        const QString package = edGtinUpak->text().trimmed(), count = edKolUpak->text().trimmed(),
                      level = cbLevel->currentText().trimmed(), name = mmName->toPlainText().trimmed(),
                      contained = cbGtinUpak->currentText().trimmed();
        m_form->sgUpak->EditTable(
            [&](StringTable &grid) { nk::UpsertPackageRow(grid, package, count, level, name, contained); });
        m_form->ShowPackageRows();
    }
    edGtinUpak->clear();
    edKolUpak->clear();
}

// Rewrites the name on each edit of the count. Typing 12 runs it twice, with 1 and then with 12,
// and the second run starts from the name the first one left. A ticked cbNoCange skips exactly one
// change and is cleared.
void TUpakForm::edKolUpakChange()
{
    if (cbNoCange->isChecked()) {
        cbNoCange->setChecked(false);
        return;
    }
    // Emptying the count (after an added row, on closing) leaves the name alone.
    if (edKolUpak->text().trimmed().isEmpty())
        return;
    mmName->setPlainText(nk::NameWithCount(mmName->toPlainText(), edKolUpak->text().trimmed()));
}

// PrepareNew does not touch the count, so emptying it here keeps it from turning up in the next
// new level.
void TUpakForm::sbCloseFormClick()
{
    edKolUpak->clear();
    edGtinUpak->clear();
    close();
}

void TUpakForm::AddFeedNK(const QString &feedId)
{
    if (WritesBack())
        m_form->edFeed->setText(feedId);
}
