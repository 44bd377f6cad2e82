#pragma once
#include <QStringList>

class PackageFilesPanel;
class PageContext;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;
class SsccListPanel;

// What the panels of the packaging page (TabSheet6) use of the page: the package type and
// the action, the SSCC settings and the one-document box, and the page's SSCC steps. The
// page derives from it, so the controls keep their names on the page.
class AggregationFace
{
public:
    virtual PageContext &Context() const = 0;
    // Checks and stores the three SSCC settings; true when they were stored.
    virtual bool btnSaveSSCCClick() = 0;
    // The SSCC labels of `codes` in the label preview (see the page).
    virtual void PreviewSsccLabels(const QStringList &codes, bool single, const QString &loadFailure) = 0;
    virtual void cbTypeUpakChange() = 0;
    virtual void cbActionSSCCSelect() = 0;

    QComboBox *cbActionSSCC = nullptr;
    QComboBox *cbTypeUpak = nullptr;
    QLineEdit *edSSCC = nullptr;
    QWidget *pKillAll = nullptr;
    QCheckBox *cbKillAll = nullptr;
    QGroupBox *pSSccCreate = nullptr;
    QLineEdit *edGCP = nullptr;
    QComboBox *cbRSScc = nullptr;
    QLineEdit *edNmSSCC = nullptr;
    SsccListPanel *pSSCCxxx = nullptr;
    PackageFilesPanel *pMassKitu = nullptr;

protected:
    ~AggregationFace() = default;
};
