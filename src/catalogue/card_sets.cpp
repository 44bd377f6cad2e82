// Sets: the set editor under the card kind, its workbook, and the sets table ("NABOR")
// checked, completed with generated set GTINs and sent as one feed.
#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/feed_ini.h"
#include "catalogue/core/set_rules.h"
#include "codes/core/xlsx_writer.h"
#include "core/string_table.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"
#include "widgets/text_filter.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ui;

namespace {

// A set's composition holds a line per component: room for a thousand of them.
constexpr int kCompositionLimit = 20000;

// The floor for PageControl1's width. FitSetEditor may go above it; emptying the set or finishing
// a workbook save brings it back to this value.
constexpr int kSetEditorWidth = 468;
// Width of the workbook's first column; the columns after it borrow theirs from sgNK.
constexpr int kFirstSetColumnWidth = 60;

// The composition memo is one line until clicked, then a few with a scroll bar.
class CompositionHeight : public QObject
{
public:
    // The memo is the filter's parent, so the filter lives exactly as long as the memo and needs
    // no delete. The memo starts folded.
    explicit CompositionHeight(QPlainTextEdit *memo) : QObject(memo), m_memo(memo) { Fold(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            Fold();
        else if (event->type() == QEvent::MouseButtonPress)
            Unfold();
        // The event is passed on after the resize, so the memo still gets the click that places
        // its cursor and the loss of its focus.
        return QObject::eventFilter(watched, event);
    }

private:
    void Fold()
    {
        m_memo->setFixedHeight(24);
        m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void Unfold()
    {
        m_memo->setFixedHeight(60);
        m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QPlainTextEdit *m_memo;
};

// Tells the user first and moves the selection and focus afterwards, so they are at the faulty
// cell or control once the message is closed.
void ShowSetProblem(CardForm &f, const nk::SetProblem &problem)
{
    if (problem.kind == nk::SetProblem::Kind::Error)
        CurrentDialogs().AskDialog(problem.message, MsgDlgType::Error, mbOK);
    else
        ShowMessage(problem.message);
    // Row 0 holds the headings, so a problem that names it, or a negative column, belongs to no
    // cell and leaves the selection where it was.
    if (problem.col >= 0 && problem.row > 0) {
        f.sgNK->SetCol(problem.col);
        f.sgNK->SetRow(problem.row);
    }
    if (auto *control = f.findChild<QWidget *>(problem.control))
        control->setFocus();
}

} // namespace

// Needs pNabor to have its QVBoxLayout and sgNabor to exist already: the button bar goes in above
// what the layout holds, the composition line below it.
void CardForm::BuildSetEditor()
{
    auto *bar = Panel("pNaborButtons", pNabor);
    auto *line = Line(bar);
    sbAddTovarNabor = Button("sbAddTovarNabor", QStringLiteral("Добавить товар в набор"), bar);
    sbDelTovarNabor = Button("sbDelTovarNabor", QStringLiteral("Удалить строку"), bar);
    sbClearNabor = Button("sbClearNabor", QStringLiteral("Очистить набор"), bar);
    sbSaveTabNabor = Button("sbSaveTabNabor", QStringLiteral("Сохранить шаблон для формирования наборов"), bar);
    for (QPushButton *b : {sbAddTovarNabor, sbDelTovarNabor, sbClearNabor, sbSaveTabNabor})
        line->addWidget(b);
    line->addStretch(1);
    pSostavNabor = Panel("pSostavNabor", pNabor);
    auto *composition = Line(pSostavNabor);
    composition->addWidget(new QLabel(QStringLiteral("Состав набора:"), pSostavNabor));
    composition->addWidget((mmSostavNabor = ui::Make<BoundedMemo>("mmSostavNabor", kCompositionLimit, pSostavNabor)),
                           1);
    // The click lands on the memo's viewport, the focus leaves the memo.
    auto *height = new CompositionHeight(mmSostavNabor);
    mmSostavNabor->installEventFilter(height);
    mmSostavNabor->viewport()->installEventFilter(height);
    composition->addWidget(new QLabel(QStringLiteral("Кол-во:"), pSostavNabor));
    composition->addWidget(edKolNabor = Edit("edKolNabor", pSostavNabor));
    edKolNabor->setMaxLength(3);
    // Digits only, and with the length limit at most 999. The pattern also matches an empty text,
    // so the count can be cleared.
    edKolNabor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edKolNabor));
    auto *rows = qobject_cast<QVBoxLayout *>(pNabor->layout());
    rows->insertWidget(0, bar);
    rows->addWidget(pSostavNabor);
    // A heading row and one blank row stand for an empty set. Deleting and clearing both come back
    // to this shape, and sbDelTovarNaborClick tests for it.
    sgNabor->SetColCount(3);
    sgNabor->SetRowCount(2);
    sgNabor->SetFixedRows(1);
    for (QPushButton *b : {sbDelTovarNabor, sbClearNabor, sbSaveTabNabor})
        b->hide();
    connect(sbAddTovarNabor, &QPushButton::clicked, this, &CardForm::sbAddTovarNaborClick);
    connect(sbDelTovarNabor, &QPushButton::clicked, this, &CardForm::sbDelTovarNaborClick);
    connect(sbClearNabor, &QPushButton::clicked, this, &CardForm::sbClearNaborClick);
    connect(sbSaveTabNabor, &QPushButton::clicked, this, &CardForm::sbSaveTabNaborClick);
}

// Sums the three columns plus 20 spare pixels. Columns of 100, 200 and 250 give 570, which becomes
// the minimum width; three of 100 give 320, so 468 stays.
void CardForm::FitSetEditor()
{
    int width = 20;
    for (int col = 0; col < 3; ++col) {
        sgNabor->FitColumnToText(col, 10);
        width += qMax(0, sgNabor->ColWidths(col));
    }
    PageControl1->setMinimumWidth(qMax(kSetEditorWidth, width));
}

namespace {

// The set is edited either as grid rows, with these buttons, or as the composition text; showing
// one hides the other.
void ShowSetButtons(CardForm &f, bool shown)
{
    for (QPushButton *b : {f.sbDelTovarNabor, f.sbClearNabor, f.sbSaveTabNabor})
        b->setVisible(shown);
    f.pSostavNabor->setVisible(!shown);
}

} // namespace

void CardForm::sbAddTovarNaborClick()
{
    // The old count is the index of the row about to be added: with 2 rows, the count becomes 3
    // and row 2 is selected.
    const int row = sgNabor->RowCount();
    sgNabor->SetRowCount(row + 1);
    sgNabor->SetRow(row);
    ShowSetButtons(*this, true);
}

void CardForm::sbDelTovarNaborClick()
{
    const int row = sgNabor->Row();
    if (row >= 1 && row < sgNabor->RowCount()) {
        // The cells are blanked before any deletion because the last data row is kept: with 2 rows
        // left only its text goes, with 3 the row itself goes too.
        for (int col = 0; col < 3; ++col)
            sgNabor->SetCells(col, row, QString());
        if (sgNabor->RowCount() > 2)
            sgNabor->DeleteRow(row);
    }
    // Only the first cell of the remaining row decides whether the set counts as empty.
    if (sgNabor->RowCount() == 2 && sgNabor->Cells(0, 1).isEmpty()) {
        ShowSetButtons(*this, false);
        PageControl1->setMinimumWidth(kSetEditorWidth);
        return;
    }
    FitSetEditor();
}

void CardForm::sbClearNaborClick()
{
    sgNabor->EditTable([](StringTable &grid) {
        // Row 1 survives the shrinking, so its cells are blanked separately; the headings in row 0
        // stay.
        grid.SetRowCount(2);
        for (int col = 0; col < grid.ColCount(); ++col)
            grid.SetCells(col, 1, QString());
    });
    PageControl1->setMinimumWidth(kSetEditorWidth);
    ShowSetButtons(*this, false);
}

void CardForm::nAddNaborClick()
{
    auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind));
    const QList<nk::CardKindLayout> &kinds = m_d.cardKindRules.kinds;
    // The box's entries and the kinds list are matched by index, so an index outside the list is
    // refused before it is used. Kinds not marked as sets add nothing.
    if (!kind || kind->currentIndex() < 0 || kind->currentIndex() >= kinds.size()
        || !kinds.at(kind->currentIndex()).set)
        return;
    const int row = sgNK->Row();
    if (row < 1 || row >= sgNK->RowCount())
        return;
    const QString gtin = sgNK->Cells(1, row);
    const QString refusal = nk::SetRefusal(m_d, gtin, kind->currentText());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }
    ShowSetButtons(*this, true);
    bool added = false;
    sgNabor->EditTable([&](StringTable &grid) { added = nk::AddToSet(grid, gtin, sgNK->Cells(2, row)); });
    // AddToSet may refuse the card, and then the widths have nothing new to fit.
    if (added)
        FitSetEditor();
}

