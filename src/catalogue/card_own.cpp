// The participant's own cards: the list downloaded page by page into the card table, and
// one card read by its GTIN into the editor.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_table_rules.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/catalogue_request.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

using nk::AttrFill;
using nk::FieldRole;

void HideSettings(CardForm &f)
{
    // The first tab is brought forward before the settings tab is hidden; otherwise Qt would pick
    // the next current tab by itself.
    if (f.PageControl1->currentWidget() == f.tsSettings)
        f.PageControl1->setCurrentIndex(0);
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(f.tsSettings), false);
}

void EndProgress(QProgressBar *bar)
{
    // The reset takes the bar back to its start, so the next run doesn't open with this run's
    // progress.
    bar->reset();
    bar->hide();
}

// The first entry of a box that begins with the text (contains it with `contains`); -1 none.
int EntryOf(const QComboBox *box, const QString &text, bool contains = false)
{
    // Every string begins with and contains the empty string, so without this test an attribute
    // with no value would choose the first entry.
    if (!box || text.isEmpty())
        return -1;
    for (int i = 0; i < box->count(); ++i)
        if (contains ? box->itemText(i).contains(text) : box->itemText(i).startsWith(text))
            return i;
    return -1;
}

// Gives null when the control is absent or isn't a box. EntryOf and SelectEntry both accept null,
// so the result can go straight to them.
QComboBox *BoxOf(const CardForm &f, const char *control)
{
    return qobject_cast<QComboBox *>(f.FieldByName(QString::fromLatin1(control)));
}

void SelectEntry(QComboBox *box, int entry)
{
    if (box)
        box->setCurrentIndex(entry);
}

// Each attribute of the entry's id, in the card's order.
QList<const NkAttr *> AttrsOf(const NkCardObject &card, int id)
{
    // The pointers lead into the card's own attribute list, so they hold only while the card lives
    // and that list isn't changed. An id may occur several times, and each occurrence is returned.
    QList<const NkAttr *> attrs;
    // Ids are compared as text: 35 matches "35" but not "035".
    const QString key = QString::number(id);
    for (const NkAttr &a : card.goodAttrs)
        if (a.id == key)
            attrs << &a;
    return attrs;
}

void SetDate(QWidget *w, const QString &ddMmYyyy)
{
    auto *picker = qobject_cast<QDateTimeEdit *>(w);
    if (!picker)
        return;
    const QDate date = QDate::fromString(ddMmYyyy, QStringLiteral("dd.MM.yyyy"));
    // A text that isn't a date in this format gives 1 January 2020 rather than leaving the
    // previous card's date: "05.03.2021" becomes 5 March 2021, "2021-03-05" becomes the fallback.
    picker->setDate(date.isValid() ? date : QDate(2020, 1, 1));
}

// The optional-attributes box ticked as by the user's click, the first tab kept in front; a box the
// card kind hides stays as the kind left it.
void TickOptionalBox(CardForm &f)
{
    auto *optional = qobject_cast<QCheckBox *>(f.FieldByRole(FieldRole::OptionalBox));
    // isHidden looks at the box's own state, so a box on a tab that isn't in front still counts as
    // present. isVisible would be false there and the tick would be skipped.
    if (optional && !optional->isHidden()) {
        optional->setChecked(true);
        // setChecked doesn't emit `clicked`, so the click's handler is called by hand.
        f.cbNotMandatClick();
    }
    f.PageControl1->setCurrentIndex(0);
}

} // namespace

void CardForm::ConnectOwnCards()
{
    for (const nk::ListStatus &s : nk::ListStatuses())
        cbStatusNK->addItem(s.entry);
    cbStatusNK->setCurrentIndex(cbStatusNK->findText(QStringLiteral("Черновик")));
    connect(sbGetNK, &QPushButton::clicked, this, &CardForm::sbGetAllClick);
    connect(sbRek, &QToolButton::clicked, this, &CardForm::sbRekClick);
    if (auto *search = qobject_cast<QPushButton *>(FieldByName(QString::fromLatin1(m_d.cardSearchButton))))
        connect(search, &QPushButton::clicked, this, &CardForm::sbSearchGTINClick);
}

