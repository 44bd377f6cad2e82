#pragma once

class QWidget;
class StringGrid;

// What the order station's code download does on the sets page: the downloaded set
// codes go into its table, and their composition is asked for.
class SetsFace
{
public:
    virtual QWidget *Widget() = 0;
    // The set codes' table (sgNabor).
    virtual StringGrid *SetsGrid() = 0;
    // The button that builds the sets from the table's codes (sbNaborCode) is offered.
    virtual void OfferSetCodes() = 0;
    // The composition of every row from the catalogue, then the sets can be made (sbCreateNabor).
    virtual void CheckSets() = 0;

protected:
    ~SetsFace() = default;
};

// The sets page of the main window `window`, found by its name; null without one.
SetsFace *FindSetsPage(QWidget *window);
