// One aggregation document (AGGREGATION_DOCUMENT) of 1 000 packages of 100 codes each,
// built from an "Agregat" code table of 100 000 rows (column 1 the member's code of 31
// characters, column 2 its package's SSCC of 20 digits) with TablePackages and
// AllInOneDocument, then signed and filed with the True API on 127.0.0.1 through
// TSUZ_Form::NewDocTrueApi, next to the tools doing the same from the same table (a JSON
// file of its rows): `jq` building the body, `openssl cms -sign` signing it, `openssl
// base64` putting both into the same envelope and `curl` posting it to the same server.
// Once with an RSA-2048 key, once with a GOST R 34.10-2012 (256-bit) key (`-engine
// gost` for the tools). Each side the best of KORVANA_BENCH_RUNS runs (default 5).
// Goal: ours within 1x of the tools. The server keeps the document of each side's last
// envelope: the two must be the same bytes.
//
// The codes come from gen-codes (KORVANA_GEN_CODES, else <source dir>/../shared/tools/
// gen-codes), each cut at its first GS. KORVANA_BENCH_PACKAGES and
// KORVANA_BENCH_PER_PACKAGE set other counts (default 1000 and 100).
#include "aggregation/aggregation_body.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"
#include "core/string_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench_document.h"
#include "bench_packages.h"
#include "bench_server.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kInn[] = "7707083893";
const char kType[] = "AGGREGATION_DOCUMENT";

// The body jq builds from the rows [member, package]: the packages in table order (their
// codes ascend with the rows, so grouping by code keeps that order), members in row order.
const char kJqProgram[] = R"(group_by(.[1]) | {participantId: $inn, aggregationUnits: map({unitSerialNumber: .[0][1], )"
                          R"(aggregationType: "AGGREGATION", sntins: map(.[0])})})";

// The tools' run: body, signature, envelope, POST. Arguments: jq, openssl, curl, jq's
// program, the rows, the work folder, the CA file, the address, the INN, then the options
// of `openssl cms -sign`.
const char kToolsScript[] = R"(set -e
jq=$1 openssl=$2 curl=$3 program=$4 rows=$5 dir=$6 ca=$7 url=$8 inn=$9
shift 9
"$jq" -cj --arg inn "$inn" "$program" "$rows" > "$dir/body.json"
"$openssl" cms -sign -in "$dir/body.json" -out "$dir/body.sig" "$@"
{
  printf '{"document_format":"MANUAL","product_document":"'
  "$openssl" base64 -A -in "$dir/body.json"
  printf '","signature":"'
  "$openssl" base64 -A -in "$dir/body.sig"
  printf '","type":"AGGREGATION_DOCUMENT"}'
} > "$dir/envelope.json"
"$curl" -sS --fail --cacert "$ca" -H "Authorization: Bearer bench-token" \
  -H "Content-Type: application/json;charset=UTF-8" --data-binary "@$dir/envelope.json" "$url" -o "$dir/reply.txt"
)";

// The True API's document creation on 127.0.0.1: answers 201 with a new id and keeps the
// document of the last envelope.
class CreateServer
{
public:
    bool Start(const TestCertificate &certificate) { return m_server.Start(certificate); }
    quint16 Port() const { return m_server.Port(); }
    // The Base64 document of the last envelope; empty when none was read.
    QByteArray TakeDocument()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_document, QByteArray());
    }

private:
    QMutex m_mutex;
    int m_count = 0;
    QByteArray m_document;
    // Last, so it stops before what it writes goes.
    BenchTlsServer m_server{[this](QByteArrayView body) {
        const nlohmann::json envelope =
            nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        QMutexLocker lock(&m_mutex);
        m_document.clear();
        if (envelope.is_object() && envelope.value("type", "") == kType)
            m_document = QByteArray::fromStdString(envelope.value("product_document", ""));
        return BenchReply{"201 Created", "text/plain", "doc-" + QByteArray::number(++m_count)};
    }};
};

struct Side {
    double best = std::numeric_limits<double>::max();
    QByteArray document; // Base64, as the server got it
};

struct Setup {
    StringTable table{3, 1};
    BenchPackages codes;
    int rows = 0;
    qint64 bodyBytes = 0;
    QString rowsPath, dir, url, jq, openssl, curl;
    BenchSigner rsa, gost;
    TSUZ_Form *form = nullptr;
    CreateServer *server = nullptr;
    Side ours[2], tools[2]; // [0] RSA, [1] GOST
};
Setup g;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The certificate chosen in the window's hidden list signs what it sends.
class UseSigner
{
public:
    explicit UseSigner(const BenchSigner &signer) : m_saved(g.form->TabSheet2->cmbThumbprint->currentText())
    {
        g.form->TabSheet2->cmbThumbprint->setEditText(signer.thumbprint);
    }
    ~UseSigner() { g.form->TabSheet2->cmbThumbprint->setEditText(m_saved); }

private:
    QString m_saved;
};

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

void BM_AllInOneSent(benchmark::State &state, const BenchSigner *signer)
{
    const UseSigner use(*signer);
    Side &side = g.ours[signer->gost];
    for (auto _ : state) {
        QString answer;
        int status = 0;
        const auto start = Clock::now();
        aggregation::AggregationParams p;
        p.INN_CZ = QString::fromLatin1(kInn);
        p.cbTypeUpak = aggregation::PackageType::Sscc;
        p.ProductGroup = QStringLiteral("lp");
        p.sgKod = &g.table;
        const aggregation::PackageDocument document =
            aggregation::AllInOneDocument(p, aggregation::TablePackages(g.table));
        const QString body = QString::fromStdString(document.body.dump());
        g.form->NewDocTrueApi(body, document.type, answer, status, p.ProductGroup);
        const double seconds = Seconds(Clock::now() - start);
        if (status != 201) {
            state.SkipWithError(answer.toUtf8().constData());
            return;
        }
        side.best = std::min(side.best, seconds);
        g.bodyBytes = body.toUtf8().size();
    }
    side.document = g.server->TakeDocument();
    state.counters["bodyMB"] = double(g.bodyBytes) / 1e6;
}

