// The card's package levels: the grid of its levels, the dialog that adds one, and the
// new levels sent at once.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/feed_ini.h"
#include "catalogue/core/package_levels.h"
#include "catalogue/package_level_form.h"
#include "core/string_table.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/cell_look.h"
#include "widgets/colors.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Column 2 of a row is compared with this text exactly: a row that holds it lends its name to the
// add dialog and does not open for editing on a double click.
const QString kTradeUnitLevel = QStringLiteral("Потребительская");
constexpr int kPackageRowsStatusWait = 5000;

// Row 0 holds the titles, so the cells are taken from row 1 on; a grid with titles alone gives an
// empty list. The list index is therefore the grid row less one.
QStringList PackageColumn(const StringTable &grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells << grid.Cells(col, row);
    return cells;
}

// The least width of the editor's pages: sgUpakClick may ask for more, never for less, and the
// loss of focus brings it back to this.
constexpr int kPackageEditorWidth = 468;

// The editor narrows back when the package grid loses the focus.
class PackageGridLeave : public QObject
{
public:
    PackageGridLeave(QObject *parent, std::function<void()> left) : QObject(parent), m_left(std::move(left)) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter only listens: the event goes on to the base class, whose answer lets the grid
        // handle its own loss of focus.
        if (event->type() == QEvent::FocusOut)
            m_left();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
};

// The current row highlighted, the titles navy and centred, a level not sent yet pink.
GridCellLook PackageCellLook(const StringGrid *grid, int row)
{
    const QPalette palette = grid->palette();
    GridCellLook look{palette.color(QPalette::Base), palette.color(QPalette::Text), Qt::AlignLeft};
    // The order of the tests matters: a title row keeps its look even when it is current, and an
    // unsent row shows pink only while another row is current.
    if (row < grid->FixedRows()) {
        look.background = palette.color(QPalette::Button);
        look.text = colors::kNavy;
        look.alignment = Qt::AlignHCenter;
    } else if (row == grid->Row()) {
        // The Active group is named so that the highlight keeps its colour when the window is not
        // the active one.
        look.background = palette.color(QPalette::Active, QPalette::Highlight);
        look.text = Qt::white;
    } else if (nk::DeletablePackageRow(grid->Table(), row)) {
        look.background = QColor(255, 221, 221);
        look.text = Qt::black;
    }
    return look;
}

} // namespace

// Builds the panel in two steps: the grid, the add button and the send button for every set-up,
// then the deleting parts, the cell colours and the width handling only when packageRowsEditable
// is set. The other methods test sbDelUpak and nDelUpak for null, so new code must not count on
// them either.
void CardForm::MakePackagePanel()
{
    pUpac = ui::Panel("pUpac", TabSheet2);
    auto *rows = new QVBoxLayout(pUpac);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *bar = ui::Line(ui::Panel("pUpacBar", pUpac));
    sbAddUpac = ui::Button("sbAddUpac", QStringLiteral("+"), pUpac, QStringLiteral("Добавить уровень упаковки"));
    sbUpakModeration = ui::Button("sbUpakModeration", QStringLiteral("на модерацию"), pUpac);
    auto *title = new QLabel(QStringLiteral("Упаковки"), pUpac);
    title->setObjectName(QStringLiteral("lbUpac"));
    title->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    bar->addWidget(title);
    bar->addWidget(sbAddUpac);
    bar->addStretch(1);
    bar->addWidget(sbUpakModeration);
    rows->addWidget(bar->parentWidget());
    ui::Make(sgUpak, "sgUpak", pUpac);
    sgUpak->SetColCount(6);
    sgUpak->SetRowCount(1);
    sgUpak->SetCells(0, 0, QStringLiteral("ГТИН"));
    sgUpak->SetCells(1, 0, QStringLiteral("Кол-во"));
    sgUpak->SetCells(2, 0, QStringLiteral("Тип"));
    sgUpak->SetCells(3, 0, QStringLiteral("Наименование упаковки"));
    sgUpak->SetCells(4, 0, QStringLiteral("ГТИН в упаковке"));
    rows->addWidget(sgUpak);
    sbUpakModeration->hide();
    // The tab's page scrolls: the panel goes below the fields on its content.
    auto *scroll = TabSheet2->findChild<QScrollArea *>();
    QWidget *content = scroll ? scroll->widget() : nullptr;
    // Without a scroll area, or with another kind of layout on its content, the panel stays a
    // child of TabSheet2.
    if (auto *column = content ? qobject_cast<QVBoxLayout *>(content->layout()) : nullptr) {
        pUpac->setParent(content);
        column->addWidget(pUpac);
    }
    if (m_d.packageRowsEditable) {
        sbDelUpak = ui::Button("sbDelUpak", QStringLiteral("-"), pUpac, QStringLiteral("Удалить строку"));
        // Position 2 comes after the title (0) and the add button (1) and before the stretch, so
        // the two row buttons stand together.
        bar->insertWidget(2, sbDelUpak);
        sbDelUpak->hide();
        pmUpak = new QMenu(sgUpak);
        nDelUpak = pmUpak->addAction(QStringLiteral("Удалить"));
        nDelUpak->setObjectName(QStringLiteral("nDelUpak"));
        nDelUpak->setShortcut(QKeySequence::Delete);
        // Delete works only while the grid itself has the focus, so the key keeps its usual
        // meaning in the form's text fields. For this the action must also be added to the grid,
        // not just to the menu.
        nDelUpak->setShortcutContext(Qt::WidgetShortcut);
        nDelUpak->setVisible(false);
        sgUpak->addAction(nDelUpak);
        sgUpak->SetPopupMenu(pmUpak);
        connect(sbDelUpak, &QPushButton::clicked, this, &CardForm::sbDelUpakClick);
        connect(nDelUpak, &QAction::triggered, this, &CardForm::sbDelUpakClick);
        connect(sgUpak, &StringGrid::cellSelected, this, [this] { sgUpakClick(); });
        sgUpak->installEventFilter(
            new PackageGridLeave(sgUpak, [this] { PageControl1->setMinimumWidth(kPackageEditorWidth); }));
        sgUpak->setItemDelegate(
            new CellLookDelegate(sgUpak, [this](int, int row) { return PackageCellLook(sgUpak, row); }));
        ClearPackageGrid();
    }
    connect(sbAddUpac, &QPushButton::clicked, this, &CardForm::sbAddUpacClick);
    connect(sbUpakModeration, &QPushButton::clicked, this, &CardForm::sbUpakModerationClick);
    connect(sgUpak, &StringGrid::cellDoubleClicked, this, [this] { sgUpakDblClick(); });
}

