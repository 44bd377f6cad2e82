#pragma once
#include <QString>

class CodeTable;
class DocumentSender;
class QWidget;
namespace labels {
class LabelPrinting;
} // namespace labels

// What the main window gives its pages and the windows that work on its code
// table: the code table, the document sender and the participant panel. The main
// window outlives every page, so a page keeps the reference for its whole life.
class PageContext
{
public:
    virtual CodeTable &Codes() = 0;
    virtual DocumentSender &Sender() = 0;
    // The certificate the user chose for signing (the national-system window's
    // choice, else the saved one).
    virtual QString Thumbprint() const = 0;
    // The participant panel: the INN as typed in INN_CZ (not trimmed) and the name.
    virtual QString Inn() const = 0;
    virtual QString ParticipantName() const = 0;
    // The main window's controls follow the table and the pages again.
    virtual void ControlsChanged() = 0;
    // Shows or hides a page's tab (the pages are hidden, never removed).
    virtual void ShowPage(QWidget *page, bool shown) = 0;
    // The main window, parent of what a page opens.
    virtual QWidget *Window() = 0;
    // The print page's label printing: its layouts, the DataMatrix preview and the checks
    // and steps every label run shares.
    virtual labels::LabelPrinting &Labels() = 0;
    // ControlsChanged, then the controls of the token again while one is held (GoodToken).
    virtual void ControlsAndTokenChanged() = 0;

    // ---- Sets, packaging and ATK pages ----
    // The controls follow the token again after the table changed: GoodToken for a held
    // token, else ResetToken (which forgets the token).
    virtual void ShowTokenState(bool held) = 0;
    // Brings a page of the main window to the front.
    virtual void OpenPage(QWidget *page) = 0;
    // ---- Document pages ----
    // The participant INN checked before a document; false after the message, with
    // INN_CZ painted and focused.
    virtual bool CheckInn() = 0;
    // A company's name by its INN, looked up once and kept.
    virtual QString CompanyName(const QString &inn) = 0;
    // The chosen product group's caption.
    virtual QString GroupCaption() const = 0;
    // The group laid out again, as when the user chose it.
    virtual void ReapplyGroup() = 0;
    // The controls follow a page's new layout: ControlsChanged, then the token's controls
    // while a token is held; nothing while the main window is being made.
    virtual void RefreshControls() = 0;

protected:
    ~PageContext() = default;
};
