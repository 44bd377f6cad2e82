/*
 * Paints the icon on the first call and keeps it in a static. QPixmap needs the QGuiApplication
 * object, so the first call must come after that is made.
 */
#include "app/app_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon AppIcon()
{
    static const QIcon icon = [] {
        QPixmap pm(64, 64);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 102, 153));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        p.setPen(Qt::white);
        QFont f;
        f.setBold(true);
        f.setPixelSize(44);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("K"));
        p.end();
        return QIcon(pm);
    }();
    return icon;
}
