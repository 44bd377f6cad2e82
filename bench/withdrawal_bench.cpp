// One retail withdrawal (LK_RECEIPT, "RETAIL") of 100 000 codes priced from a column of the
// code table, as the page sends it: the column's prices checked and written back normalised
// (FirstEmptyPrice, NormalisedPrice, NormalisePriceColumn), the body with each row's price in
// kopecks (WithdrawalBody), then signed and filed with the True API on 127.0.0.1 through
// the document sender. Next to it the tools do the same from the same rows (a file of
// code TAB price): `awk` normalising the prices into kopecks, `jq` building the body,
// `openssl cms -sign` signing it, `openssl base64` putting both into the same envelope and
// `curl` posting it to the same server. Once with an RSA-2048 key, once with a GOST R
// 34.10-2012 (256-bit) key (`-engine gost` for the tools). The two sides run alternately,
// KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired ratio within 1x of the
// tools. The server keeps the document of each side's last envelope: the two must be the
// same bytes.
//
// The codes come from gen-codes (KORVANA_GEN_CODES, else <source dir>/../shared/tools/
// gen-codes), each cut at its first GS; KORVANA_BENCH_CODES sets another count. The prices
// are typed the ways a price column comes: "1234,50", "17.5", " 99 ", "0,07".
#include "connection/core/document_sender.h"
#include "connection/national_system.h"
#include "connection/suz_form.h"
#include "core/string_table.h"
#include "documents/core/withdrawal_body.h"
#include "documents/core/withdrawal_checks.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_packages.h"
#include "bench_true_api.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kInn[] = "7707083893";
const char kType[] = "LK_RECEIPT";
const char kReason[] = "Розничная реализация";
const char kKind[] = "Кассовый чек";
const char kNumber[] = "R-0001";
const QDate kDate(2026, 12, 1);
const int kPriceColumn = 2;
const QChar kSeparator = QLatin1Char(',');

// awk: each row's price as the page normalises it (trimmed, empty is 0, "," for ".", two
// decimals), in kopecks without leading zeros; a text that is no price is 0.
const char kAwkProgram[] = R"(BEGIN { FS = OFS = "\t" }
{
  p = $2; gsub(/^[ \t\r]+|[ \t\r]+$/, "", p); sub(/,/, ".", p)
  if (p == "") p = "0"
  if (p !~ /^[0-9]*\.?[0-9]*$/ || p == ".") p = "0"
  k = sprintf("%.2f", p); sub(/\./, "", k); sub(/^0+/, "", k)
  print $1, (k == "" ? "0" : k)
})";

// jq: the body from the lines code TAB kopecks, members in the order the program writes them.
const char kJqProgram[] =
    R"({inn: $inn, action: "RETAIL", action_date: $date, document_date: $date, document_number: $number, )"
    R"(document_type: "RECEIPT", products: [inputs | split("\t") | {cis: .[0], product_cost: .[1]}]})";

// The tools' body: arguments jq, openssl, curl, awk, awk's program, jq's program, the rows,
// the work folder, the CA file, the address, the INN, the date, the number, then the options
// of `openssl cms -sign`.
const char kToolsBodyScript[] = R"(set -e
jq=$1 openssl=$2 curl=$3 awk=$4 awkprogram=$5 program=$6 rows=$7 dir=$8 ca=$9
shift 9
url=$1 inn=$2 date=$3 number=$4 type=LK_RECEIPT
shift 4
LC_ALL=C "$awk" "$awkprogram" "$rows" | "$jq" -Rncj --arg inn "$inn" --arg date "$date" --arg number "$number" \
  "$program" > "$dir/body.json"
)";

struct Setup : TrueApiComparison {
    StringTable table{3, 1};
    std::vector<QString> typed; // the prices as typed: each run starts from them
    int rows = 0;
    QString rowsPath, awk;
};
Setup g;

QByteArray TypedPrice(int row)
{
    const int roubles = (row * 7919) % 100000;
    switch (row % 4) {
    case 0: return QByteArray::number(roubles) + ',' + QByteArray::number(row % 100).rightJustified(2, '0');
    case 1: return QByteArray::number(roubles % 1000) + '.' + QByteArray::number(row % 10);
    case 2: return ' ' + QByteArray::number(roubles % 500) + ' ';
    default: return "0," + QByteArray::number(row % 10).rightJustified(2, '0');
    }
}

