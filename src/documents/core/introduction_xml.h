#pragma once
#include <QDate>
#include <QString>

#include <vector>

class StringTable;

// The introduction into circulation as an XML file the user uploads by hand: four of the
// seven kinds have a file (introduce_rf, introduce_contract, vvod_individuals,
// introduce_import_fts), the others none.
namespace documents {

// One row of the code table as the file reads it.
struct IntroductionFileRow {
    QString code;         // column 1
    QString tnved;        // column 16: TN VED from the code information
    QString permitKind;   // column 17: permit-document kind from the cards
    QString permitNumber; // column 18
    QString permitDate;   // column 19: "dd.mm.yyyy" from the cards, or "yyyy-mm-dd"
};

// The page's values the file needs, named after their controls.
struct IntroductionFileParams {
    QString cbVvodVid;      // the kind's text
    QString INN_CZ;         // the participant
    QDate DateVvod;         // production or receipt date
    QString edTnVED;        // typed TN VED (trimmed when written)
    bool cbTnvedGS = false; // TN VED per row from column 16
    int cbHu = 0;           // contract: 0 "Производитель", 1 "Собственник"
    QString edHu;           // contract: the other party's INN
    QString edFTS;          // import: declaration number
    QDate dtFTS;            // import: declaration date
    QString cbSertSootv;    // typed permit document: kind text
    QString edSertSootv;    //   number
    QDate DateSertSootv;    //   date
    bool sbSertGS = false;  // permit documents per row from columns 17-19
    std::vector<IntroductionFileRow> rows;
};

// True for the four kinds that have a file.
bool HasIntroductionFile(const QString &kind);

// The rows of the code table, row 0 to the last. With permit documents from the cards, a row
// that has one (kind neither empty nor "Отказное письмо", a number) but an empty date gets
// today's date, as "yyyy-mm-dd", in column 19 of the table, as in the row given back.
std::vector<IntroductionFileRow> IntroductionFileRows(StringTable &table, bool permitFromCards);

// Writes the file of params.cbVvodVid at `path` (the name already final). An empty text when
// it is written, else the message to show; a kind without a file writes nothing and says so.
QString WriteIntroductionFile(const QString &path, const IntroductionFileParams &params);

} // namespace documents