// To be called after each change of the rows: it brings the fixed row, the column widths and the
// send button into line with the table.
void CardForm::ShowPackageRows()
{
    // The title row is fixed only while at least one row stands below it.
    sgUpak->SetFixedRows(sgUpak->RowCount() > 1 ? 1 : 0);
    for (int col = 0; col < sgUpak->ColCount(); ++col)
        sgUpak->FitColumnToText(col, 10);
    sbUpakModeration->setVisible(nk::HasNewPackageRows(sgUpak->Table()));
}

void CardForm::sgUpakClick()
{
    if (!sbDelUpak)
        return;
    // The editor widens to show the grid's columns but the state.
    int width = 40;
    for (int col = 0; col < 5; ++col)
        width += qMax(0, sgUpak->ColWidths(col));
    // Columns adding up to 300 give 340 with the margin, so the width stays at 468; columns adding
    // up to 600 give 640.
    PageControl1->setMinimumWidth(qMax(kPackageEditorWidth, width));
    // The button and the menu action follow the same test that sbDelUpakClick makes again before
    // it deletes.
    const bool deletable = nk::DeletablePackageRow(sgUpak->Table(), sgUpak->Row());
    sbDelUpak->setVisible(deletable);
    nDelUpak->setVisible(deletable);
}

void CardForm::sbDelUpakClick()
{
    const int row = sgUpak->Row();
    // Levels read from the catalogue stay: only a row not sent yet goes.
    if (!nk::DeletablePackageRow(sgUpak->Table(), row))
        return;
    sgUpak->EditTable([row](StringTable &grid) { grid.DeleteRow(row); });
    ShowPackageRows();
    if (sbDelUpak) {
        // After the deletion another row may be current, so whether it can be deleted is asked
        // anew.
        sbDelUpak->setVisible(nk::DeletablePackageRow(sgUpak->Table(), sgUpak->Row()));
        // isVisibleTo tells whether the button would show if the panel did, so the action gets the
        // right state even while the panel or its tab is hidden.
        nDelUpak->setVisible(sbDelUpak->isVisibleTo(pUpac));
    }
}

void CardForm::ClearPackageGrid()
{
    if (!sgUpak)
        return;
    StringTable empty(6, 1);
    sgUpak->SetTable(std::move(empty));
    sgUpak->SetFixedRows(0);
    // The button for deleting is null when the rows can't be edited, hence the test of each
    // widget.
    for (QWidget *w : {static_cast<QWidget *>(sbUpakModeration), static_cast<QWidget *>(sbDelUpak), pUpac})
        if (w)
            w->hide();
    if (nDelUpak)
        nDelUpak->setVisible(false);
}