void CardForm::sbSearchGTINClick()
{
    QWidget *box = FieldByRole(FieldRole::Gtin);
    const QString typed = ControlText(box);
    // An unfitting length is refused before any request is made, and the focus goes back to the
    // field so it can be corrected.
    if (!m_d.cardSearchLengths.contains(int(typed.size()))) {
        ShowMessage(QString::fromUtf8(m_d.cardSearchRefusal));
        if (box)
            box->setFocus();
        return;
    }
    if (m_d.readClearsEditor) {
        // The editor is emptied before the request, so a look-up that fails leaves it empty rather
        // than showing the previous card.
        ClearCardPanel();
        ClearPackageGrid();
        GetOneTovarGS1(typed.trimmed(), 2);
        return;
    }
    // The flag is raised only for this one read, which passes it on to FillPackageGrid. The former
    // value is put back instead of plain false, so a caller that had already raised it keeps it.
    const bool before = std::exchange(m_readKeepsEditor, true);
    GetOneTovarGS1(typed.trimmed(), 2);
    m_readKeepsEditor = before;
}

bool CardForm::AskBeforeListing()
{
    // The question is asked only when there is something to lose: a prepared table with rows below
    // its title row. With one row, or in another mode, the answer is true without a dialog.
    return !(CardTableMode == QLatin1String("TK") && sgNK->RowCount() > 1) || AskListingReplacesTable();
}

bool CardForm::AskListingReplacesTable()
{
    return CurrentDialogs().AskDialog(
               QStringLiteral("        Вы уверены, что хотите запросить карточки из НК?\r\n"
                              "Табличная часть будет очищена и заполнена карточками из каталога."),
               MsgDlgType::Warning, mbOK | mbCancel)
           == mrOk;
}

