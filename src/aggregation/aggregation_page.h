#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// The main window's page "Формирование упаковки" (TabSheet6): the package type and action, the package and SSCC codes and the aggregation buttons.
class AggregationPage : public QWidget
{
    Q_OBJECT
public:
    explicit AggregationPage(QWidget *parent = nullptr);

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
};
