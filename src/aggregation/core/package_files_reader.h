#pragma once
#include "codes/core/code_import.h"
#include "codes/core/code_splitter.h"
#include "core/string_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The packaging table built without the window: package codes read from the national
// system's files and divided among the code table's items, or the packages of a data
// terminal's export file.

// A package code and its crypto tail (from the GS on; empty when none).
struct PackageCodeParts {
    QString code;
    QString tail;
};

// The cut of package codes: at the first GS, else by the length and the identifiers of the
// tail ("93"; "91" with "92", a GS put before each). `code25`: the 31-character codes of the
// groups whose codes have 25 characters before "93".
const splitter::RuleTable &PackageCodeRules(bool code25);
PackageCodeParts SplitPackageCode(const QString &line, const QString &productGroup);

inline const QString kPackageFileUnreadable = QStringLiteral("Не удалось открыть файл с кодами упаковок");
inline const QString kNoPackageCodes = QStringLiteral("В выбранном Вами файле отсутствуют коды упаковок");
// A line (from 1) of a file of SSCC codes that is no SSCC, named with its text.
QString BadSsccLineMessage(const QString &file, int line, const QString &text);
// A line (from 1) too short for any package code, in a file without a code.
QString NotPackageLineMessage(const QString &file, int line, const QString &text);

// The package codes of the chosen files in file order: the lines longer than 17 characters,
// trimmed, the byte-order mark dropped. A file with a NUL byte or a line longer than any
// code file has, or one marked as UTF-8 that is not, is no text: nothing is loaded. When
// `message` is set nothing was read and the package table stays as it was.
struct PackageCodeLoad {
    QString message;
    StringTable table{3, 1}; // number, code, tail
    // A code of an SSCC's length (18 or 20 characters) is among them.
    bool ssccLength = false;
};
// A file without its bytes is read here. In a file of SSCC codes (a line of an SSCC's
// length among them) every line of an SSCC's length or of 17 to 20 digits (alone or with a
// blank, TAB or ";" and more after them) must be an SSCC, else the first that is none is
// named and nothing is loaded. A file without a code names its first line that is not
// blank; only a file of blank lines holds "no package codes".
PackageCodeLoad ReadPackageCodeFiles(const std::vector<CodeFile> &files, const QString &productGroup);

// ---- Dividing the code table's items among the package codes ----

inline const QString kPerPackageTooLarge =
    QStringLiteral("Количество в одной упаковке не может быть больше количества кодов вложений");

// What dividing `items` items `perPackage` at a time among `packages` packages keeps.
// perPackage is at least 1 and at most items (the checks come first).
struct DivisionPlan {
    // Empty when the items fill the packages exactly; else the question to confirm.
    QString question;
    int packagesKept = 0; // package rows from here on are left over
    int itemsKept = 0;    // item rows from here on are left over
};
DivisionPlan PlanDivision(int perPackage, int packages, int items);

// The leftover files, relative to the program folder, with the count of lines and the time.
QString PackageLeftoverName(int count, const QDateTime &at);
QString ItemLeftoverName(int count, const QDateTime &at);
// The messages after writing them (`path` as the user reads it) or failing to.
QString PackageLeftoverMessage(const QString &path);
QString ItemLeftoverMessage(const QString &path);
inline const QString kPackageLeftoverFailed =
    QStringLiteral("Не использованные коды упаковок сохранить не удалось\r\nСохраните их самостоятельно");
inline const QString kItemLeftoverFailed =
    QStringLiteral("Не использованные в упаковках вложения не удалось сохранить\r\nСохраните их самостоятельно");
inline const QString kLeftoverFolderFailed = QStringLiteral(
    "У Вас не достаточно прав для сохранения кодов в папке с программой\r\nСохраните их самостоятельно в другом месте");

// A leftover file's bytes: one line per code, each ended by CR LF, in the program's code page.
QByteArray LeftoverFileBytes(const QStringList &lines);

// The tail of an item row of the code table: column 2 unless it holds a package code (an
// SSCC's length, as a division before left it), then column 3.
QString ItemTail(const StringTable &items, int row);

// The items' table with its packages: the item's tail into column 3, the package code of
// item r (package r div perPackage of `packages`: code in column 1, tail in 2) into
// column 2 and its tail into column 4. `items` gets at least 5 columns.
void FillPackages(StringTable &items, const StringTable &packages, int perPackage);

// ---- A data terminal's export file ----

inline const QString kTerminalUnreadable = QStringLiteral("Не удалось открыть файл выгрузки из ТСД");
inline const QString kTerminalWithoutSscc = QStringLiteral("В выбранной выгрузке нет ни одного кода SSCC");
inline const QString kTerminalOnlySscc =
    QStringLiteral("В выбранной выгрузке только SSCC-коды. Не возможно понять, как их агрегировать");

// An SSCC line: all digits, 18 or 20 of them, with its check digit.
bool IsSsccLine(std::string_view line);
// The item code proper of a terminal line (no SSCC line).
std::string_view TerminalItemCode(std::string_view line);

// The packaging table of a terminal file: each item line with the SSCC line that came last
// before it (empty before the first). When `message` is set nothing was read and the code
// table stays as it was.
struct TerminalPackaging {
    QString message;
    StringTable table{3, 1}; // number, item code, package
};
// `bytes` nullopt: the file could not be read. `fileName` names a file that is no text.
TerminalPackaging ReadTerminalPackaging(const std::optional<QByteArray> &bytes, const QString &fileName);
