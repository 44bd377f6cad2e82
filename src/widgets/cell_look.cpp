/*
 * Paints each cell entirely from the look its owner returns, taking only the text from the model
 * and the base font from the view.
 */
#include "widgets/cell_look.h"

#include <QPainter>

CellLookDelegate::CellLookDelegate(QObject *parent, LookOf look) : QStyledItemDelegate(parent), m_look(std::move(look))
{
}

void CellLookDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const GridCellLook look = m_look(index.column(), index.row());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = option.rect;
    QFont font = option.font;
    font.setBold(look.bold || font.bold());
    painter->save();
    painter->setClipRect(cell);
    painter->fillRect(cell, look.background);
    painter->setPen(look.text);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    int left;
    // In a 100-pixel cell, 40-pixel text starts at left + 2 + 28, which leaves 30 pixels on either
    // side.
    if (look.alignment & Qt::AlignHCenter)
        left = cell.left() + 2 + (cell.width() - metrics.horizontalAdvance(text) - 4) / 2;
    else if (look.alignment & Qt::AlignRight)
        left = cell.right() + 1 - look.inset - metrics.horizontalAdvance(text);
    else
        left = cell.left() + look.inset;
    painter->drawText(QPoint(left, cell.top() + 2 + metrics.ascent()), text);
    painter->restore();
}
