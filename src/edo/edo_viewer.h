#pragma once
#include "widgets/activated_dialog.h"
#include "widgets/cell_look.h"

#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class PageContext;
class QLineEdit;
class QPushButton;
class StringGrid;
class QWidget;

namespace edo {
struct EdoViewDocument;
struct EdoViewFault;
enum class EdoDownload;
} // namespace edo

// The EDO document viewer "Просмотр документа": one УПД shown read-only - its kind, number and
// date, the currency, the seller and the buyer, the goods lines with the number of marking
// codes of each and the totals - with the acceptance, the code check, the printed form and
// the downloads of a document of EDO lite.
class Tfrm_EDO : public ActivatedDialog
{
    Q_OBJECT
public:
    Tfrm_EDO(PageContext &context, QWidget *parent = nullptr);

    // Keeps the УПД's text as the viewer's document and, when it isn't empty, reads it into
    // the viewer; the document's codes are added to EdoDocCodes. Shows nothing by itself: a
    // text that is not one whole XML document is not shown, and the viewer, once shown, says
    // why in lbFailEDO.
    void ReadEDOString(const QString &text);
    // The document read last, as text.
    const QString &EdoDocText() const { return m_text; }
    // Reads a УПД file (windows-1251 or UTF-8); false with "Не удалось открыть файл " + name
    // shown when it can't be opened, and with "Не удалось прочитать файл " + name + why and
    // where when it is not one whole XML document.
    bool ReadEDOFile(const QString &fileName);
    // The title kind ("  Счет-фактура № " / "  Товарная накладная № ") and whether the sign group
    // shows, as the opener sets them before showing.
    void SetTitleKind(const QString &kind);
    void SetSignGroupVisible(bool visible);

    // The document's printed form beside the program, opened; and the three downloads through
    // the save dialog (the incoming flag picks the direction).
    void ViewPDF_EDO(const QString &id, bool incoming);
    void SavePDF_EDO(const QString &id, bool incoming);
    void SaveXML_EDO(const QString &id, bool incoming);
    void SaveZIP_EDO(const QString &id, bool incoming);

    void FormShow() override;
    void FormActivate() override;

    // The buttons.
    void SpeedButton3Click(); // "Подписать"
    void sbSkanEDOClick();    // "Сверка кодов"
    void sbViewPDFClick();    // "Просмотреть"
    void sbSaveDocClick();    // "Сохранить"
    void SpeedButton1Click(); // "Закрыть"

    // The EDO lite id of the document shown; empty for one read from elsewhere.
    QLineEdit *edEDO_id = nullptr;
    // The file id (ИдФайл) of the document read last, and the EDO type code set by the opener.
    QLineEdit *edFileEDO = nullptr;
    QLineEdit *edTipEdo = nullptr;
    // Title: kind, number and date; the currency.
    QLabel *pNameSF = nullptr;
    QLabel *pOKV = nullptr;
    QLineEdit *edSeller = nullptr;
    QLineEdit *edSellerINN = nullptr;
    QLineEdit *edSellerAdres = nullptr;
    QLineEdit *edClient = nullptr;
    QLineEdit *edClientINN = nullptr;
    QLineEdit *edClientAdres = nullptr;
    // Goods lines from row 1, titles in row 0.
    StringGrid *sgEDO = nullptr;
    QLabel *lbItogEDO = nullptr;
    // Why the document isn't shown (not fetched, not read whole, an id not of the service's
    // form); hidden otherwise.
    QLabel *lbFailEDO = nullptr;

    // The bottom bar's groups, left to right.
    QWidget *pnSignEDO = nullptr;
    QPushButton *SpeedButton3 = nullptr; // "Подписать"
    QPushButton *sbRejectEDO = nullptr;  // "Отклонить", not offered
    QWidget *pnSkanEDO = nullptr;
    QPushButton *sbSkanEDO = nullptr;
    QComboBox *cbVidEDO = nullptr; // "Документ" / "Позиция"
    QWidget *pnViewEDO = nullptr;
    QPushButton *sbViewPDF = nullptr;
    QPushButton *sbSaveDoc = nullptr;
    QComboBox *cbType = nullptr; // "xml" / "pdf" / "zip"
    QWidget *pnCloseEDO = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "Закрыть"

private:
    // Reads m_text into the window (ParseXML); a text that doesn't read whole leaves the
    // window empty and gives the fault.
    std::optional<edo::EdoViewFault> ParseXML();
    // The window without a document: no parties, header or goods.
    void ShowNoDocument();
    void ShowDocument(edo::EdoViewDocument &doc);
    void ClearGoods();
    void FitGoodsColumns();
    void ShowTotals();
    GridCellLook sgEDODrawCell(int col, int row) const;
    void SaveDownload(edo::EdoDownload kind, const QString &id, bool incoming);

    PageContext &m_ctx;
    QString m_text;
    // Why the document isn't shown whole (empty when it is); only such a document is signed.
    QString m_failure;
    // The title's kind, to which the number and date are added.
    QString m_titleKind;
};

// The single instance, made with the other windows at start.
extern Tfrm_EDO *frm_EDO;
