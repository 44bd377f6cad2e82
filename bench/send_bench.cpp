// Filing a document of 100 000 codes (about 8.5 MB of JSON) with the True API
// through the document sender: detached signature, Base64 envelope and the
// HTTPS POST to a local server, against the tools doing the same with the same
// bytes: `openssl cms -sign`, `openssl base64` putting both into the same envelope
// and `curl` posting it to the same server. Once signed with an RSA-2048 key, once
// with a GOST R 34.10-2012 (256-bit) key (`-engine gost` for the tools). The sides
// run alternately, KORVANA_BENCH_RUNS pairs (at least 5). Goal for each: the median
// paired ratio within 1.5x of the tools. The server keeps the document of each
// side's last envelope: the two must be the same bytes. Also printed: the parts of
// the program's send (signature and envelope; the POST alone), medians.
//
// KORVANA_BENCH_CODES sets another code count (default 100000).
#include "services/true_api_document.h"
#include "services/web_request.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_true_api.h"

namespace {

const char kType[] = "LP_INTRODUCE_GOODS";

// The tools' part before the send: the document is already in $dir/body.json. Arguments
// openssl, curl, the work folder, the CA file, the address, then the options of
// `openssl cms -sign`.
const char kToolsBodyScript[] = R"(set -e
openssl=$1 curl=$2 dir=$3 ca=$4 url=$5 type=LP_INTRODUCE_GOODS
shift 5
)";

struct Setup : TrueApiComparison {
    QString document;
    int codes = 0;
};
Setup g;

std::optional<double> NewDocTrueApi(const BenchSigner &)
{
    QString answer;
    int status = 0;
    const std::optional<double> seconds = TimedRun([&] {
        DocumentSender().Post(g.document, QString::fromLatin1(kType), QStringLiteral("lp"), ChosenThumbprint(), answer,
                              status);
    });
    if (status != 201) {
        std::fprintf(stderr, "the send failed: %s\n", qPrintable(answer));
        return std::nullopt;
    }
    return seconds;
}

QStringList ToolsArgs(const BenchSigner &)
{
    return {g.tools.openssl, g.tools.curl, g.dir, TestCa::Instance().CaPemPath(), g.url};
}

double MedianOf(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0 : seconds[seconds.size() / 2];
}

// The parts of the send with each key: encoding, signature and envelope; then the POST alone.
void PrintParts(int runs)
{
    const QByteArray bytes = g.document.toUtf8();
    for (const BenchSigner *signer : {&g.rsa, &g.gost}) {
        const UseSigner use(*g.form, *signer);
        std::vector<double> wrap;
        QByteArray envelope;
        for (int i = 0; i < runs; ++i)
            wrap.push_back(*TimedRun([&] {
                const QByteArray utf8 = g.document.toUtf8();
                envelope = TrueApiDocument(utf8, CreateSignOfBytes(*g.form, utf8), QString::fromLatin1(kType));
            }));
        std::printf("  parts (%s): signature and envelope %.1f ms (median)\n",
                    signer->gost ? "GOST 2012-256" : "RSA-2048", MedianOf(wrap) * 1e3);
        if (signer->gost)
            continue;
        WebRequest r;
        r.method = QStringLiteral("POST");
        r.path = QStringLiteral("/api/v3/true-api/lk/documents/create");
        r.query = QStringLiteral("?pg=lp");
        r.keepAlive = 100;
        r.body = envelope;
        std::vector<double> post;
        for (int i = 0; i < runs; ++i) {
            const std::optional<double> seconds = TimedRun([&] { return SendRequest(r).status == 201; });
            if (!seconds) {
                std::fprintf(stderr, "the POST alone got no 201\n");
                return;
            }
            post.push_back(*seconds);
        }
        std::printf("  parts: the POST of the %.1f MB envelope alone %.1f ms (median)\n", double(envelope.size()) / 1e6,
                    MedianOf(post) * 1e3);
    }
    g.server->TakeDocument();
}

} // namespace

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/korvana-send-bench-XXXXXX"));
    if (!UseProgramHome(home))
        return 1;
    QApplication app(argc, argv);

    const int runs = PairedRunCount();
    g.codes = BenchCodeCount();
    const QByteArray content = QByteArray::fromStdString(MakeDocument(g.codes));
    g.document = QString::fromUtf8(content);
    g.bodyBytes = content.size();
    if (!WriteFile(home.filePath(QStringLiteral("body.json")), content)) {
        std::fprintf(stderr, "cannot set up the bench\n");
        return 1;
    }
    // The server shows the test CA's certificate for 127.0.0.1; the settings trust that CA.
    TrueApiStage stage(kType);
    if (!stage.Start(g, home.path(), QStringLiteral("lp")))
        return 1;
    if (!g.tools.Found()) {
        std::printf("openssl or curl not found: the comparison is skipped\n");
        return 0;
    }
    const bool same = CompareSides(
        g, runs, QString::fromLatin1(kToolsBodyScript) + QString::fromLatin1(kToolsSendScript), NewDocTrueApi,
        ToolsArgs,
        [](const char *key) {
            return QStringLiteral(
                       "Document of %1 codes (%2 MB) signed and sent, %3: DocumentSender::Post vs openssl cms "
                       "-sign + openssl base64 + curl")
                .arg(g.codes)
                .arg(double(g.bodyBytes) / 1e6, 0, 'f', 1)
                .arg(QLatin1String(key))
                .toStdString();
        },
        1.5);
    PrintParts(runs);
    return same ? 0 : 1;
}