// Downloads the list in two stages. All pages are first gathered into rows in memory, and only
// when some rows remain is the table replaced, so each early return leaves the old table in place.
// A failed first page ends the run, while a failed later page costs only its own cards.
void CardForm::sbGetAllClick()
{
    if (!AskBeforeListing())
        return;
    // Pending messages run between the pages: the button must not start a second run meanwhile.
    sbGetNK->setEnabled(false);
    // The guard enables the button on every way out, including the early returns below.
    const auto enableAgain = qScopeGuard([this] { sbGetNK->setEnabled(true); });
    HideSettings(*this);
    pErr->hide();
    const QString statusEntry = cbStatusNK->currentText();
    const QString goodStatus = nk::GoodStatusOf(statusEntry);
    const nk::OwnCardRules &own = m_d.ownCards;
    const nk::ListRange range =
        nk::ListRangeOf(own, dtpStartGS->date(), dtpStartTime->time(), dtpStopGS->date(), dtpStopTime->time());
    // Each request has its own busy cursor, which ends when the lambda returns, so the messages
    // shown between pages don't appear under it. Pending events are handled first, since the
    // request may hold the thread.
    const auto page = [&](int offset) {
        HourglassScope busy;
        QCoreApplication::processEvents();
        return GetProductList(offset, range.from, range.to, goodStatus, ProducerApiKey, m_d.calls);
    };
    // The feed is asked only if the descriptor wants it and a feed number is entered. It is called
    // where no cards came, where all were filtered out, and after a finished listing.
    const auto queryFeed = [this, &own] {
        if (own.noCardsQueriesFeed && !edFeed->text().isEmpty())
            sbStatusFeedClick();
    };

    const WebReply first = page(0);
    if (first.status == 0) {
        ShowMessage(QStringLiteral("Национальный каталог не доступен или отсутствует интернет"));
        return;
    }
    if (first.status != 200) {
        ShowMessage(nk::ListRefusalText(first.status, first.text, m_d.status0Text));
        // After this refusal the settings are opened as well, so the user can act on the message
        // at once.
        if (first.status == 413)
            sbSettingsGSClick();
        return;
    }
    NkProductListPage read = NkReadProductList(first.text);
    if (!read.read) {
        ShowMessage(nk::NkUnreadableReplyText(first.status, NkCall::ProductList));
        return;
    }
    if (read.goods.isEmpty()) {
        ShowMessage(nk::NoCardsText(own, statusEntry));
        queryFeed();
        return;
    }

    QList<QStringList> rows;
    // The row number comes from the rows already kept, so numbering runs on across pages without
    // gaps: after 3 kept cards and one left out, the next card is number 4. The filter is told
    // whether the page is the first, since its rule may depend on that.
    const auto keep = [&](const NkProductListPage &p, bool firstPage) {
        for (const NkListedCard &card : p.goods)
            if (nk::KeptInList(own, card.tnved, firstPage))
                rows << nk::ListedRow(card, int(rows.size()) + 1, m_d.ownCards.firstStatusOnly);
    };
    keep(read, true);
    // The further pages are bounded by the first reply's total and end with the first page that
    // is not full, whatever the later replies' totals say.
    QList<int> further =
        nk::ListGoesOnAfter(read.goods.size()) ? nk::FurtherPages(read.total, own.pagesToTotalThousands) : QList<int>();
    // Cancelling here doesn't end the run. It only drops the further pages, and the cards of the
    // first page are listed as usual.
    if (!further.isEmpty() && own.askBeforeAllPages
        && CurrentDialogs().AskDialog(nk::AllPagesQuestion(statusEntry, read.total), MsgDlgType::Warning,
                                      mbOK | mbCancel)
               != mrOk) {
        ShowMessage(nk::FirstPageOnlyText());
        further.clear();
    }
    if (!further.isEmpty()) {
        // The bar starts at 2 and moves once for each page read and once when the table is set. A
        // total of 4500 gives 4500 / 1000 + 3 = 7 as the upper end, which leaves room for the
        // steps outside the page loop.
        pb1->setRange(1, read.total / 1000 + 3);
        pb1->setValue(2);
        pb1->show();
    }
    for (int offset : further) {
        const WebReply reply = page(offset);
        const NkProductListPage more = reply.status == 200 ? NkReadProductList(reply.text) : NkProductListPage{};
        // A failed page is reported and passed over. It gives no sign of where the list ends, so
        // the next offset is still tried.
        if (reply.status != 200) {
            ShowMessage(nk::LaterPageText(reply.status, m_d.status0Text));
            continue;
        }
        if (!more.read) {
            ShowMessage(nk::NkUnreadableReplyText(reply.status, NkCall::ProductList));
            continue;
        }
        keep(more, false);
        Wait(1000);
        pb1->setValue(pb1->value() + 1);
        // A page that isn't full is the last one, so the offsets left over are not requested.
        if (!nk::ListGoesOnAfter(more.goods.size()))
            break;
    }
    // Cards may have come and all been filtered out. The old table stays, but the bar may already
    // be showing, so it is put away here.
    if (rows.isEmpty()) {
        ShowMessage(nk::NoCardsText(own, statusEntry));
        EndProgress(pb1);
        queryFeed();
        return;
    }

    ClearSgNk();
    // From here the table holds listed cards, not prepared ones, so AskBeforeListing will let the
    // next listing replace it without a question.
    CardTableMode = QStringLiteral("AL");
    pStatNK->show();
    sbRek->show();
    for (QAction *a : {N1, N2, nDelKart})
        a->setVisible(true);
    // There is one row more than there are cards: row 0 holds the column titles, and card r goes
    // to row r + 1.
    StringTable table(int(m_d.listColumns.size()), int(rows.size()) + 1);
    table.SetRows(0, m_d.listColumns);
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, rows[r]);
    rows.clear();
    sgNK->SetTable(std::move(table));
    pb1->setValue(pb1->value() + 1);
    sgNK->SetGridLineWidth(1);
    sgNK->SetFixedRows(1);
    sgNK->SetFixedCols(1);
    {
        // The filter is rebuilt from the statuses now in the table. With its signals blocked,
        // emptying and refilling it isn't taken for the user's choice of a filter.
        const QSignalBlocker quiet(cbStatOtbor);
        cbStatOtbor->clear();
        cbStatOtbor->addItems(nk::StatusFilterEntries(sgNK->Table()));
        cbStatOtbor->setCurrentIndex(0);
    }
    for (int col = 0; col < sgNK->ColCount(); ++col)
        sgNK->FitColumnToText(col, 10);
    AutoSizeCardTable(0);
    // The two bulk panels follow the statuses actually listed, so they must be worked out after
    // the new table is in the grid.
    const nk::BulkActions actions = nk::BulkActionsOf(sgNK->Table(), m_d.listedDraftStatuses);
    pSignAll->setVisible(actions.signAll);
    pModerat->setVisible(actions.moderateAll);
    // The second grid gets the complete listing, title row included, built as a separate table
    // because the first one was moved into the visible grid.
    StringTable copy(sgNK->ColCount(), sgNK->RowCount());
    for (int r = 0; r < sgNK->RowCount(); ++r)
        copy.SetRows(r, sgNK->Rows(r));
    sgNkShad->SetTable(std::move(copy));
    EndProgress(pb1);
    // The title row isn't a card: 121 rows are shown as 120.
    lbItog->setText(QString::number(sgNK->RowCount() - 1));
    pSearsh->show();
    OwnCardsListed();
    queryFeed();
}

