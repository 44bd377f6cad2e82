#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class PageContext;
class QLineEdit;
class StringGrid;

// The EDO document viewer "Просмотр документа": one УПД read from its XML, shown read-only - its title, the
// seller and the buyer, the goods lines and the marking codes of each line.
class Tfrm_EDO : public QDialog
{
    Q_OBJECT
public:
    Tfrm_EDO(PageContext &context, QWidget *parent = nullptr);

    // Keeps the УПД's XML text (cp1251 already decoded) as the viewer's document and, when it isn't empty,
    // reads it into the viewer; the document's codes are added to EdoDocCodes. Shows nothing by itself.
    void ReadEDOString(const QString &text);
    // The document read last, as it came.
    const QString &EdoDocText() const { return m_text; }
    // Reads a УПД file (windows-1251 or UTF-8); false with "Не удалось открыть файл " + name
    // shown when it can't be opened.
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

    // The EDO lite id of the document shown; empty for one read from elsewhere.
    QLineEdit *edEDO_id = nullptr;
    // The file id (ИдФайл) of the document read last, and the EDO type code set by the opener.
    QLineEdit *edFileEDO = nullptr;
    QLineEdit *edTipEdo = nullptr;
    // Title: kind, number and date.
    QLabel *pNameSF = nullptr;
    QLineEdit *edSeller = nullptr;
    QLineEdit *edSellerINN = nullptr;
    QLineEdit *edSellerAdres = nullptr;
    QLineEdit *edClient = nullptr;
    QLineEdit *edClientINN = nullptr;
    QLineEdit *edClientAdres = nullptr;
    // Goods lines from row 1, titles in row 0.
    StringGrid *sgEDO = nullptr;
    // One row per marking code: its goods line and the code.
    StringGrid *sgCodes = nullptr;

private:
    PageContext &m_ctx;
    QString m_text;
};

// The single instance, made with the other windows at start.
extern Tfrm_EDO *frm_EDO;
