#pragma once
#include "core/string_table.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The rows of the GTIN card window read as they are wanted: the list file is passed over
// once for where its lines lie and the GTIN of each, and a line is read and split only when
// its row is asked for. A list of a hundred thousand GTINs so opens in the time it takes
// to find its line ends, and only the rows on screen are ever made into texts.
namespace nk {

class GtinCardRows
{
public:
    GtinCardRows();
    ~GtinCardRows();
    GtinCardRows(const GtinCardRows &) = delete;
    GtinCardRows &operator=(const GtinCardRows &) = delete;

    // No list: one empty row.
    void Clear();
    // Row 0 the list's header line, a row for every further line (60 columns, as
    // ReadGtinCardGrid gives them). False (and one empty row) when the file can't be read or
    // has no line.
    bool Open(const QString &listFile, bool vetColumns);
    // The cards of the card file over the rows whose column 1 names a section.
    void JoinCards(const QString &cardFile);
    // The card file read apart from the list (beside its scan), then joined.
    struct CardsRead;
    static std::shared_ptr<CardsRead> ReadCards(const QString &cardFile);
    void JoinCards(CardsRead &read);

    int RowCount() const { return int(m_order.size()); }
    int ColCount() const { return kColumns; }
    // Empty outside the rows.
    QString Cell(int col, int row) const;
    const QStringList &Row(int row) const;
    // Column 1 without reading the line.
    QString Gtin(int row) const;
    // Ignored outside the rows.
    void SetCell(int col, int row, const QString &text);
    // An empty row at the end; its index.
    int AppendRow();
    // The rows below move up; the last remaining row is emptied instead.
    void DeleteRow(int row);

    // The first row from `from` down whose column 1 holds `text` (or equals it with
    // `whole`); -1 when none does or the text is empty.
    int FindGtin(const QString &text, bool whole, int from = 1) const;
    // The data rows reordered as SortGtinCardRows orders a table's.
    void Sort(int col, int mode);
    // Every row as a table, in the rows' order.
    void ToTable(StringTable &table) const;

    // True while the row is as its line reads: not changed, not added.
    bool RowFromFile(int row) const;
    // Data rows a column's width is measured on: the first and last `each` rows and about
    // as many spread between, those as their lines read only.
    std::vector<int> SampleRows(int each) const;
    // The rows changed or added since the list was read.
    std::vector<int> ChangedRows() const;
    // Calls `visit` with the column and text of every card value joined from the card file
    // into a row still as its line reads.
    void VisitCardCells(const std::function<void(int col, const QString &text)> &visit) const;

private:
    static constexpr int kColumns = 60;
    bool IsLine(int id) const { return id >= 0 && id < int(m_lineStart.size()); }
    // A row still as its line reads (not changed, not added).
    bool FromFile(int id) const { return IsLine(id) && !m_lineOwned[size_t(id)]; }
    QByteArrayView LineBytes(int id) const;
    QByteArrayView GtinBytes(int id) const;
    void DecodeLine(int id, QStringList &cells) const;
    // The row's cells made its own: a changed row no longer comes from the file.
    QStringList &OwnRow(int id);

    QString m_listFile;
    mutable QFile m_file;
    bool m_quoteCols[31] = {};
    std::vector<qint64> m_lineStart;
    std::vector<qint32> m_lineLength;
    QByteArray m_gtins;            // column 1 of every line, UTF-8, back to back
    std::vector<qint32> m_gtinAt;  // where each line's GTIN starts; one more for the end
    std::vector<int> m_order;      // the rows: a line's number or a changed row's id
    QHash<int, QStringList> m_own; // rows changed or added, by id
    std::vector<char> m_lineOwned; // by line: its row is in m_own
    int m_nextOwnId = 0;
    // The cards joined to lines, by line number, each a run of (column, value) pairs.
    struct Card {
        int line;
        qsizetype first;
        qsizetype count;
    };
    // Its index in m_cards; -1 for a line without a card.
    qsizetype CardOf(int id) const;
    std::vector<Card> m_cards;
    std::vector<QPair<int, QString>> m_cardValues;

    // The last bytes read from the file, and rows lately made into texts.
    mutable QByteArray m_block;
    mutable qint64 m_blockStart = -1;
    struct Cached {
        int id = -1;
        QStringList cells;
    };
    mutable std::vector<Cached> m_cache;
};

} // namespace nk
