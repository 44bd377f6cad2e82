#pragma once

class CodeTable;
class QDateTime;
class QString;
class QWidget;
class TCustomIniFile;
struct GroupProfile;

// The token as the main window's pages show it.
struct TokenView {
    // A national-system token is held.
    bool held = false;
    // The code table holds codes (its first code cell is not empty).
    bool codes = false;
    // The volume-sort grid under the code table holds rows.
    bool volumeSortRows = false;
};

// The code table as the main window's controls follow it (EnableButton).
struct TableState {
    // The table holds codes (its first code cell is not empty).
    bool codes = false;
    // The table holds a marketplace report (Wildberries or Ozon).
    bool marketplace = false;
    // The volume-sort grid under the code table holds rows.
    bool volumeSortRows = false;
};

// A page of the main window: the group selection and the token state reach it
// through these, and it shows and hides its own controls.
class ShellPage
{
public:
    // The page itself, for the main window's page control.
    virtual QWidget *Widget() = 0;
    // The chosen caption's profile; null for a caption without one. The page resets
    // what the last group changed first.
    virtual void ApplyGroup(const GroupProfile *group) { (void)group; }
    virtual void ApplyToken(const TokenView &token) { (void)token; }
    // Each time the main window's controls follow the code table (EnableButton).
    virtual void ApplyControls(const TableState &table) { (void)table; }
    // The code table is made after the pages: the page connects to its signals here,
    // before the main window connects its own.
    virtual void FollowCodes(CodeTable &codes) { (void)codes; }

    // The main window's life, in its order. At start-up (FormCreate) the page takes its
    // first values (dates from `now`, required fields painted), then its saved settings;
    // `innSection` is the participant's INN as its settings section, empty without one.
    virtual void StartUp(const QDateTime &now) { (void)now; }
    virtual void LoadSettings(TCustomIniFile &ini, const QString &innSection)
    {
        (void)ini;
        (void)innSection;
    }
    // The main window's first showing (FormShow).
    virtual void MainShown(TCustomIniFile &ini) { (void)ini; }
    // Each activation (FormActivate): first with the settings file open, then after the
    // controls followed the table, then after the token was looked at.
    virtual void MainActivating(TCustomIniFile &ini) { (void)ini; }
    virtual void MainActivated() { }
    virtual void TokenActivated() { }

protected:
    ~ShellPage() = default;
};