// Called once per finished listing, when the grid, its copy and the total are in place and before
// the feed is queried. It does nothing here.
void CardForm::OwnCardsListed() { }

// Reads one card and fills the editor from it. Kind 1 reads the participant's own card, any other
// kind the public one. Each refusal shows a message and returns false, and the editor's fields are
// filled only after the reply has passed every check.
bool CardForm::GetOneTovarGS1(const QString &gtin, int kind)
{
    // The id is emptied before the request, so a failed look-up can't leave the previous card's id
    // beside a new GTIN.
    SetControlText(FieldByRole(FieldRole::GoodId), QString());
    const NkCall call = kind == 1 ? NkCall::OwnCard : NkCall::PublicCard;
    WebReply reply;
    {
        // The block ends the busy cursor before any of the messages below is shown.
        HourglassScope busy;
        // The key goes only where the form's policy for the look-up takes one.
        reply = kind == 1 ? NkGetOwnCard(gtin, 120, m_d.calls, ProducerApiKey)
                          : NkGetPublicCard(gtin, 120, m_d.calls, ProducerApiKey);
    }
    if (reply.status == 0) {
        ShowMessage(nk::LookupNoReplyText(m_d.ownCards));
        return false;
    }
    if (reply.status == 429) {
        // The limit is told with its wait where the catalogue gives one, and without it otherwise:
        // a refused look-up is never taken for a loaded card.
        const std::optional<int> seconds = RetryAfterSeconds(reply.headerText);
        CurrentDialogs().AskDialog(seconds ? nk::RateLimitText(m_d.ownCards, *seconds)
                                           : nk::RateLimitText(m_d.ownCards),
                                   MsgDlgType::Warning, mbOK | mbCancel);
        return false;
    }
    if (reply.status != 200) {
        ShowMessage(QStringLiteral("Ошибка (%1). ").arg(reply.status) + TrueApiStatusText(reply.status));
        return false;
    }
    const NkCards cards = NkReadCards(reply.text);
    // A card that wasn't found is tested before readability, so it gets its own message rather
    // than the one for an unreadable reply.
    if (cards.noCard) {
        ShowMessage(QStringLiteral("GTIN ") + gtin
                    + QStringLiteral(" не найден в системе. Попробуйте повторить запрос позже"));
        return false;
    }
    if (!cards.read) {
        ShowMessage(nk::NkUnreadableReplyText(reply.status, call));
        return false;
    }
    if (cards.cards.isEmpty()) {
        ShowMessage(QStringLiteral("Ошибка в структуре принятых данных"));
        return false;
    }
    if (FirstCardTaken(cards.cards.first()))
        return true;
    // Each card goes through the same editor, so where a reply holds several, the attributes of
    // the last one are those left standing.
    for (const NkCardObject &card : cards.cards) {
        FillEditorFromCard(card);
        FillPackageGrid(card, m_readKeepsEditor);
    }
    return true;
}

