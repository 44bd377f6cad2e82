#pragma once
#include <functional>

class PageContext;
class QComboBox;
class QObject;
class QPushButton;
class QWidget;
class ShellPage;
class SuzContext;
class UtilisationPage;

// What the places of activity and the main window use of the utilisation report's page
// (tsUtilisation): its place fields and buttons, which the places fill and answer, and its
// wiring once the main window is built. The page derives from it, so the controls keep
// their names on the page.
class UtilisationFace
{
public:
    virtual QWidget *Widget() = 0;
    // Handlers of the page's controls, connected once the main window is built.
    virtual void ConnectHandlers() = 0;
    // Key filters of the page's fields and the close-up of its production date.
    virtual void ConnectReportPage() = 0;
    // The order station the reports go to; set once the national-system window exists.
    virtual void SetStation(SuzContext *station) = 0;
    // The page's requests: the FIAS id of the place, the participant's places.
    virtual void OnFiasWanted(QObject *receiver, const std::function<void()> &handler) = 0;
    virtual void OnPlacesWanted(QObject *receiver, const std::function<void()> &handler) = 0;

    QComboBox *acbFias = nullptr;
    QComboBox *acbAdresUtil = nullptr;
    QComboBox *acbFiasUtil = nullptr;
    QComboBox *acbKppUtil = nullptr;
    QWidget *pKppUtil = nullptr;
    QPushButton *bbMyModUtil = nullptr;
    QPushButton *bbAddModUtil = nullptr;
    QComboBox *edAdresVib = nullptr;
    QComboBox *edKPP = nullptr;
    QPushButton *bbGetFias = nullptr;
    QPushButton *bbMyFias = nullptr;

protected:
    ~UtilisationFace() = default;
};

// The page made under `parent`; `named` is the main window's pointer under its name.
ShellPage *MakeUtilisationPage(PageContext &context, QWidget *parent, UtilisationPage *&named);
// The page under the main window `window`, found by its name; null without one.
UtilisationFace *UtilisationPageOf(QWidget *window);
