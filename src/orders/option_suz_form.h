#pragma once
#include <QDialog>
#include <QPointer>

class OrderStationPage;
class QCheckBox;
class QGroupBox;
class QToolButton;
class TrueApiPage;

// Where the code files of a download go ([Application] keys, spelled only in
// option_suz_form.cpp). The options window shows them and the download reads them with
// the same defaults; where the download's description gives other defaults, the options
// window's win: a first run puts the files into a folder named by the date.
struct CodeFolderOptions {
    bool dialog = false;   // Suz_myDir: the folder is chosen in a save dialog
    bool subFolder = true; // Suz_myFolder: a folder of its own for each download
    bool name = false;     // Suz_fileName: its name holds the organisation's name,
    bool inn = false;      // Suz_fileInn: the INN
    bool date = true;      // Suz_fileDate: and the date
};
CodeFolderOptions ReadCodeFolderOptions();

// "Расширенные настройки работы с заказами": the options of the order-station work
// ([Application] Suz_* and [SUZ] keys). Created at start and kept for the whole run;
// its check boxes are the live options that order creation, the order list and the
// code-file naming read. The national-system window shows it modally from its
// settings button and runs its FormShow every time it is shown itself.
class TOptionSUZform : public QDialog
{
    Q_OBJECT
public:
    // Saving the options sets the True API page's "published only" box and shows the
    // order page's "close all" button; either page may be missing.
    TOptionSUZform(TrueApiPage *trueApi, OrderStationPage *orders, QWidget *parent = nullptr);

    void FormShow();
    void SpeedButton1Click(); // "Сохранить"
    void SpeedButton2Click(); // "Закрыть окно"
    void cbMyFolderClick();
    // A folder-name part clicked.
    void cbNameClick();
    void cbNewNameTovarClick();
    void cbNameLpClick();
    void cbNameToysClick();
    void cbNameChemistryClick();
    void cbNameRadioClick();

    // "Общие настройки".
    QCheckBox *cbDialog = nullptr;    // Suz_dialog
    QCheckBox *cbNotPablic = nullptr; // Suz_notPablic
    QCheckBox *cbKillZakaz = nullptr; // not stored
    // "Настройки сохранения заказов".
    QCheckBox *cbMyDir = nullptr;        // Suz_myDir
    QCheckBox *cbMyFolder = nullptr;     // Suz_myFolder
    QGroupBox *gbFolderName = nullptr;   // "Указывать в названии папки"
    QCheckBox *cbName = nullptr;         // Suz_fileName: the organisation name
    QCheckBox *cbInn = nullptr;          // Suz_fileInn
    QCheckBox *cbDate = nullptr;         // Suz_fileDate
    QCheckBox *cbFileDateTime = nullptr; // File_DateTime, never shown
    // "Названия файлов заказов".
    QGroupBox *gbFileNames = nullptr;
    QCheckBox *cbNewNameTovar = nullptr; // [SUZ] NewNameFile
    QGroupBox *gbLp = nullptr;           // lp, furslp, shoes
    QCheckBox *cbNameLp = nullptr;
    QCheckBox *cbColorLp = nullptr;
    QCheckBox *cbSizeLp = nullptr;
    QGroupBox *gbToys = nullptr;
    QCheckBox *cbNameToys = nullptr;
    QCheckBox *cbArtikulToys = nullptr;
    QCheckBox *cbMaterialToys = nullptr;
    QGroupBox *gbChemistry = nullptr; // chemistry, perfumery
    QCheckBox *cbNameChemistry = nullptr;
    QCheckBox *cbBrandChemistry = nullptr;
    QCheckBox *cbVolumeChemistry = nullptr;
    QGroupBox *gbRadio = nullptr; // radio, gadgets
    QCheckBox *cbNameRadio = nullptr;
    QCheckBox *cbBrandRadio = nullptr;
    QCheckBox *cbArtikulRadio = nullptr;
    QGroupBox *gbMilk = nullptr;
    QCheckBox *cbNameMilk = nullptr;   // Name_File
    QCheckBox *cbPackMilk = nullptr;   // P_one
    QCheckBox *cbWeightMilk = nullptr; // P_two
    QCheckBox *cbFatMilk = nullptr;    // P_tree
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;

private:
    QPointer<TrueApiPage> m_trueApi;
    QPointer<OrderStationPage> m_orders;
};

// The order options window; made with the main window.
extern TOptionSUZform *OptionSUZform;
