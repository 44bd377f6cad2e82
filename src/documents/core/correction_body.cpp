/*
 * Builds the JSON body of a code-data correction and maintains the permit grid that feeds it. The
 * grid functions and the builder share one layout: titles in row 0, documents from row 1. The
 * builder writes optional keys only when their conditions hold, so a parameter the user did not
 * choose is absent from the request rather than sent empty.
 */
#include "documents/core/correction_body.h"

#include "core/string_table.h"
#include "documents/core/introduction_body.h"
#include "services/document_rules.h"

namespace documents {

namespace {

const QString kCertificate = QStringLiteral("Сертификат соответствия");
const QString kDeclaration = QStringLiteral("Декларация о соответствии");

int PermitDocType(const QString &kind)
{
    if (kind == kCertificate)
        return 1;
    // Any kind text other than the two constants, an empty one included, gives 4.
    return kind == kDeclaration ? 2 : 4;
}

void NumberRows(StringTable &grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(kSertNoColumn, r, QString::number(r));
}

} // namespace

bool PermitGridHas(const StringTable &grid, const QString &number)
{
    const QString wanted = number.trimmed();
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(kSertNumberColumn, r).trimmed() == wanted)
            return true;
    return false;
}

bool PermitGridFilled(const StringTable &grid)
{
    return grid.RowCount() > 1;
}

void AppendPermitRow(StringTable &grid, const QString &kind, const QString &number, const QString &date)
{
    if (grid.ColCount() < kSertColumns)
        grid.SetColCount(kSertColumns);
    // An empty grid first gets its title row, so the first document lands in row 1 and the test
    // below writes the titles.
    if (grid.RowCount() < 1)
        grid.SetRowCount(1);
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    if (row == 1) {
        grid.SetCells(kSertNoColumn, 0, QStringLiteral("№"));
        grid.SetCells(kSertKindColumn, 0, QStringLiteral("Вид документа"));
        grid.SetCells(kSertNumberColumn, 0, QStringLiteral("№ документа"));
        grid.SetCells(kSertDateColumn, 0, QStringLiteral("Дата документа"));
    }
    grid.SetCells(kSertNoColumn, row, QString::number(row));
    grid.SetCells(kSertKindColumn, row, kind);
    grid.SetCells(kSertNumberColumn, row, number);
    grid.SetCells(kSertDateColumn, row, date);
}

void ClearPermitGrid(StringTable &grid)
{
    // The one row left makes the next AppendPermitRow() see row 1 as the first document and write
    // the titles again.
    grid.SetRowCount(1);
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetCells(c, 0, QString());
}

void DeletePermitRow(StringTable &grid, int row)
{
    // With one document or none the grid is emptied whatever `row` says.
    if (grid.RowCount() <= 2) {
        ClearPermitGrid(grid);
        return;
    }
    if (row >= 1 && row < grid.RowCount())
        grid.DeleteRow(row);
    NumberRows(grid);
}

nlohmann::ordered_json CorrectionJson(const CorrectionParams &p)
{
    nlohmann::ordered_json change;
    nlohmann::ordered_json codes = nlohmann::ordered_json::array();
    // Codes start at row 0, since this table has no title row, unlike the permit grid. sgKod is
    // read without a null test, so it must be set.
    for (int r = 0; r < p.sgKod->RowCount(); ++r)
        codes.push_back(p.sgKod->Cells(kCodeColumn, r).toStdString());
    change["code"] = std::move(codes);
    // A code that is not 10 characters after trimming is left out silently; CheckCorrectionPage()
    // is what reports it.
    if (const QString tnved = p.edTnVedKorr.trimmed(); p.cbTnvedKor && tnved.size() == 10)
        change["tnved"] = tnved.toStdString();
    if (p.cbDatePrKor)
        change["productionDate"] = IsoDate(p.dtpDatePrKor).toStdString();
    if (p.expiryChanges && p.cbSrokGodnKor)
        change["expirationDate"] = IsoDate(p.dtpSrokGodnKor).toStdString();
    if (const QString vsd = p.TntEdit1.trimmed(); p.vsdChanges && !vsd.isEmpty())
        change["vsd"] = vsd.toStdString();
    // The list index counts from 0 and the sent value from 1: index 1 is sent as 2.
    if (p.ckbTipEmicKor)
        change["emissionType"] = p.cbTipEmisKor + 1;
    if (p.permitsChange && p.sgSert && PermitGridFilled(*p.sgSert)) {
        const StringTable &grid = *p.sgSert;
        change["permitDocsOperation"] = p.rgSert == 0 ? 0 : 1;
        nlohmann::ordered_json docs = nlohmann::ordered_json::array();
        for (int r = 1; r < grid.RowCount(); ++r) {
            nlohmann::ordered_json doc;
            doc["permitDocNumber"] = grid.Cells(kSertNumberColumn, r).trimmed().toStdString();
            // A document without a date of issue goes without one rather than with a dash line.
            if (const QString date = grid.Cells(kSertDateColumn, r); date != kNoPermitDate)
                doc["permitDocDate"] = date.toStdString();
            doc["permitDocType"] = PermitDocType(grid.Cells(kSertKindColumn, r));
            docs.push_back(std::move(doc));
        }
        change["permitDocs"] = std::move(docs);
    }
    nlohmann::ordered_json body;
    body["participantInn"] = p.INN_CZ.trimmed().toStdString();
    // One change object carries all the codes, so the outer array has a single element.
    body["codes"] = nlohmann::ordered_json::array({std::move(change)});
    return body;
}

QByteArray CorrectionBody(const CorrectionParams &p)
{
    return QByteArray::fromStdString(CorrectionJson(p).dump());
}

} // namespace documents