// The code table (number, code, price as typed) and the same rows as code TAB price for awk.
bool MakeTable(const QString &genOut)
{
    BenchPackages codes;
    codes.packages = 1;
    codes.perPackage = BenchCodeCount();
    if (!codes.Make(genOut))
        return false;
    g.rows = codes.perPackage;
    g.table = StringTable(3, g.rows);
    g.table.ReserveRows(g.rows);
    QByteArray lines;
    for (int row = 0; row < g.rows; ++row) {
        const QByteArray &code = codes.Member(0, row);
        const QByteArray number = QByteArray::number(row + 1);
        const QByteArray price = TypedPrice(row);
        const QByteArrayView cells[] = {number, code, price};
        g.table.SetRowUtf8(row, cells, 3);
        g.typed.push_back(QString::fromUtf8(price));
        lines += code + '\t' + price + '\n';
    }
    return WriteFile(g.rowsPath, lines);
}

// One retail withdrawal priced, built, signed and filed by the program; its seconds.
std::optional<double> RetailSent(const BenchSigner &)
{
    StringTable &table = g.table;
    for (int row = 0; row < g.rows; ++row)
        table.SetCells(kPriceColumn, row, g.typed[size_t(row)]);
    QString answer;
    int status = 0;
    const auto start = Clock::now();
    // The page's check of the column: no empty cell, the first that is no price, then
    // the column written back normalised.
    bool priced = documents::FirstEmptyPrice(table, kPriceColumn) < 0;
    for (int row = 0; row < table.RowCount() && priced; ++row)
        priced = documents::NormalisedPrice(table.Cells(kPriceColumn, row), kSeparator).has_value();
    priced = priced && documents::NormalisePriceColumn(table, kPriceColumn, kSeparator, [](int) { return false; });
    documents::WithdrawalParams p;
    p.cbPrichina = QString::fromUtf8(kReason);
    p.INN_CZ = QString::fromLatin1(kInn);
    p.DateReceipt = kDate;
    p.DateSpisan = kDate;
    p.DocVivod = QString::fromLatin1(kNumber);
    p.cbVidDoc = QString::fromUtf8(kKind);
    p.ckbTabPrice = true;
    p.cbPriceKol = kPriceColumn;
    p.sgKod = &table;
    const QByteArray body = documents::WithdrawalBody(p);
    DocumentSender().Post(QString::fromUtf8(body), documents::WithdrawalDocType(p), QStringLiteral("lp"),
                          ChosenThumbprint(), answer, status);
    const double seconds = Seconds(Clock::now() - start);
    if (!priced || status != 201) {
        std::fprintf(stderr, "%s\n", priced ? qPrintable(answer) : "a price of the table was refused");
        return std::nullopt;
    }
    g.bodyBytes = body.size();
    return seconds;
}

// The tools' arguments before the signing options.
QStringList ToolsArgs(const BenchSigner &)
{
    return {g.tools.jq,
            g.tools.openssl,
            g.tools.curl,
            g.awk,
            QString::fromLatin1(kAwkProgram),
            QString::fromLatin1(kJqProgram),
            g.rowsPath,
            g.dir,
            TestCa::Instance().CaPemPath(),
            g.url,
            QString::fromLatin1(kInn),
            kDate.toString(Qt::ISODate),
            QString::fromLatin1(kNumber)};
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-withdrawal-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QApplication app(argc, argv);

    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    g.rowsPath = home.filePath(QStringLiteral("rows.tsv"));
    g.awk = QStandardPaths::findExecutable(QStringLiteral("awk"));
    if (!MakeTable(home.filePath(QStringLiteral("gen.csv")))) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    TrueApiStage stage(kType);
    if (!stage.Start(g, home.path(), QStringLiteral("lp")))
        return 1;

    if (!g.tools.Found() || g.awk.isEmpty()) {
        std::printf("awk, jq, openssl or curl not found: the comparison is skipped\n");
        return 0;
    }
    const bool same =
        CompareSides(g, runs, QString::fromLatin1(kToolsBodyScript) + QString::fromLatin1(kToolsSendScript), RetailSent,
                     ToolsArgs, [](const char *key) {
                         return QStringLiteral("%1 codes priced from the table (%2 MB body), %3: prices+WithdrawalBody+"
                                               "DocumentSender::Post vs awk + jq + openssl cms -sign + curl")
                             .arg(g.rows)
                             .arg(double(g.bodyBytes) / 1e6, 0, 'f', 1)
                             .arg(QLatin1String(key))
                             .toStdString();
                     });
    return same ? 0 : 1;
}