void CardForm::sbSaveTabNaborClick()
{
    QWidget *name = FieldByRole(nk::FieldRole::Name);
    QWidget *brand = FieldByRole(nk::FieldRole::Brand);
    if (const nk::SetCheck problem = nk::CheckSetWorkbook(m_d, ControlText(name), ControlText(brand))) {
        ShowSetProblem(*this, *problem);
        return;
    }
    const StringTable table =
        nk::SetWorkbookTable(m_d, sgNabor->Table(), ControlText(FieldByRole(nk::FieldRole::Gtin)), ControlText(name),
                             ControlText(brand), ControlText(FieldByRole(nk::FieldRole::Tnved10)));
    QString file =
        CurrentDialogs().SaveFile(QString(), QString(), QStringLiteral("Таблица в формате Excel (*.xlsx)|*.xlsx"),
                                  nk::SetWorkbookFileName(SettingsPlace().inn));
    // An empty name means no file was chosen, so nothing is written.
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    WorkbookLayout layout;
    layout.sheetName = nk::SetWorkbookSheet();
    layout.titles = table.Rows(0);
    layout.titleBorders = true;
    layout.cellBorders = true;
    layout.company = QStringLiteral("VuziVI");
    // Column 0 gets 60 and column 1 the width of sgNK's column 1; a column sgNK doesn't have gets
    // -1 instead of a width.
    for (int col = 0; col < table.ColCount(); ++col)
        layout.columnPixels.push_back(col == 0 ? kFirstSetColumnWidth
                                               : (col < sgNK->ColCount() ? sgNK->ColWidths(col) : -1));
    bool written = false;
    QString error;
    {
        HourglassScope busy;
        // Row 0 has already gone out as the titles, so the data is one row shorter and shifted by
        // one: a table of 4 rows writes 3, the first read from table row 1.
        written = WriteWorkbook(
            file, layout, table.ColCount(), table.RowCount() - 1,
            [&](int col, int row) { return table.Cells(col, row + 1); }, &error);
    }
    PageControl1->setMinimumWidth(kSetEditorWidth);
    if (!written)
        CurrentDialogs().AskDialog(TableNotSavedText(file, error), MsgDlgType::Error, mbOK);
}

