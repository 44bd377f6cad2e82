// Package codes and data-terminal exports read into the packaging table, and the division
// of the code table's items among package codes.
#include "aggregation/core/package_files_reader.h"

#include "aggregation/core/sscc.h"
#include "core/product_groups.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <string>

using splitter::kGs;
using splitter::Rule;
using splitter::RuleTable;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Shorter lines hold no code.
constexpr int kMinCodeLine = 18;

RuleTable MakePackageCodeRules(bool code25)
{
    RuleTable table{code25 ? "package codes, 25-character codes" : "package codes", {}};
    table.rules.push_back(Rule().HoldsGs().CodeBeforeGs());
    table.rules.push_back(Rule().Lengths({30}).At(25, "93").CodeTo(24).TailFrom(25).GsBefore({1}));
    if (code25)
        table.rules.push_back(Rule().Lengths({31}).At(26, "93").CodeTo(25).TailFrom(26).GsBefore({1}));
    table.rules.push_back(Rule().Lengths({32}).At(27, "93").CodeTo(26).TailFrom(27).GsBefore({1}));
    table.rules.push_back(Rule().Lengths({37}).At(1, "010").At(32, "93").CodeTo(31).TailFrom(32).GsBefore({1}));
    table.rules.push_back(Rule().Lengths({45}).At(1, "010").At(39, "93").CodeTo(38).TailFrom(39).GsBefore({1}));
    // The "91" key and the "92" signature, each after a GS.
    table.rules.push_back(Rule().Lengths({76}).At(25, "91").At(31, "92").CodeTo(24).TailFrom(25).GsBefore({1, 7}));
    table.rules.push_back(Rule().Lengths({83, 127}).At(32, "91").At(38, "92").CodeTo(31).TailFrom(32).GsBefore({1, 7}));
    // Without the key and signature where they belong the rest goes over as it stands.
    table.rules.push_back(Rule().Lengths({83, 127}).CodeTo(31).TailFrom(32));
    table.rules.push_back(Rule().Lengths({90}).At(39, "91").At(45, "92").CodeTo(38).TailFrom(39).GsBefore({1, 7}));
    table.rules.push_back(Rule().Lengths({90}).CodeTo(38).TailFrom(39));
    return table;
}

PackageCodeParts Split(const QString &line, bool code25)
{
    // The rules count code-page bytes; a text beyond the code page is no code they know.
    if (!FitsCp1251(line))
        return {line, QString()};
    const QByteArray bytes = ToCp1251(line);
    std::string scratch;
    const splitter::Cut cut = splitter::SplitLine(
        PackageCodeRules(code25), std::string_view(bytes.constData(), size_t(bytes.size())), {}, scratch);
    return {FromCp1251(cut.code.data(), qsizetype(cut.code.size())),
            FromCp1251(cut.tail.data(), qsizetype(cut.tail.size()))};
}

bool HasNul(const QByteArray &bytes)
{
    return std::memchr(bytes.constData(), '\0', size_t(bytes.size())) != nullptr;
}

QString NotTextMessage(const QString &path, const QString &what)
{
    return QStringLiteral("Файл ") + QFileInfo(path).fileName() + QStringLiteral(" не является текстовым файлом ")
           + what;
}

// A line that stands for an SSCC in a file of them: of an SSCC's length, or 17 to 20 digits
// (a digit lost or one too many; longer digit codes are other packages), those alone or
// followed by a blank, a TAB or ";" and what a terminal or a sheet wrote after them.
bool MeantAsSscc(const QString &line)
{
    if (IsSsccLength(line.size()))
        return true;
    qsizetype digits = 0;
    while (digits < line.size() && line[digits].isDigit() && line[digits].unicode() < 128)
        ++digits;
    if (digits < kMinCodeLine - 1 || digits > 20)
        return false;
    return digits == line.size() || line[digits] == QLatin1Char('\t') || line[digits] == QLatin1Char(' ')
           || line[digits] == QLatin1Char(';');
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The item code's rules of a terminal line: anything after a GS goes, and what the
// terminal attached without one is cut where its identifiers stand.
const RuleTable &TerminalItemRules()
{
    static const RuleTable table{
        "terminal items",
        {
            Rule().HoldsGs().CodeBeforeGs(),
            Rule().Lengths({24, 25}).WholeLine(),
            Rule().Lengths({31}).FirstAt(26, "93").CodeTo(25),
            Rule().Lengths({31}).WholeLine(),
            Rule().At(1, "01").At(17, "21").At(32, "91").At(38, "92").CodeTo(31),
            Rule().At(1, "01").At(17, "21").At(25, "91").At(31, "92").CodeTo(24),
            Rule().At(1, "01").At(17, "21").At(32, "93").CodeTo(31),
            Rule().At(1, "01").At(17, "21").At(25, "93").CodeTo(24),
            Rule().At(1, "01").At(17, "21").At(26, "93").CodeTo(25),
        },
    };
    return table;
}

} // namespace

const RuleTable &PackageCodeRules(bool code25)
{
    static const RuleTable withCode25 = MakePackageCodeRules(true);
    static const RuleTable plain = MakePackageCodeRules(false);
    return code25 ? withCode25 : plain;
}

PackageCodeParts SplitPackageCode(const QString &line, const QString &productGroup)
{
    return Split(line, GroupRulesOf(productGroup).code25BeforeCheck);
}

namespace {

// A line of a file as a message shows it: control characters as blanks, a long one cut.
QString ShownLine(const QString &text)
{
    constexpr qsizetype kShown = 40;
    QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return shown;
}

// The refusal of a file for its line `line` (from 1): what the line is not, and why.
QString LineRefusal(const QString &file, int line, const QString &text, const QString &notWhat)
{
    return QStringLiteral("В файле ") + QFileInfo(file).fileName() + QStringLiteral(" строка ") + QString::number(line)
           + QStringLiteral(" «") + ShownLine(text) + QStringLiteral("» не является ") + notWhat
           + QStringLiteral(".\r\nИсправьте файл и откройте его заново. Коды упаковок не загружены");
}

} // namespace

QString BadSsccLineMessage(const QString &file, int line, const QString &text)
{
    const QString reason = SsccFaultOf(text) == SsccFault::CheckDigit
                               ? QStringLiteral("его последняя цифра не совпадает с контрольной")
                               : QStringLiteral("код SSCC состоит из 18 цифр или из 00 и 18 цифр");
    return LineRefusal(file, line, text, QStringLiteral("кодом SSCC: ") + reason);
}

QString NotPackageLineMessage(const QString &file, int line, const QString &text)
{
    return LineRefusal(file, line, text, QStringLiteral("кодом упаковки: код упаковки не короче 18 знаков"));
}

PackageCodeLoad ReadPackageCodeFiles(const std::vector<CodeFile> &files, const QString &productGroup)
{
    const bool code25 = GroupRulesOf(productGroup).code25BeforeCheck;
    PackageCodeLoad load;
    std::vector<PackageCodeParts> codes;
    struct BadLine {
        QString file;
        int line = 0;
        QString text;
    };
    std::optional<BadLine> firstBadSscc;
    // The first line that holds something and is too short for a code.
    std::optional<BadLine> firstShort;
    for (const CodeFile &file : files) {
        const std::optional<QByteArray> bytes = file.bytes ? file.bytes : ReadFileBytes(file.name);
        if (!bytes || bytes->isEmpty()) {
            load.message = kPackageFileUnreadable;
            return load;
        }
        const QString notText = NotTextMessage(file.name, QStringLiteral("с кодами упаковок"));
        // A zip, a workbook or a UTF-16 file: its lines would make no codes.
        if (HasNul(*bytes)) {
            load.message = notText;
            return load;
        }
        // A file marked as UTF-8 is read as UTF-8, any other in the program's code page.
        QString text;
        if (bytes->startsWith(QByteArrayView(kBom.data(), qsizetype(kBom.size())))) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = decoder.decode(QByteArrayView(*bytes).sliced(qsizetype(kBom.size())));
            if (decoder.hasError()) {
                load.message = notText;
                return load;
            }
        } else {
            text = FromCp1251(*bytes);
        }
        int number = 0;
        for (const QString &raw : SplitTextLines(text)) {
            ++number;
            if (raw.size() > qsizetype(splitter::kMaxLine)) {
                load.message = notText;
                return load;
            }
            const QString line = TrimControls(raw);
            const bool ssccLike = MeantAsSscc(line);
            if (ssccLike && SsccFaultOf(line) != SsccFault::None && !firstBadSscc)
                firstBadSscc = BadLine{file.name, number, line};
            if (line.size() < kMinCodeLine) {
                if (!line.isEmpty() && !firstShort)
                    firstShort = BadLine{file.name, number, line};
                continue;
            }
            load.ssccLength = load.ssccLength || IsSsccLength(line.size());
            codes.push_back(Split(line, code25));
        }
    }
    if (codes.empty()) {
        // Nothing but blank lines holds no codes; anything else was meant as one and is
        // named, so that the user sees what to mend.
        if (!firstShort)
            load.message = kNoPackageCodes;
        else if (MeantAsSscc(firstShort->text))
            load.message = BadSsccLineMessage(firstShort->file, firstShort->line, firstShort->text);
        else
            load.message = NotPackageLineMessage(firstShort->file, firstShort->line, firstShort->text);
        return load;
    }
    // A file of SSCC codes: a line meant as one that is none is named before anything
    // is divided or sent.
    if (load.ssccLength && firstBadSscc) {
        load.message = BadSsccLineMessage(firstBadSscc->file, firstBadSscc->line, firstBadSscc->text);
        return load;
    }
    load.table = StringTable(3, int(codes.size()));
    for (int row = 0; row < int(codes.size()); ++row)
        load.table.SetRows(row, {QString::number(row + 1), codes[size_t(row)].code, codes[size_t(row)].tail});
    return load;
}

DivisionPlan PlanDivision(int perPackage, int packages, int items)
{
    const qint64 n = std::max(perPackage, 1);
    const qint64 room = n * packages;
    DivisionPlan plan{QString(), packages, items};
    if (room == items)
        return plan;
    if (items < room) {
        plan.packagesKept = int(items / n);
        plan.itemsKept = int(n * plan.packagesKept);
        plan.question = QStringLiteral("ВНИМАНИЕ!!!\r\nНе хватает %1 кодов вложений для создания %2 упаковок\r\n"
                                       "Создаем %3 упаковок и сохраняем лишние коды упаковок?")
                            .arg(room - items)
                            .arg(packages)
                            .arg(plan.packagesKept);
        return plan;
    }
    plan.itemsKept = int(room);
    plan.question = QStringLiteral("ВНИМАНИЕ!!!\r\nПри формировании %1 упаковок остаются лишними %2 кодов вложений\r\n"
                                   "Создаем %1 упаковок и сохраняем лишние?")
                        .arg(packages)
                        .arg(items - room);
    return plan;
}

namespace {

QString LeftoverName(const QString &stem, int count, const QDateTime &at)
{
    return QStringLiteral("SSCC/") + stem + QString::number(count) + QStringLiteral("шт_")
           + at.toString(QStringLiteral("dd.MM.yyyy_hh.mm.ss")) + QStringLiteral(".txt");
}

} // namespace

QString PackageLeftoverName(int count, const QDateTime &at)
{
    return LeftoverName(QStringLiteral("Не использованные коды упаковок_"), count, at);
}

QString ItemLeftoverName(int count, const QDateTime &at)
{
    return LeftoverName(QStringLiteral("Не использованные в упаковках вложения_"), count, at);
}

QString PackageLeftoverMessage(const QString &path)
{
    return QStringLiteral("Не использованные коды упаковок сохранены в файл:\r\n") + path;
}

QString ItemLeftoverMessage(const QString &path)
{
    return QStringLiteral("Не использованные в упаковках вложения сохранены в файл:\r\n") + path;
}

QByteArray LeftoverFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ToCp1251(line) + "\r\n";
    return bytes;
}