// With keepRows the card's levels are merged into the rows on the grid, matched by the GTIN in
// column 0; without it they replace the table. A grid with titles alone has nothing to keep and
// takes the second way too.
void CardForm::FillPackageGrid(const NkCardObject &card, bool keepRows)
{
    if (!sgUpak || !m_d.packageRowsEditable)
        return;
    // A card without levels leaves the rows of the editor as it stands.
    if (card.identifiedBy.isEmpty()) {
        if (!keepRows)
            ClearPackageGrid();
        return;
    }
    StringTable read = nk::PackageRowsOfCard(card);
    if (keepRows && sgUpak->RowCount() > 1) {
        // Reading the same card twice must not list its levels twice.
        sgUpak->EditTable([&read](StringTable &grid) {
            // Taken once, before rows are added, so each level read is compared with what the grid
            // held at the start. With A held and A, B read, A is skipped and B goes to row 2, the
            // count growing from 2 to 3.
            const QStringList held = PackageColumn(grid, 0);
            for (int row = 1; row < read.RowCount(); ++row) {
                if (held.contains(read.Cells(0, row)))
                    continue;
                const int to = grid.RowCount();
                grid.SetRowCount(to + 1);
                // Only the columns both tables have are copied.
                for (int col = 0; col < read.ColCount() && col < grid.ColCount(); ++col)
                    grid.SetCells(col, to, read.Cells(col, row));
            }
        });
    } else {
        sgUpak->SetTable(std::move(read));
    }
    ShowPackageRows();
    pUpac->show();
}

// The dialog opens only for a card that already has a good id. It is offered the GTINs a package
// may hold and the names of the consumer-level rows.
void CardForm::sbAddUpacClick()
{
    const QString goodId = ControlText(FieldByRole(nk::FieldRole::GoodId)).trimmed();
    if (goodId.isEmpty() || !UpakForm)
        return;
    QStringList names;
    for (int row = 1; row < sgUpak->RowCount(); ++row)
        if (sgUpak->Cells(2, row) == kTradeUnitLevel)
            names << sgUpak->Cells(3, row);
    QStringList gtins = PackageColumn(sgUpak->Table(), 0);
    // The card's own GTIN is the first unit a package holds.
    const QString own = ControlText(FieldByRole(nk::FieldRole::Gtin)).trimmed();
    // With own GTIN A and rows B, C the list is A, B, C; if A is already among the rows, their
    // order stays as it is.
    if (!own.isEmpty() && !gtins.contains(own))
        gtins.prepend(own);
    UpakForm->PrepareNew(this, goodId, gtins, names);
    UpakForm->exec();
}

void CardForm::sgUpakDblClick()
{
    const QString goodId = ControlText(FieldByRole(nk::FieldRole::GoodId)).trimmed();
    const int row = sgUpak->Row();
    // The title row and the consumer level are not opened for editing.
    if (goodId.isEmpty() || row < 1 || sgUpak->Cells(2, row) == kTradeUnitLevel || !UpakForm)
        return;
    UpakForm->PrepareEdit(this, goodId, sgUpak->Rows(row), PackageColumn(sgUpak->Table(), 0));
    UpakForm->exec();
}

// Sends the new levels in one feed. A refusal or an empty set of rows ends it before anything is
// sent; an answer without a feed id ends it after its message, with the rows left unmarked so that
// they can be sent again.
void CardForm::sbUpakModerationClick()
{
    const nk::PackageRowsFeed built =
        nk::BuildPackageRowsFeed(ControlText(FieldByRole(nk::FieldRole::GoodId)),
                                 ControlText(FieldByRole(nk::FieldRole::Gtin)), sgUpak->Table());
    if (!built.refusal.isEmpty()) {
        ShowMessage(built.refusal);
        return;
    }
    if (built.rows.isEmpty()) {
        sbUpakModeration->hide();
        return;
    }
    QCoreApplication::processEvents();
    WebReply reply;
    {
        HourglassScope busy;
        // The inner block ends the hourglass before a message is shown.
        reply = NkSendFeed(built.feed);
    }
    const nk::FeedAnswer answer = nk::PackageRowsFeedAnswer(reply.status, reply.text, m_d.status0Text);
    if (!answer.feedId.isEmpty()) {
        // Only what the accepted feed held is marked: a later press sends what is new since.
        sgUpak->EditTable([&built](StringTable &grid) { nk::MarkPackageRowsSent(grid, built.rows); });
        edFeed->setText(answer.feedId);
        nk::RecordFeedId(answer.feedId);
        // Comes after the marking, since the send button's visibility is worked out from the
        // marked rows.
        ShowPackageRows();
    }
    ShowMessage(answer.message);
    if (answer.feedId.isEmpty())
        return;
    HourglassScope busy;
    QCoreApplication::processEvents();
    // The catalogue gets a pause before the feed's status is asked; it is asked once, and the text
    // is shown whatever it says.
    Wait(kPackageRowsStatusWait);
    QCoreApplication::processEvents();
    ShowMessage(NkGetFeedStatus(answer.feedId).text);
}