// Returns false only after the user has cancelled or been told why, so callers just stop.
// Generated GTINs stay in the table even if a later check refuses it.
bool CardForm::CheckSetsBeforeSend()
{
    nk::SetCheck problem;
    sgNK->EditTable([&](StringTable &table) { problem = nk::CheckSetRows(m_d, table); });
    if (problem && problem->kind == nk::SetProblem::Kind::Ask) {
        if (CurrentDialogs().AskDialog(problem->message, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
            return false;
        WebReply reply;
        {
            // The scope ends with the request, so the hourglass is gone before a message appears.
            HourglassScope busy;
            reply = GenerateGtin(nk::MissingSetGtins(m_d, sgNK->Table()), ProducerApiKey);
        }
        const nk::SetGtinsAnswer answer = nk::ReadSetGtinsAnswer(reply.status, reply.text, m_d.status0Text);
        if (answer.gtins.isEmpty()) {
            ShowMessage(answer.message);
            return false;
        }
        sgNK->EditTable([&](StringTable &table) { nk::FillSetGtins(m_d, table, answer.gtins); });
        // Without the reset the answered question would skip the GTIN check below and be shown
        // again as a refusal.
        problem.reset();
    }
    if (!problem)
        sgNK->EditTable([&](StringTable &table) { problem = nk::CheckSetGtins(m_d, table); });
    if (problem) {
        ShowSetProblem(*this, *problem);
        return false;
    }
    // A table without a set is neither confirmed nor sent: the group says so where it has the words.
    if (!m_d.sets.noSetsText.isEmpty() && nk::BuildSetsFeed(m_d, sgNK->Table(), 1).empty()) {
        ShowMessage(m_d.sets.noSetsText);
        return false;
    }
    return true;
}

// Returns the text for the user, empty when the table yields no feed; ShowSent then shows nothing.
QString CardForm::SendSetsFeed(int moderation)
{
    const nlohmann::ordered_json feed = nk::BuildSetsFeed(m_d, sgNK->Table(), moderation);
    if (feed.empty())
        return QString();
    // Callers ask for a status whenever this field holds an id. Cleared before the request, it
    // can't make them poll the previous feed after a failed send.
    edFeed->clear();
    HourglassScope busy;
    const WebReply reply = NkSendCardFeed(feed, ProducerApiKey);
    const nk::FeedAnswer answer = nk::SetsFeedAnswer(m_d, reply.status, reply.text, moderation);
    if (!answer.feedId.isEmpty()) {
        edFeed->setText(answer.feedId);
        nk::RecordFeedId(answer.feedId);
    }
    return answer.message;
}
