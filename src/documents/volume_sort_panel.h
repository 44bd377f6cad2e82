#pragma once
#include <QWidget>

class QSplitter;
class StringGrid;

// The volume-sort grid under the main code table (pOSU): one row per GTIN with the
// quantity to ship or withdraw. The shipment, the withdrawal and the outgoing УПД read it
// while volume-sort accounting is on; the main window holds it.
class VolumeSortPanel : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeSortPanel(QWidget *parent = nullptr);

    // Empties the grid to one empty cell without fixed rows, columns or grid lines.
    void Clear();

    QSplitter *Splitter1 = nullptr;
    StringGrid *sgOSU = nullptr;
};
