#pragma once
#include "core/form_check.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The main window's page "Формирование упаковки" (TabSheet6): the package type and action, the package and SSCC codes and the aggregation buttons.
class AggregationPage : public QWidget
{
    Q_OBJECT
public:
    explicit AggregationPage(QWidget *parent = nullptr);

    // The SSCC settings panel opened with the participant's stored values.
    void cbClearSSCCClick();
    // Checks and stores the three SSCC settings; true when they were stored.
    bool btnSaveSSCCClick();
    // One SSCC into edSSCC; the stored serial moves on.
    void btnSSCCRndClick();
    // The SSCC label of edSSCC in the label preview.
    void sbPrintSSCCClick();

    QComboBox *cbATK = nullptr;
    QLineEdit *edSSCC = nullptr;
    QComboBox *cbActionSSCC = nullptr;
    QComboBox *cbTypeUpak = nullptr;
    QPushButton *cbtnAgregatXML = nullptr;
    QPushButton *sbATK_XML = nullptr;
    QPushButton *sbPrintAllSSCC = nullptr;
    QPushButton *bDivKitu = nullptr;
    QPushButton *bDivSScc = nullptr;
    QPushButton *sbSaveSsccExcel = nullptr;
    QPushButton *btnAgregat = nullptr;
    QPushButton *btnATK = nullptr;
    QPushButton *btnSSCCGet = nullptr;
    QPushButton *sbAtkGet = nullptr;
    QPushButton *sbCheckSSCC = nullptr;

    // The package row of SSCC codes.
    QWidget *pSSCC = nullptr;
    QPushButton *btnSSCCRnd = nullptr;
    QToolButton *sbPrintSSCC = nullptr;
    QToolButton *cbClearSSCC = nullptr;

    // The SSCC settings panel.
    QGroupBox *pSSccCreate = nullptr;
    QLineEdit *edGCP = nullptr;
    QComboBox *cbRSScc = nullptr;
    QLineEdit *edNmSSCC = nullptr;
    QPushButton *btnSaveSSCC = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildSscc();
    // The participant's stored SSCC settings into the panel (nothing without an INN).
    void LoadSsccSettings();
    // The panel holds the values of the participant now entered: a generation never
    // saves another participant's serial, nor the "1" the panel starts with.
    void SyncSsccSettings();
    // Shows a problem of a check with its field painted; true when there was one.
    bool Refuse(const FormCheck &check);

    // The INN whose settings the panel holds.
    QString m_ssccInn;
    bool m_ssccLoaded = false;
};
