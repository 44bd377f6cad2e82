#pragma once
// What the benchmarks of one document filed with the True API share: the document
// creation on 127.0.0.1, the window that sends with a chosen key, and the tools' run of
// `openssl cms -sign`, `openssl base64` and `curl` after the tools have built the body.
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"

#include <QComboBox>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "bench_document.h"
#include "bench_server.h"

namespace {

// The signing, the envelope and the POST, after the body-building part of a tools' script
// has written $dir/body.json and set $openssl, $curl, $dir, $ca, $url and $type; the
// remaining arguments are the options of `openssl cms -sign`.
const char kToolsSendScript[] = R"(
"$openssl" cms -sign -in "$dir/body.json" -out "$dir/body.sig" "$@"
{
  printf '{"document_format":"MANUAL","product_document":"'
  "$openssl" base64 -A -in "$dir/body.json"
  printf '","signature":"'
  "$openssl" base64 -A -in "$dir/body.sig"
  printf '","type":"%s"}' "$type"
} > "$dir/envelope.json"
"$curl" -sS --fail --cacert "$ca" -H "Authorization: Bearer bench-token" \
  -H "Content-Type: application/json;charset=UTF-8" --data-binary "@$dir/envelope.json" "$url" -o "$dir/reply.txt"
)";

// The True API's document creation on 127.0.0.1: answers 201 with a new id and keeps the
// document of the last envelope of the given type.
class CreateServer
{
public:
    explicit CreateServer(QByteArray type) : m_type(std::move(type)) { }
    bool Start(const TestCertificate &certificate) { return m_server.Start(certificate); }
    quint16 Port() const { return m_server.Port(); }
    // The Base64 document of the last envelope; empty when none was read.
    QByteArray TakeDocument()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_document, QByteArray());
    }

private:
    const QByteArray m_type;
    QMutex m_mutex;
    int m_count = 0;
    QByteArray m_document;
    // Last, so it stops before what it writes goes.
    BenchTlsServer m_server{[this](QByteArrayView body) {
        const nlohmann::json envelope =
            nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        QMutexLocker lock(&m_mutex);
        m_document.clear();
        if (envelope.is_object() && envelope.value("type", "") == m_type.toStdString())
            m_document = QByteArray::fromStdString(envelope.value("product_document", ""));
        return BenchReply{"201 Created", "text/plain", "doc-" + QByteArray::number(++m_count)};
    }};
};

// One side of a comparison: its best time and the document the server got from its last run.
struct Side {
    double best = std::numeric_limits<double>::max();
    QByteArray document; // Base64, as the server got it
};

inline double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The certificate chosen in the window's hidden list signs what it sends.
class UseSigner
{
public:
    UseSigner(TSUZ_Form &form, const BenchSigner &signer)
        : m_form(form),
          m_saved(form.TabSheet2->cmbThumbprint->currentText())
    {
        m_form.TabSheet2->cmbThumbprint->setEditText(signer.thumbprint);
    }
    ~UseSigner() { m_form.TabSheet2->cmbThumbprint->setEditText(m_saved); }

private:
    TSUZ_Form &m_form;
    QString m_saved;
};

// The tools of the comparison, found on the PATH.
struct BenchTools {
    QString jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    bool Found() const { return !jq.isEmpty() && !openssl.isEmpty() && !curl.isEmpty(); }
};

// The settings that point the window's True API at the server and sign with `signer`, and
// the token of a signed-in user.
inline bool UseTrueApiServer(const QString &home, const CreateServer &server, const BenchSigner &signer)
{
    CurrentToken = QStringLiteral("bench-token");
    return WriteFile(home + QStringLiteral("/Korvana.ini"),
                     (BenchHostsSettings(QStringLiteral("TrueApi"), server.Port(), TestCa::Instance().CaPemPath())
                      + QStringLiteral("[CRPT]\r\nThumbPrint=") + signer.thumbprint + QStringLiteral("\r\n"))
                         .toUtf8());
}

// A document is only sent after the sign-in, whose exchanges have loaded the system CA
// list and the TLS library: one untimed small send with each key stands for it.
inline bool FirstSends(TSUZ_Form &form, CreateServer &server, const QString &type, const QString &group,
                       std::initializer_list<const BenchSigner *> signers)
{
    for (const BenchSigner *signer : signers) {
        const UseSigner use(form, *signer);
        QString answer;
        int status = 0;
        form.NewDocTrueApi(QStringLiteral("{}"), type, answer, status, group);
        if (status != 201) {
            std::fprintf(stderr, "the first send failed: %s\n", qPrintable(answer));
            return false;
        }
    }
    server.TakeDocument();
    return true;
}

// The options of `openssl cms -sign` as CmsSignArgs gives them, without "cms -sign" and
// the files, which the tools' script gives.
inline QStringList ToolsSignOptions(const BenchSigner &signer)
{
    QStringList signing = CmsSignArgs(signer, QString(), QString()).mid(2);
    for (const QString &option : {QStringLiteral("-in"), QStringLiteral("-out")})
        signing.remove(signing.indexOf(option), 2);
    return signing;
}

// Runs `/bin/sh -c script tools args...` once per iteration: the best time and the
// server's document of the last run go to `side`.
inline void TimeToolsScript(benchmark::State &state, const BenchTools &tools, const QString &script,
                            const QStringList &args, CreateServer &server, Side &side)
{
    if (!tools.Found()) {
        state.SkipWithError("jq, openssl or curl not found (scripts/packages.txt installs them)");
        return;
    }
    const QStringList all = QStringList{QStringLiteral("-c"), script, QStringLiteral("tools")} + args;
    for (auto _ : state) {
        QProcess run;
        const auto start = std::chrono::steady_clock::now();
        run.start(QStringLiteral("/bin/sh"), all);
        const bool ok = run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        if (!ok) {
            state.SkipWithError(run.readAllStandardError().constData());
            return;
        }
        side.best = std::min(side.best, seconds);
    }
    side.document = server.TakeDocument();
}

// Registers a benchmark of `runs` iterations timed in milliseconds of real time.
template <class... Args>
void RegisterRuns(const std::string &name, int runs, Args &&...args)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->Iterations(runs)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace
