// Uploading a УПД 5.03 of 100 000 codes (1 000 goods lines) to EDO lite on a local HTTPS
// server through PostOutgoingDoc_EDO (the multipart body built and posted, the id read), next
// to `curl --cacert <test CA> -F content=@<file>` posting the same file to the same server.
// The two run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal: the median paired
// ratio within 1.2x of curl. The server keeps the file part of each side's last upload: the
// two must be the same bytes as the file.
//
// KORVANA_BENCH_CODES and KORVANA_BENCH_LINES set other counts (default 100000 and 1000).
#include "core/shared_state.h"
#include "edo/core/edo_calls.h"
#include "platform/clock.h"

#include "bench_document.h"
#include "bench_server.h"
#include "bench_support.h"
#include "bench_upd.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <mutex>

namespace {

struct UploadBench {
    upd::UpdFile doc;
    QString file;
    QString url;
    QString curl;
    std::mutex mutex;
    QByteArray lastBody; // the last upload's body as the server read it
};
UploadBench g;

// The file's bytes inside a multipart body: after the part's empty header line, up to the
// closing delimiter line.
QByteArray FilePart(const QByteArray &body)
{
    const qsizetype start = body.indexOf("\r\n\r\n");
    const qsizetype end = body.lastIndexOf("\r\n--");
    return start < 0 || end < start + 4 ? QByteArray() : body.mid(start + 4, end - start - 4);
}

bool SameFilePosted(const char *side)
{
    std::lock_guard<std::mutex> lock(g.mutex);
    if (FilePart(g.lastBody) == g.doc.bytes)
        return true;
    std::fprintf(stderr, "%s posted other bytes than the file\n", side);
    return false;
}

std::optional<double> Upload()
{
    bool ok = false;
    const std::optional<double> seconds = TimedRun([&] {
        const EdoUploadResult r = PostOutgoingDoc_EDO(g.doc.bytes, g.doc.fileName);
        ok = r.ok;
        if (!ok)
            std::fprintf(stderr, "the upload failed: %s\n", qPrintable(r.message));
    });
    return ok ? seconds : std::nullopt;
}

QStringList CurlArgs()
{
    // "Expect:" off: the server answers no 100-continue, and curl would wait a second for it.
    return {QStringLiteral("--cacert"),
            TestCa::Instance().CaPemPath(),
            QStringLiteral("-s"),
            QStringLiteral("-f"),
            QStringLiteral("-o"),
            QProcess::nullDevice(),
            QStringLiteral("-H"),
            QStringLiteral("Authorization: Bearer bench-token"),
            QStringLiteral("-H"),
            QStringLiteral("Expect:"),
            QStringLiteral("-F"),
            QStringLiteral("content=@") + g.file + QStringLiteral(";type=application/xml"),
            g.url};
}

std::optional<double> Curl()
{
    const std::optional<double> seconds = TimedToolRun(g.curl, CurlArgs(), QString(), QProcess::nullDevice());
    if (!seconds)
        std::fprintf(stderr, "curl failed\n");
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-edo-upload-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QCoreApplication app(argc, argv);
    const int count = BenchCount("KORVANA_BENCH_CODES", 100000);
    const int lines = BenchCount("KORVANA_BENCH_LINES", 1000);

    StringTable table(2, 1);
    upd::UpdParams params;
    if (!LoadUpdCodes(home.filePath(QStringLiteral("codes.csv")), count, lines, table, params))
        return 1;
    FillUpdHeader(params, table);
    PinClock(QDateTime(QDate(2026, 1, 16), QTime(10, 0, 0)));
    g.doc = upd::TextXmlEdo503(params);
    if (!g.doc.Ok()) {
        std::fprintf(stderr, "no document: %s\n", qPrintable(g.doc.error));
        return 1;
    }
    g.file = home.filePath(g.doc.fileName);

    BenchTlsServer server([](QByteArrayView body) {
        {
            std::lock_guard<std::mutex> lock(g.mutex);
            g.lastBody = body.toByteArray();
        }
        return BenchReply{"201 Created", "application/json;charset=UTF-8",
                          "{\"id\":\"5f1c2a3b-77e0-4b1a-9c4d-0123456789ab\"}"};
    });
    if (!WriteFile(g.file, g.doc.bytes) || !server.Start(TestCa::Instance().Server())
        || !WriteFile(
            home.filePath(QStringLiteral("Korvana.ini")),
            BenchHostsSettings(QStringLiteral("EdoLite"), server.Port(), TestCa::Instance().CaPemPath()).toUtf8())) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    g.url = QStringLiteral("https://127.0.0.1:%1/api/v1/outgoing-documents").arg(server.Port());
    CurrentToken = QStringLiteral("bench-token");

    g.curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (g.curl.isEmpty()) {
        std::printf("curl not found: the comparison is skipped\n");
        return 0;
    }
    if (!Upload() || !SameFilePosted("PostOutgoingDoc_EDO") || !Curl() || !SameFilePosted("curl"))
        return 1;

    const PairedRuns paired = RunPaired("PostOutgoingDoc_EDO vs curl -F", Upload, Curl);
    ReportGoal(QStringLiteral("УПД 5.03 of %1 MB (%2 goods lines, %3 codes) uploaded to EDO lite: "
                              "PostOutgoingDoc_EDO vs curl --cacert -F content=@file")
                   .arg(double(g.doc.bytes.size()) / (1 << 20), 0, 'f', 1)
                   .arg(params.goods.size())
                   .arg(table.RowCount())
                   .toStdString(),
               paired, 1.2, CommandLine(g.curl, CurlArgs()));
    return paired.ok ? 0 : 1;
}
