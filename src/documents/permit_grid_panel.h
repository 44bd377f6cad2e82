#pragma once
#include <QWidget>

class PageContext;
class QToolButton;
class StringGrid;

// The permit-document grid of the introduction page (pTabGtin): one row per GTIN being
// introduced with its permit document, TN VED, ready mark and name. Hidden until the
// fill from the cards finds a GTIN without a document; its close button hides it again.
// Its templates are workbooks: the grid saved for filling in, a filled one read back.
class PermitGridPanel : public QWidget
{
    Q_OBJECT
public:
    // `context` gives the participant the template is named after; none: no INN.
    explicit PermitGridPanel(QWidget *parent = nullptr, PageContext *context = nullptr);

    // Every cell emptied, two rows left.
    void ClearSgRd();

    // The grid as a workbook for filling in; the workbook's first sheet back into the grid.
    void sbSaveShablonRDClick();
    void sbOpenShablonRDClick();

    StringGrid *sgRd = nullptr;
    QToolButton *sbSaveShablonRD = nullptr;
    QToolButton *sbOpenShablonRD = nullptr;
    QToolButton *sbCloseTabGtin = nullptr;

signals:
    // The user closed the panel: the page shows pDopVvod again and unticks the fill from
    // the cards.
    void closed();

private:
    PageContext *m_context;
};
