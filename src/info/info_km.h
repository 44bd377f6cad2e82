#pragma once
#include "widgets/activated_dialog.h"

#include <QDialog>
#include <QPixmap>

class PageContext;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;
class SimpleBrowser;
struct InfoPage;

// "Информация о коде маркировки": the report of one marking code or GTIN written by
// the national-system window's code-information routines, the code's DataMatrix and
// EAN-13, and the product's catalogue page and photo. Its callers fill it and show it
// modally; only its two browser pages fetch what they are sent to, and hide when they
// can't. It prints and saves the report and resets itself when it closes. One
// instance, created at start.
class TInfoKM : public ActivatedDialog
{
    Q_OBJECT
public:
    TInfoKM(PageContext &context, QWidget *parent = nullptr);

    // The catalogue's public start page the catalogue page returns to on closing:
    // [Application] CatalogueStartPage, else the catalogue's public site.
    static QString CatalogueStartPage();

    void FormActivate() override;
    void FormClose();
    void edEanTChange();
    void Barcode1Change();
    // "Распечатать": the page prepared afresh in a print preview.
    void SpeedButton1Click();
    // "Закрыть".
    void SpeedButton2Click();
    // "Сохранить": the report as a cp1251 text file.
    void SpeedButton3Click();
    // Shows the window modally; returns once it is closed.
    void ShowModal();

    // What "Распечатать" puts on the page.
    InfoPage PrintedPage() const;

    QTabWidget *pcInfo = nullptr;
    QWidget *tsInfo = nullptr;
    QWidget *tsKatalog = nullptr;
    QWidget *tsFoto = nullptr;
    SimpleBrowser *wbKatalog = nullptr;
    SimpleBrowser *wbFoto = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *imgBarcode = nullptr;
    QLabel *imgEan13 = nullptr;
    QLineEdit *edEanT = nullptr;
    QTextEdit *reKod = nullptr;
    QMenu *pmReKod = nullptr;
    QAction *nSelectAll = nullptr;
    QAction *nCopy = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton2 = nullptr;

public slots:
    void done(int result) override;

private:
    PageContext &m_ctx;
    void BuildUi();
    // The DataMatrix picture as the main window had it, unscaled (imgBarcode shows it fitted).
    QPixmap m_dataMatrix;
};

// The single instance, made with the other windows at start.
extern TInfoKM *InfoKM;
