#pragma once
#include "codes/core/code_splitter.h"
#include "core/string_table.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Reading code files into the rows of the code table, without the window: the files'
// bytes in, the finished table and what the window is to do with it out.

// The filters of the open dialog, numbered as its list (1-based).
enum class CodeFileFilter { Suz = 1, Kontur = 2, Ofd = 3, Xml = 4, Excel = 5, Brackets = 6, Json = 7 };
// "Caption|patterns|Caption|patterns..." in that order.
QString CodeFileFilterList();

// What an order-station file holds, told by its longest line.
enum class ContentKind { Cz, OneC, Kontur, Atol };
ContentKind DetectContentKind(std::string_view longestLine);

// What the user is told when a code file cannot be opened or read.
inline const QString kCodeFileUnreadable = QStringLiteral("Не удалось открыть файл с кодами маркировки");

// The rules that cut the order station's own lines.
const splitter::RuleTable &OrderStationRules();

enum class CodeReading {
    Json,
    Acceptance,
    UpdXml,      // УПД or act: package codes and КИЗ
    NationalXml, // a document of the national system
    Cz,
    Atol,
    Kontur,
    OneC,
    KonturService, // filter 2
    Ofd,           // filter 3
    Excel,         // filter 5
    Brackets,      // filter 6
};

// How the columns are fitted once the rows are shown.
enum class GridFit {
    None,                // the widths the clearing left
    CorrektColumn,       // both grids fitted and aligned
    All,                 // every column of the table fitted, the widths copied to the titles
    AllHideTail,         // as All; column 2 hidden when narrower than 50 pixels
    AllHideTailUntitled, // as AllHideTail; a hidden column 2 loses its title
    Acceptance,          // as All; columns 2 and 3 hidden
};

// What the status bar says afterwards.
enum class StatusLine {
    None,
    File,           // "Загружен файл: " and the file's name
    FileAndPdfName, // as File; the label PDF takes the file's base name
    FileCount,      // "Загружено файлов: " and their number
};

// A chosen file: its name as the dialog gave it; its bytes when they are at hand, else the
// readers read the file itself (in blocks: a file of a million codes is not held whole).
struct CodeFile {
    QString name;
    std::optional<QByteArray> bytes;
};
// A small file's bytes; nullopt when it cannot be read.
std::optional<QByteArray> ReadFileBytes(const QString &path);

struct CodeImport {
    enum class Outcome {
        Filled,  // show `table`
        Refused, // show `message`; the table stays as it was
        Emptied, // the table is cleared, then `message` shows
    };
    Outcome outcome = Outcome::Refused;
    QString message;
    CodeReading reading = CodeReading::Cz;
    StringTable table{3, 1};
    // Titles of the header grid written after the fit (column, text).
    std::vector<std::pair<int, QString>> titles;
    GridFit fit = GridFit::None;
    StatusLine status = StatusLine::None;
    QString fileName; // the (first) chosen file
    int fileCount = 0;
    bool firstLabelReset = false; // the first label number becomes "1"
    bool lastLabelSet = false;    // the last label number gets the row count
    bool selectFirstRow = false;
};

// Reads the chosen files as the filter chosen in the dialog says. `productGroup` is the
// group code the order-station rules depend on.
CodeImport ImportCodeFiles(const std::vector<CodeFile> &files, int filterIndex, std::string_view productGroup);

namespace codeimport_detail {
// cp1251 bytes of a UTF-8 line; nullopt when it is not valid UTF-8.
std::optional<std::string> Utf8LineToCp1251(std::string_view line);
// Reads the lines of XML files (filter 4) as an УПД, act or national-system document.
void ReadXml(const std::vector<std::string> &lines, CodeImport &result);
} // namespace codeimport_detail
