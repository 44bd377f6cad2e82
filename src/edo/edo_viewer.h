#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class StringGrid;

// The EDO document viewer "Просмотр документа": one УПД read from its XML, shown read-only - its title, the
// seller and the buyer, the goods lines and the marking codes of each line.
class Tfrm_EDO : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_EDO(QWidget *parent = nullptr);

    // Keeps the УПД's XML text (cp1251 already decoded) as the viewer's document and, when it isn't empty,
    // reads it into the viewer; the document's codes are added to EdoDocCodes. Shows nothing by itself.
    void ReadEDOString(const QString &text);
    // The document read last, as it came.
    const QString &EdoDocText() const { return m_text; }

    // The EDO lite id of the document shown; empty for one read from elsewhere.
    QLineEdit *edEDO_id = nullptr;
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
    QString m_text;
};

// The single instance, made with the other windows at start.
extern Tfrm_EDO *frm_EDO;
