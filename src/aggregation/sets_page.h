#pragma once
#include <QWidget>

class QAction;
class QMenu;
class QToolButton;
class StringGrid;
class TMarkirovka;
struct GridCellLook;

// The main window's page "Наборы" (tsNabor): set codes with their composition from the
// National Catalogue, the sets built from item codes, and the set documents.
class SetsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SetsPage(QWidget *parent = nullptr);

    // Set codes from files (sets_load.cpp).
    void sbOpenKINClick();
    // The composition of every row from the catalogue; also called after a download of set codes.
    void sbCheckNaborClick();
    GridCellLook sgNaborDrawCell(int col, int row) const;
    void sgNaborClick();
    // "Удалить".
    void N18Click();

    // Building the sets (sets_build.cpp).
    void sbNaborCodeClick();
    void sbCreateNaborClick();
    // The column "[Pr<n>]" of the code table: "Набор k" on set rows, "k/j" on member rows.
    void NumberSets();

    // The set documents (sets_send.cpp).
    void sbSaveNaborXmlClick();
    bool SaveSetsXml();
    void sbSaveNaborXlsxClick();
    void sbSaveGISClick();
    void SendSetsAggregation();
    // "Расформировать".
    void nClearNaborClick();

    QToolButton *sbOpenKIN = nullptr;
    QToolButton *sbCheckNabor = nullptr;
    QToolButton *sbNaborCode = nullptr;
    QToolButton *sbCreateNabor = nullptr;
    QToolButton *sbSaveNaborXml = nullptr;
    QToolButton *sbSaveNaborXlsx = nullptr;
    QToolButton *sbSaveGIS = nullptr;
    StringGrid *sgNabor = nullptr;
    QMenu *ppNabor = nullptr;
    QAction *N18 = nullptr;
    QAction *nClearNabor = nullptr;

private:
    void BuildUi();
    TMarkirovka &Shell() const;
};
