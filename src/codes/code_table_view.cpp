#include "codes/code_table_view.h"

#include "widgets/string_grid.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <iterator>

namespace {

const QColor kSelectedBack(255, 255, 0);
const QColor kSelectedText(255, 0, 0);
const QColor kTitleText(0, 0, 128);
// Text stands this far from the cell's side.
constexpr int kTextInset = 5;

// Status colours of a row, tried in this order: a later match wins, so the status of
// column 3 outweighs "КИТУ" in column 4, "Ожидает приемку" outweighs the statuses before
// it and "ВЫБЫЛ" outweighs all. Texts compare whole and case-sensitive.
struct StatusRule {
    int column;
    const char16_t *texts[5];
    QRgb back;
};
const StatusRule kStatusRules[] = {
    {4, {u"КИТУ"}, qRgb(236, 226, 254)},
    {3, {u"НАНЕСЕН", u"ЛИШНИЙ"}, qRgb(255, 255, 170)},
    {3, {u"СПИСАН", u"РАСФОРМИРОВАН"}, qRgb(255, 170, 170)},
    {3, {u"В ОБОРОТЕ", u"НАЙДЕН"}, qRgb(204, 255, 204)},
    {3, {u"ERROR", u"НЕ НАЙДЕН", u"ОТСУТСТВУЕТ КРИПТОХВОСТ", u"ОШИБКА ДЛИНЫ КОДА", u"ОШИБКА GS"}, qRgb(255, 0, 0)},
    {4, {u"Ожидает приемку"}, qRgb(237, 239, 254)},
    {3, {u"ВЫБЫЛ"}, qRgb(255, 221, 221)},
};

// The background of the last rule the row matches; false when it matches none.
bool StatusBack(const StringGrid &grid, int row, QColor &back)
{
    const QString status = grid.Cells(3, row);
    const QString extended = grid.Cells(4, row);
    bool matched = false;
    for (const StatusRule &rule : kStatusRules) {
        const QString &cell = rule.column == 3 ? status : extended;
        for (const char16_t *text : rule.texts) {
            if (text && cell == QStringView(text)) {
                back = QColor(rule.back);
                matched = true;
                break;
            }
        }
    }
    return matched;
}

// Draws a text with its top-left corner at (x, y), as the old grids did, clipped to the cell.
void DrawText(QPainter *painter, const QRect &cell, const QFont &font, int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    painter->setClipRect(cell);
    painter->setFont(font);
    painter->drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

// sgKodDrawCell: the selected row yellow with red text while the table holds codes; in the
// three code columns every other row white with black text, the number right-aligned; with
// more columns the status colours, every text 5 pixels from the left.
class CodeCellDelegate : public QStyledItemDelegate
{
public:
    explicit CodeCellDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const StringGrid &grid = *m_grid;
        const int row = index.row();
        const bool codeColumns = grid.ColCount() <= 3;
        const bool holdsCodes = !grid.Cells(1, 0).isEmpty();
        QColor back = option.palette.color(QPalette::Base);
        QColor text = option.palette.color(QPalette::Text);
        if (holdsCodes && row == grid.Row()) {
            back = kSelectedBack;
            text = kSelectedText;
        } else if (codeColumns) {
            back = Qt::white;
            text = Qt::black;
        } else if (StatusBack(grid, row, back)) {
            text = Qt::black;
        }

        const QRect &cell = option.rect;
        const QString value = grid.Cells(index.column(), row);
        int x = cell.left() + kTextInset;
        if (codeColumns && index.column() == 0)
            x = cell.left() + cell.width() - kTextInset - QFontMetrics(option.font).horizontalAdvance(value);
        painter->save();
        painter->fillRect(cell, back);
        painter->setPen(text);
        DrawText(painter, cell, option.font, x, cell.top(), value);
        painter->restore();
    }

private:
    StringGrid *m_grid;
};

// sgKodZDrawCell: the title row on the button face, each title centred by the old grid's
// integer arithmetic (the division drops the fraction toward zero, also for a title wider
// than its column).
class CodeTitleDelegate : public QStyledItemDelegate
{
public:
    explicit CodeTitleDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() != 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect &cell = option.rect;
        const QString title = m_grid->Cells(index.column(), 0);
        const int width = m_grid->columnWidth(index.column());
        const int textWidth = QFontMetrics(option.font).horizontalAdvance(title);
        painter->save();
        painter->fillRect(cell, option.palette.color(QPalette::Button));
        painter->setPen(kTitleText);
        DrawText(painter, cell, option.font, cell.left() + 2 + (width - textWidth - 4) / 2, cell.top() + 2, title);
        painter->restore();
    }

private:
    StringGrid *m_grid;
};

QFont GridFont(const QString &family, QFont::StyleHint hint, int pixels)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QString CodeSymbolText(const QString &code, const QString &tail, bool cutTail)
{
    QString text = QChar(kFnc1Marker) + code;
    if (!cutTail && code.size() != 13 && code.size() != 14)
        text += tail;
    return text;
}

void SetUpCodeGrids(StringGrid *sgKod, StringGrid *sgKodZ)
{
    sgKod->setFont(GridFont(QStringLiteral("Courier New"), QFont::TypeWriter, 13));
    sgKod->SetDefaultColWidth(150);
    sgKod->SetDefaultRowHeight(20);
    sgKod->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgKod->setItemDelegate(new CodeCellDelegate(sgKod));
    // A row's colours hang on its status cells, the current row and the first code: a change
    // of any of them repaints what shows (one coalesced update, only visible cells); other
    // cells repaint on their own.
    QObject::connect(sgKod->model(), &QAbstractItemModel::dataChanged, sgKod->viewport(),
                     [sgKod](const QModelIndex &from, const QModelIndex &to) {
                         const bool status = from.column() <= 4 && to.column() >= 3;
                         const bool firstCode = from.row() == 0 && from.column() <= 1 && to.column() >= 1;
                         if (status || firstCode)
                             sgKod->viewport()->update();
                     });
    QObject::connect(sgKod->selectionModel(), &QItemSelectionModel::currentRowChanged, sgKod->viewport(),
                     [sgKod] { sgKod->viewport()->update(); });

    QFont titles = GridFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 11);
    sgKodZ->setFont(titles);
    sgKodZ->SetDefaultRowHeight(20);
    sgKodZ->setFixedHeight(21);
    sgKodZ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgKodZ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgKodZ->setItemDelegate(new CodeTitleDelegate(sgKodZ));
}