void BM_JqOpensslCurl(benchmark::State &state, const BenchSigner *signer)
{
    if (g.jq.isEmpty() || g.openssl.isEmpty() || g.curl.isEmpty()) {
        state.SkipWithError("jq, openssl or curl not found (scripts/packages.txt installs them)");
        return;
    }
    Side &side = g.tools[signer->gost];
    // CmsSignArgs without "cms -sign" and the files, which the script gives.
    QStringList signing = CmsSignArgs(*signer, QString(), QString());
    signing = signing.mid(2);
    for (const QString &option : {QStringLiteral("-in"), QStringLiteral("-out")}) {
        const qsizetype at = signing.indexOf(option);
        signing.remove(at, 2);
    }
    const QStringList args = QStringList{QStringLiteral("-c"),
                                         QString::fromLatin1(kToolsScript),
                                         QStringLiteral("tools"),
                                         g.jq,
                                         g.openssl,
                                         g.curl,
                                         QString::fromLatin1(kJqProgram),
                                         g.rowsPath,
                                         g.dir,
                                         TestCa::Instance().CaPemPath(),
                                         g.url,
                                         QString::fromLatin1(kInn)}
                             + signing;
    for (auto _ : state) {
        QProcess tools;
        const auto start = Clock::now();
        tools.start(QStringLiteral("/bin/sh"), args);
        const bool ok =
            tools.waitForFinished(-1) && tools.exitStatus() == QProcess::NormalExit && tools.exitCode() == 0;
        const double seconds = Seconds(Clock::now() - start);
        if (!ok) {
            state.SkipWithError(tools.readAllStandardError().constData());
            return;
        }
        side.best = std::min(side.best, seconds);
    }
    side.document = g.server->TakeDocument();
}

void Report(const char *key, int side)
{
    const Side &ours = g.ours[side];
    const Side &tools = g.tools[side];
    if (ours.document.isEmpty() || tools.document.isEmpty())
        return;
    const double ratio = ours.best / tools.best;
    std::printf("%d packages x %d codes (%.1f MB body), %s: TablePackages+AllInOneDocument+NewDocTrueApi %.0f ms, "
                "jq + openssl cms -sign + curl %.0f ms (best of each); %.2fx (goal within 1x): %s; documents %s\n",
                g.codes.packages, g.codes.perPackage, double(g.bodyBytes) / 1e6, key, ours.best * 1e3, tools.best * 1e3,
                ratio, ratio <= 1.0 ? "met" : "NOT met", ours.document == tools.document ? "identical" : "DIFFER");
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-aggregation-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const int runs = BenchCount("KORVANA_BENCH_RUNS", 5);
    g.dir = home.path();
    g.rowsPath = home.filePath(QStringLiteral("rows.json"));
    g.jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    g.openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    g.curl = QStandardPaths::findExecutable(QStringLiteral("curl"));

    CreateServer server;
    if (!MakeTable(home.filePath(QStringLiteral("gen.csv"))) || !AddSigners(home.path(), g.rsa, g.gost)
        || !server.Start(TestCa::Instance().Server())
        || !WriteFile(home.filePath(QStringLiteral("Korvana.ini")),
                      (BenchHostsSettings(QStringLiteral("TrueApi"), server.Port(), TestCa::Instance().CaPemPath())
                       + QStringLiteral("[CRPT]\r\nThumbPrint=") + g.rsa.thumbprint + QStringLiteral("\r\n"))
                          .toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    g.url = QStringLiteral("https://127.0.0.1:%1/api/v3/true-api/lk/documents/create?pg=lp").arg(server.Port());
    CurrentToken = QStringLiteral("bench-token");
    TSUZ_Form form;
    g.form = &form;
    g.server = &server;

    // A document is only sent after the sign-in, whose exchanges have loaded the system CA
    // list and the TLS library: one untimed small send with each key stands for it.
    for (const BenchSigner *signer : {&g.rsa, &g.gost}) {
        const UseSigner use(*signer);
        QString answer;
        int status = 0;
        form.NewDocTrueApi(QStringLiteral("{}"), QString::fromLatin1(kType), answer, status, QStringLiteral("lp"));
        if (status != 201) {
            std::fprintf(stderr, "the first send failed: %s\n", qPrintable(answer));
            return 1;
        }
    }
    server.TakeDocument();

    for (const BenchSigner *signer : {&g.rsa, &g.gost}) {
        const std::string key = signer->name.toStdString();
        benchmark::RegisterBenchmark(("BM_AllInOneSent/" + key).c_str(), BM_AllInOneSent, signer)
            ->Iterations(runs)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_JqOpensslCurl/" + key).c_str(), BM_JqOpensslCurl, signer)
            ->Iterations(runs)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g.jq.isEmpty() || g.openssl.isEmpty() || g.curl.isEmpty()) {
        std::printf("jq, openssl or curl not found: the comparison is skipped\n");
        return 0;
    }
    Report("RSA-2048", 0);
    Report("GOST 2012-256", 1);
    const bool same = g.ours[0].document == g.tools[0].document && g.ours[1].document == g.tools[1].document;
    return same ? 0 : 1;
}
