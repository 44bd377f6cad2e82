// One aggregation document (AGGREGATION_DOCUMENT) of 1 000 packages of 100 codes each,
// built from an "Agregat" code table of 100 000 rows (column 1 the member's code of 31
// characters, column 2 its package's SSCC of 20 digits) with TablePackages and
// AllInOneDocument, then signed and filed with the True API on 127.0.0.1 through
// the document sender, next to the tools doing the same from the same table (a JSON
// file of its rows): `jq` building the body, `openssl cms -sign` signing it, `openssl
// base64` putting both into the same envelope and `curl` posting it to the same server.
// Once with an RSA-2048 key, once with a GOST R 34.10-2012 (256-bit) key (`-engine
// gost` for the tools). The sides run alternately, KORVANA_BENCH_RUNS pairs (at least 5).
// Goal: the median paired ratio within 1x of the tools. The server keeps the document of each side's last
// envelope: the two must be the same bytes.
//
// The codes come from gen-codes (KORVANA_GEN_CODES, else <source dir>/../shared/tools/
// gen-codes), each cut at its first GS. KORVANA_BENCH_PACKAGES and
// KORVANA_BENCH_PER_PACKAGE set other counts (default 1000 and 100).
#include "aggregation/core/aggregation_body.h"
#include "connection/core/document_sender.h"
#include "connection/national_system.h"
#include "connection/suz_form.h"
#include "core/string_table.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "bench_packages.h"
#include "bench_true_api.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kInn[] = "7707083893";
const char kType[] = "AGGREGATION_DOCUMENT";

// The body jq builds from the rows [member, package]: the packages in table order (their
// codes ascend with the rows, so grouping by code keeps that order), members in row order.
const char kJqProgram[] = R"(group_by(.[1]) | {participantId: $inn, aggregationUnits: map({unitSerialNumber: .[0][1], )"
                          R"(aggregationType: "AGGREGATION", sntins: map(.[0])})})";

// The tools' body: arguments jq, openssl, curl, jq's program, the rows, the work folder, the
// CA file, the address, the INN, then the options of `openssl cms -sign`.
const char kToolsBodyScript[] = R"(set -e
jq=$1 openssl=$2 curl=$3 program=$4 rows=$5 dir=$6 ca=$7 url=$8 inn=$9 type=AGGREGATION_DOCUMENT
shift 9
"$jq" -cj --arg inn "$inn" "$program" "$rows" > "$dir/body.json"
)";

struct Setup : TrueApiComparison {
    StringTable table{3, 1};
    BenchPackages codes;
    int rows = 0;
    QString rowsPath;
};
Setup g;

// The code table in "Agregat" mode and the same rows as a JSON file for jq.
bool MakeTable(const QString &genOut)
{
    if (!g.codes.Make(genOut))
        return false;
    g.rows = g.codes.packages * g.codes.perPackage;
    nlohmann::json rows = nlohmann::json::array();
    g.table = StringTable(3, g.rows);
    g.table.ReserveRows(g.rows);
    int row = 0;
    for (int package = 0; package < g.codes.packages; ++package) {
        const QByteArray &sscc = g.codes.ssccs[size_t(package)];
        for (int member = 0; member < g.codes.perPackage; ++member, ++row) {
            const QByteArray &code = g.codes.Member(package, member);
            const QByteArray number = QByteArray::number(row + 1);
            const QByteArrayView cells[] = {number, code, sscc};
            g.table.SetRowUtf8(row, cells, 3);
            rows.push_back({code.toStdString(), sscc.toStdString()});
        }
    }
    return WriteFile(g.rowsPath, QByteArray::fromStdString(rows.dump()));
}

// The packages of the table built into one document, signed and filed by the program; its seconds.
std::optional<double> AllInOneSent(const BenchSigner &)
{
    QString answer;
    int status = 0;
    const auto start = Clock::now();
    aggregation::AggregationParams p;
    p.INN_CZ = QString::fromLatin1(kInn);
    p.cbTypeUpak = aggregation::PackageType::Sscc;
    p.ProductGroup = QStringLiteral("lp");
    p.sgKod = &g.table;
    const aggregation::PackageDocument document = aggregation::AllInOneDocument(p, aggregation::TablePackages(g.table));
    const QString body = QString::fromStdString(document.body.dump());
    DocumentSender().Post(body, document.type, p.ProductGroup, ChosenThumbprint(), answer, status);
    const double seconds = Seconds(Clock::now() - start);
    if (status != 201) {
        std::fprintf(stderr, "%s\n", qPrintable(answer));
        return std::nullopt;
    }
    g.bodyBytes = body.toUtf8().size();
    return seconds;
}

// The tools' arguments before the signing options.
QStringList ToolsArgs(const BenchSigner &)
{
    return {g.tools.jq,
            g.tools.openssl,
            g.tools.curl,
            QString::fromLatin1(kJqProgram),
            g.rowsPath,
            g.dir,
            TestCa::Instance().CaPemPath(),
            g.url,
            QString::fromLatin1(kInn)};
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-aggregation-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QApplication app(argc, argv);

    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    g.rowsPath = home.filePath(QStringLiteral("rows.json"));
    if (!MakeTable(home.filePath(QStringLiteral("gen.csv")))) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    TrueApiStage stage(kType);
    if (!stage.Start(g, home.path(), QStringLiteral("lp")))
        return 1;

    if (!g.tools.Found()) {
        std::printf("jq, openssl or curl not found: the comparison is skipped\n");
        return 0;
    }
    const bool same = CompareSides(
        g, runs, QString::fromLatin1(kToolsBodyScript) + QString::fromLatin1(kToolsSendScript), AllInOneSent, ToolsArgs,
        [](const char *key) {
            return QStringLiteral("%1 packages x %2 codes (%3 MB body), %4: TablePackages+AllInOneDocument+"
                                  "DocumentSender::Post vs jq + openssl cms -sign + curl")
                .arg(g.codes.packages)
                .arg(g.codes.perPackage)
                .arg(double(g.bodyBytes) / 1e6, 0, 'f', 1)
                .arg(QLatin1String(key))
                .toStdString();
        });
    return same ? 0 : 1;
}
