#pragma once
#include <QWidget>

class QToolButton;
class StringGrid;

// The permit-document grid of the introduction page (pTabGtin): one row per GTIN being
// introduced with its permit document, TN VED, ready mark and name. Hidden until the
// fill from the cards finds a GTIN without a document; its close button hides it again.
// The template buttons (save, open) come with the catalogue services.
class PermitGridPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PermitGridPanel(QWidget *parent = nullptr);

    // Every cell emptied, two rows left.
    void ClearSgRd();

    StringGrid *sgRd = nullptr;
    QToolButton *sbCloseTabGtin = nullptr;

signals:
    // The user closed the panel: the page shows pDopVvod again and unticks the fill from
    // the cards.
    void closed();
};