// True means that the first card has been dealt with and the editor must not be filled from the
// reply. The answer here is false, so filling goes on.
bool CardForm::FirstCardTaken(const NkCardObject &)
{
    return false;
}

// Fills the editor in the order in which its parts depend on each other: card kind, GTIN and name,
// heading and code, category, the remaining attributes, and last the optional box and set panel.
// Most boxes are set by code, which doesn't emit the user's signals, so the matching handlers are
// called by hand after each such step.
void CardForm::FillEditorFromCard(const NkCardObject &card)
{
    // The kind first: its handler lays the editor out for the kind and empties the GTIN.
    auto *kindBox = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind));
    // A kind the list doesn't offer (a kit where the group has none) is a unit card.
    const QString kind = nk::EditorCardKindOf(m_d, card);
    // findText gives -1 for a kind that isn't listed, and the maximum turns that into entry 0. An
    // empty kind chooses nothing.
    SelectEntry(kindBox, kindBox && !kind.isEmpty() ? std::max(0, kindBox->findText(kind)) : -1);
    cbTovarGtinSelect();
    QWidget *gtinBox = FieldByRole(FieldRole::Gtin);
    SetControlText(gtinBox, card.Gtin());
    // A loaded card keeps its GTIN, so the field is locked. cbTovarGtinSelect unlocks it when a
    // kind is chosen again.
    if (gtinBox)
        gtinBox->setEnabled(false);
    SetControlText(FieldByRole(FieldRole::GoodId), card.goodId);
    // The box is ticked before any attribute is filled. Otherwise each change below would run
    // UpdateMemo and build a new name over the one the card brought.
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(FieldRole::OwnName)))
        own->setChecked(true);
    SetControlText(FieldByRole(FieldRole::Name), card.goodName);
    if (card.isSet && !card.setGtins.isEmpty()) {
        // Row 0 is for the titles, so a set of 3 GTINs needs 4 rows, and its first GTIN goes to
        // row 1.
        sgNabor->SetRowCount(int(card.setGtins.size()) + 1);
        for (int i = 0; i < card.setGtins.size(); ++i) {
            sgNabor->SetCells(0, i + 1, card.setGtins[i].gtin);
            sgNabor->SetCells(1, i + 1, card.setGtins[i].quantity);
        }
    }
    // A card without a heading attribute would otherwise keep the group chosen for the card before
    // it.
    SelectEntry(qobject_cast<QComboBox *>(FieldByRole(FieldRole::TnvedGroup)), -1);

    // The heading first: it sets up the lists the other attributes choose from.
    const QList<nk::AttrField> &fill = m_d.ownCards.editorFill;
    for (const nk::AttrField &f : fill) {
        if (f.fill != AttrFill::Heading)
            continue;
        for (const NkAttr *a : AttrsOf(card, f.attrId)) {
            // With numbered headings the first four characters of the code find the group:
            // "6109100000" looks for an entry that begins with "6109". If there is none, no group
            // is chosen.
            QComboBox *groups = BoxOf(*this, f.control);
            const nk::HeadingRules &r = m_d.headings;
            // A heading without a number is found by the card's code.
            SelectEntry(groups, r.textHeadings.isEmpty() || !groups ? EntryOf(groups, a->value.left(4))
                                                                    : nk::EntryOfCode(r, EntriesOf(groups), a->value));
            cbTnved_GChange();
            QCoreApplication::processEvents();
            // The heading is worked out from the card's code, not from the group box, so it
            // doesn't depend on the numbered entry having been found.
            const int heading = r.textHeadings.isEmpty() ? nk::HeadingNumber(a->value.left(4))
                                                         : nk::HeadingOfCode(r, EntriesOf(groups), a->value);
            const nk::HeadingSetup *setup = SetupOf(r, heading);
            if (setup && setup->bySubtype)
                if (const QString subtype = nk::SubtypeOfCode(r, heading, a->value); !subtype.isEmpty()) {
                    // The subtype must be set before the code is looked up: its handler lists the
                    // codes again for that subtype, and a code chosen earlier would be lost.
                    SetControlText(FieldByName(QString::fromLatin1(r.subtypeField)), subtype);
                    cbTip6302Change();
                }
            QComboBox *codes = BoxOf(*this, f.other);
            // A code that isn't in the list is still kept, as text. The presets are applied only
            // for a listed one.
            if (const int entry = EntryOf(codes, a->value); entry >= 0) {
                SelectEntry(codes, entry);
                // The code chosen presets its fields; the card's own attributes follow.
                ApplyCodePresets();
            } else
                SetControlText(codes, a->value);
            if (m_d.headings.headingFromCode)
                CodeHeadingChange();
        }
    }
    bool categoryChosen = false;
    // The category function may be unset, and then the card's categories are passed over.
    // Otherwise only categories it gives an id for are looked up in the box.
    if (m_d.categoryId)
        for (const QString &category : card.categories)
            if (!m_d.categoryId(category).isEmpty()) {
                auto *box = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
                SelectEntry(box, box ? box->findText(category) : -1);
                categoryChosen = categoryChosen || (box && box->currentIndex() >= 0);
            }
    // With a category table the card's category brings its own lists, and the card's code then
    // stands over the one the category presets.
    if (categoryChosen && !m_d.headings.categoryTable.isEmpty()) {
        // Setting the box didn't run the category's handler, so it is called here to bring in the
        // lists that the attributes below choose from.
        cbKategoriyaSelect();
        for (const nk::AttrField &f : fill)
            if (f.fill == AttrFill::Heading)
                for (const NkAttr *a : AttrsOf(card, f.attrId)) {
                    QComboBox *codes = BoxOf(*this, f.other);
                    if (const int entry = EntryOf(codes, a->value); entry >= 0)
                        SelectEntry(codes, entry);
                    else
                        SetControlText(codes, a->value);
                }
    }

    // This pass relies on the lists left by the heading and category. Where an id occurs more than
    // once, its values are applied in the card's order, so for plain fields the last one stands.
    for (const nk::AttrField &f : fill) {
        if (f.fill == AttrFill::Heading)
            continue;
        QWidget *w = FieldByName(QString::fromLatin1(f.control));
        QComboBox *box = qobject_cast<QComboBox *>(w);
        QWidget *other = FieldByName(QString::fromLatin1(f.other));
        for (const NkAttr *a : AttrsOf(card, f.attrId)) {
            switch (f.fill) {
            case AttrFill::Heading: break;
            case AttrFill::Text: SetControlText(w, a->value); break;
            // The fill rules differ when no entry matches. This one clears the choice, EqualUpper
            // leaves the box as it was, and FirstThenBegins falls back to the first entry.
            case AttrFill::BeginsWith: SelectEntry(box, EntryOf(box, a->value)); break;
            case AttrFill::EqualUpper:
                if (const int entry = box ? box->findText(a->value.trimmed().toUpper()) : -1; entry >= 0)
                    SelectEntry(box, entry);
                break;
            case AttrFill::FirstThenBegins:
                SelectEntry(box, box && box->count() ? 0 : -1);
                if (const int entry = EntryOf(box, a->value); entry >= 0)
                    SelectEntry(box, entry);
                break;
            case AttrFill::Kind:
                // The text goes in first, so that an editable box keeps a kind its list doesn't
                // have. The handler then shows or hides the own-kind field to suit.
                SetControlText(w, a->value);
                if (const int entry = EntryOf(box, a->value); entry >= 0)
                    SelectEntry(box, entry);
                ACcbVidSelect();
                break;
            case AttrFill::SizeType: {
                SetControlText(w, a->value);
                auto *types = qobject_cast<QComboBox *>(other);
                SelectEntry(types, EntryOf(types, a->valueType));
                break;
            }
            case AttrFill::NumberAndDate: {
                const nk::NumberAndDate split = nk::SplitNumberAndDate(a->value);
                SetControlText(w, split.number);
                // A value without a date leaves the date field untouched.
                if (split.hasDate)
                    SetDate(other, split.date);
                break;
            }
            case AttrFill::Refusal:
                SetControlText(w, a->value);
                // setChecked alone doesn't count as a click, so the handler is called too. Any
                // other type leaves the tick as it is.
                if (a->valueType == QStringLiteral("ДА"))
                    if (auto *tick = qobject_cast<QCheckBox *>(other)) {
                        tick->setChecked(true);
                        cbNoSertClick();
                    }
                break;
            case AttrFill::ArticleKind: {
                QString article = QStringLiteral("Модель / Артикул");
                // Only these two types are taken as they stand. Anything else, an empty type
                // included, gets the combined wording.
                if (a->valueType == QStringLiteral("Модель") || a->valueType == QStringLiteral("Артикул"))
                    article = a->valueType;
                SetControlText(other, article);
                SetControlText(w, a->value);
                break;
            }
            case AttrFill::Country: {
                SetControlText(w, a->value);
                // The card's spelling is set first and stays if the list has no matching country.
                // A match replaces it with the list's own wording.
                const QString entry = nk::CountryEntry(EntriesOf(box), a->value);
                if (!entry.isEmpty())
                    SetControlText(w, entry);
                break;
            }
            case AttrFill::ValueAndType:
            case AttrFill::ValueAndTypeUpper: {
                SetControlText(w, a->value);
                auto *units = qobject_cast<QComboBox *>(other);
                // findText compares whole entries and minds the case, so the upper-case rule is
                // for lists written in capitals: "kg" is looked up as "KG". An unknown unit clears
                // the choice.
                SelectEntry(units, units ? units->findText(
                                       f.fill == AttrFill::ValueAndTypeUpper ? a->valueType.toUpper() : a->valueType)
                                         : -1);
                break;
            }
            case AttrFill::Ticked:
                if (auto *tick = qobject_cast<QCheckBox *>(w)) {
                    // Only the exact word for "no" unticks the box; every other value, even an
                    // empty one, ticks it.
                    tick->setChecked(a->value != QStringLiteral("НЕТ"));
                    emit tick->clicked(tick->isChecked()); // its handler runs as for the user's click
                }
                break;
            case AttrFill::ValueAndShare: {
                SetControlText(w, a->value);
                QString share = a->valueType;
                // The share is read as a whole number once its percent sign is gone: "30%" gives
                // 30, while "30.5%" isn't a whole number and gives 0.
                if (share.endsWith(QLatin1Char('%')))
                    share.chop(1);
                bool ok = false;
                const int value = share.toInt(&ok);
                if (auto *number = qobject_cast<QSpinBox *>(other))
                    number->setValue(ok ? value : 0);
                else
                    SetControlText(other, QString::number(ok ? value : 0));
                break;
            }
            case AttrFill::CountryChosen: {
                const QString entry = box ? nk::CountryEntry(EntriesOf(box), a->value) : QString();
                // Unlike the Country rule, a country missing from the list changes nothing here,
                // and the optional box isn't ticked for it.
                if (entry.isEmpty())
                    break;
                SetControlText(w, entry);
                TickOptionalBox(*this);
                break;
            }
            }
        }
    }
    // What the feed sends only with the optional box ticked would be dropped from the card sent
    // again unless the card brings the box ticked.
    const QSet<int> optional = nk::OptionalBoxAttrs(m_d);
    // One filled attribute among the optional ones is enough. Attributes whose value is blank
    // don't count, so they don't open the optional tab.
    if (std::any_of(card.goodAttrs.cbegin(), card.goodAttrs.cend(),
                    [&](const NkAttr &a) { return optional.contains(a.id.toInt()) && !a.value.trimmed().isEmpty(); }))
        TickOptionalBox(*this);
    bool setFilled = false;
    // One filled field is enough to show the panel. If all are empty, the panel stays as the card
    // kind left it.
    for (const QString &name : m_d.ownCards.setPanelFields)
        setFilled = setFilled || !ControlText(FieldByName(name)).isEmpty();
    if (setFilled)
        ShowControl(FieldByName(QString::fromLatin1(m_d.ownCards.setPanel)), true);
    // Where the form has an own-name box it was ticked above, and this call keeps the card's name.
    // A form without that box gets its name built from the attributes now filled in.
    UpdateMemo();
}
