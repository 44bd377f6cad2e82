#pragma once

class LabelPrintPage;
class PageContext;
class QWidget;
class ShellPage;
namespace labels {
class LabelPrinting;
} // namespace labels

// What the main window uses of the print page (tsPrint) beyond its ShellPage: the label
// printing it shares, the handlers its menus and tool bar run, and whether the codes are
// saved without their tails.
class LabelPrintFace
{
public:
    virtual QWidget *Widget() = 0;
    virtual labels::LabelPrinting &Printing() = 0;
    // The page follows the code table from now on (the main window makes it after its pages).
    virtual void ConnectHandlers() = 0;
    virtual void N2Click() = 0;
    virtual void nDopRekClick() = 0;
    virtual void btnFillGTINClick() = 0;
    virtual void pdf2Click() = 0;
    // "Обрезать криптохвост" is ticked.
    virtual bool CutsTails() const = 0;

protected:
    ~LabelPrintFace() = default;
};

// The print page made under `parent`; `named` is the main window's pointer under its name.
ShellPage *MakeLabelPrintPage(PageContext &context, QWidget *parent, LabelPrintPage *&named);
// The print page under the main window `window`, found by its name; null without one.
LabelPrintFace *LabelPrintPageOf(QWidget *window);
