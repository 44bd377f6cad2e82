#pragma once
// What the benchmarks of one document filed with the True API share: the document
// creation on 127.0.0.1, the window that sends with a chosen key, the tools' run of
// `openssl cms -sign`, `openssl base64` and `curl` after the tools have built the body,
// and the comparison of the two sides with each key.
#include "connection/core/document_sender.h"
#include "connection/national_system.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "core/shared_state.h"

#include <QComboBox>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// One side of a comparison: the document the server got from its last run.
struct Side {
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
        DocumentSender().Post(QStringLiteral("{}"), type, group, ChosenThumbprint(), answer, status);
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

// The tools' script as a reader can run it: `/bin/sh -c script tools args...`.
inline std::string ToolsScriptCommand(const QString &script, const QStringList &args)
{
    std::vector<std::string> words{"/bin/sh", "-c", script.toStdString(), "tools"};
    for (const QString &arg : args)
        words.push_back(arg.toStdString());
    return ShellCommand(words);
}

// One run of `/bin/sh -c script tools args...`: its seconds, or nothing (said on stderr).
inline std::optional<double> RunToolsScript(const QString &script, const QStringList &args)
{
    QProcess run;
    const auto start = std::chrono::steady_clock::now();
    run.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("tools")} + args);
    const bool ok = run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    if (!ok) {
        std::fprintf(stderr, "the tools failed: %s\n", run.readAllStandardError().constData());
        return std::nullopt;
    }
    return seconds;
}

// What the runs of a comparison share with main: one document filed by the program and by
// the tools, once with each key.
struct TrueApiComparison {
    QString dir; // the tools' work folder
    QString url; // the server's document creation, for the tools
    BenchTools tools;
    BenchSigner rsa, gost;
    TSUZ_Form *form = nullptr;
    CreateServer *server = nullptr;
    qint64 bodyBytes = 0;    // of the program's last body
    Side ours[2], theirs[2]; // [0] RSA, [1] GOST
};

// The server and the window a comparison sends through. main holds it, so both go before
// the application does.
class TrueApiStage
{
public:
    explicit TrueApiStage(const char *type) : m_type(type), m_server(m_type) { }

    // The two signers in `home`, the server started, the settings pointing the window's
    // True API at it (RSA signing), the window and one first send with each key; false,
    // said on stderr, when a step fails.
    bool Start(TrueApiComparison &c, const QString &home, const QString &group)
    {
        if (!AddSigners(home, c.rsa, c.gost) || !m_server.Start(TestCa::Instance().Server())
            || !UseTrueApiServer(home, m_server, c.rsa)) {
            std::fprintf(stderr, "cannot set up the bench\n");
            return false;
        }
        c.dir = home;
        c.url = QStringLiteral("https://127.0.0.1:%1/api/v3/true-api/lk/documents/create?pg=%2")
                    .arg(m_server.Port())
                    .arg(group);
        // After the settings: the window reads them as it is made.
        m_form = std::make_unique<TSUZ_Form>();
        c.form = m_form.get();
        c.server = &m_server;
        return FirstSends(*m_form, m_server, QString::fromLatin1(m_type), group, {&c.rsa, &c.gost});
    }

private:
    const QByteArray m_type;
    CreateServer m_server;
    // Last, so it goes before the server.
    std::unique_ptr<TSUZ_Form> m_form;
};

// Each key's paired runs of the program's side `ours(signer)` and the tools' script with
// `toolsArgs(signer)` (the options of `openssl cms -sign` after them), each goal line (within
// `goal` of the tools) labelled `label(key)`, and whether the server got the same document
// bytes from the last run of both sides. Returns whether it did with each key.
template <class Ours, class ToolsArgs, class Label>
bool CompareSides(TrueApiComparison &c, int runs, const QString &script, Ours ours, ToolsArgs toolsArgs, Label label,
                  double goal = 1.0)
{
    bool same = true;
    for (const BenchSigner *signer : {&c.rsa, &c.gost}) {
        const char *key = signer->gost ? "GOST 2012-256" : "RSA-2048";
        Side &mine = c.ours[signer->gost];
        Side &theirs = c.theirs[signer->gost];
        const QStringList args = toolsArgs(*signer) + ToolsSignOptions(*signer);
        const UseSigner use(*c.form, *signer);
        const PairedRuns paired = RunPaired(
            key,
            [&]() -> std::optional<double> {
                const std::optional<double> seconds = ours(*signer);
                mine.document = c.server->TakeDocument();
                return seconds;
            },
            [&]() -> std::optional<double> {
                const std::optional<double> seconds = RunToolsScript(script, args);
                theirs.document = c.server->TakeDocument();
                return seconds;
            },
            runs);
        ReportGoal(label(key), paired, goal, ToolsScriptCommand(script, args));
        const bool alike = !mine.document.isEmpty() && mine.document == theirs.document;
        std::printf("  documents of the two sides (%s): %s\n", key, alike ? "identical" : "DIFFER");
        same = same && alike;
    }
    return same;
}

} // namespace