QString ItemTail(const StringTable &items, int row)
{
    const QString tail = items.Cells(2, row);
    return IsSsccLength(TrimControls(tail).size()) ? items.Cells(3, row) : tail;
}

void FillPackages(StringTable &items, const StringTable &packages, int perPackage)
{
    if (items.ColCount() < 5)
        items.SetColCount(5);
    const int n = std::max(perPackage, 1);
    for (int row = 0; row < items.RowCount(); ++row) {
        const QString tail = items.Cells(2, row);
        const qsizetype length = TrimControls(tail).size();
        if (length > 0 && !IsSsccLength(length))
            items.SetCells(3, row, tail);
        const int package = row / n;
        items.SetCells(2, row, packages.Cells(1, package));
        items.SetCells(4, row, packages.Cells(2, package));
    }
}

bool IsSsccLine(std::string_view line)
{
    if (!IsSsccLength(qsizetype(line.size())) || !AllDigits(line))
        return false;
    const std::string_view body = line.size() == 18 ? line.substr(0, 17) : line.substr(1, 18);
    const QString digits = (line.size() == 18 ? QStringLiteral("0") : QString())
                           + QString::fromLatin1(body.data(), qsizetype(body.size()));
    return SsccCheckDigit(digits) == QLatin1Char(line.back());
}

std::string_view TerminalItemCode(std::string_view line)
{
    std::string scratch;
    // No rule of the table builds a text, so the code points into the line.
    return splitter::SplitLine(TerminalItemRules(), line, {}, scratch).code;
}

TerminalPackaging ReadTerminalPackaging(const std::optional<QByteArray> &bytes, const QString &fileName)
{
    TerminalPackaging result;
    if (!bytes) {
        result.message = kTerminalUnreadable;
        return result;
    }
    const QString notText = NotTextMessage(fileName, QStringLiteral("выгрузки из ТСД"));
    if (HasNul(*bytes)) {
        result.message = notText;
        return result;
    }
    QByteArrayView text(*bytes);
    // Each byte of the byte-order mark goes when it stands first.
    for (const char mark : kBom)
        if (!text.isEmpty() && text.front() == mark)
            text = text.sliced(1);

    struct Line {
        std::string text;
        bool sscc = false;
    };
    std::vector<Line> lines;
    for (const QString &raw : SplitTextLines(FromCp1251(text.data(), text.size()))) {
        if (raw.size() > qsizetype(splitter::kMaxLine)) {
            result.message = notText;
            return result;
        }
        const QString trimmed = TrimControls(raw);
        if (trimmed.size() < kMinCodeLine)
            continue;
        // The terminals' texts are bytes of the code page: the line is taken apart as such.
        const QByteArray bytesOfLine = ToCp1251(trimmed);
        std::string_view line(bytesOfLine.constData(), size_t(bytesOfLine.size()));
        if (line.front() == '\xE8') // the terminal's function-code marker
            line.remove_prefix(1);
        if (!line.empty() && line.front() == kGs)
            line.remove_prefix(1);
        // A count the terminal wrote after the code.
        line = line.substr(0, line.find('\t'));
        if (line.size() > 18 && line[18] == ';')
            line = line.substr(0, 18);
        else if (line.size() > 20 && line[20] == ';')
            line = line.substr(0, 20);
        lines.push_back({std::string(line), IsSsccLine(line)});
    }
    const auto ssccLines = std::count_if(lines.begin(), lines.end(), [](const Line &l) { return l.sscc; });
    if (ssccLines == 0) {
        result.message = kTerminalWithoutSscc;
        return result;
    }
    if (size_t(ssccLines) == lines.size()) {
        result.message = kTerminalOnlySscc;
        return result;
    }

    result.table = StringTable(3, int(lines.size() - size_t(ssccLines)));
    QString package;
    int row = 0;
    for (const Line &line : lines) {
        if (line.sscc) {
            package = QString::fromStdString(line.text);
            continue;
        }
        const std::string_view code = TerminalItemCode(line.text);
        result.table.SetRows(row, {QString::number(row + 1), FromCp1251(code.data(), qsizetype(code.size())), package});
        ++row;
    }
    return result;
}
