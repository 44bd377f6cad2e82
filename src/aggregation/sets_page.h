#pragma once
#include "aggregation/sets_face.h"
#include "pages/shell_page.h"

#include <QWidget>

class PageContext;
class QAction;
class QMenu;
class QToolButton;
class StringGrid;
struct GridCellLook;

// The main window's page "Наборы" (tsNabor): set codes with their composition from the
// National Catalogue, the sets built from item codes, and the set documents.
class SetsPage : public QWidget, public ShellPage, public SetsFace
{
    Q_OBJECT
public:
    SetsPage(PageContext &context, QWidget *parent = nullptr);

    // The page's tab is hidden for the groups without sets.
    void ApplyGroup(const GroupProfile *group) override;

    QWidget *Widget() override { return this; }
    StringGrid *SetsGrid() override { return sgNabor; }
    void OfferSetCodes() override;
    void CheckSets() override;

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
    PageContext &m_ctx;
    // The group chosen last.
    const GroupProfile *m_group = nullptr;
};
