#pragma once
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The main window's page "Ввод в оборот" (tsIntroduse): the kind of introduction, its dates and permit document, and the buttons that make and send the file.
class IntroductionPage : public QWidget
{
    Q_OBJECT
public:
    explicit IntroductionPage(QWidget *parent = nullptr);

    // The kind of introduction chosen: the page lays itself out by kind.
    void cbVvodVidChange();
    // The kind of introduction last used ([Entering]).
    void LoadIntroductionSettings();

    QComboBox *cbVvodVid = nullptr;
    QDateTimeEdit *DateVvod = nullptr;
    QDateTimeEdit *dtFTS = nullptr;
    QDateTimeEdit *DateSertSootv = nullptr;
    QWidget *pSertVvod = nullptr;
    QComboBox *cbSertSootv = nullptr;
    QComboBox *cbVidSert = nullptr;
    QPushButton *btnVvodOborotXML = nullptr;
    QPushButton *btnGisSendVvod = nullptr;
    QPushButton *sbOpisOstGIS = nullptr; // description of leftovers
    QLineEdit *edNameDoc = nullptr;
};
