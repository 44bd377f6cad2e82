#pragma once
#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

// How one cell of a grid is painted: the old grids drew their cells by hand (background,
// text colour, alignment with a few pixels of inset, bold titles).
struct GridCellLook {
    QColor background;
    QColor text;
    Qt::Alignment alignment; // AlignLeft, AlignRight, or AlignHCenter for a title row
    int inset = 2;           // pixels from the left or right edge
    bool bold = false;
};

// Paints every cell of a view by the look its owner gives for (column, row): the
// background filled, the text at 2 pixels from the top; a centred text at
// left + 2 + (width - text width - 4) / 2, as the old grids placed titles.
class CellLookDelegate : public QStyledItemDelegate
{
public:
    using LookOf = std::function<GridCellLook(int col, int row)>;
    CellLookDelegate(QObject *parent, LookOf look);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    LookOf m_look;
};
