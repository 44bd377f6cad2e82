// The fake services on 127.0.0.1 for trying the program by hand: EDO lite's outgoing
// documents, the True API's sign-in, the counterparty look-ups and a certificate store with one signer. Prints the
// settings lines that point the program at them, then serves until killed.
//
//   build/tests/fake_stand >> "$KORVANA_HOME/Korvana.ini"   (an ini without [Hosts] and [Crypto])
#include "fake/edo_lite_fake.h"
#include "fake/edo_party_fake.h"
#include "fake/fake_services.h"
#include "fake/test_ca.h"
#include "fake/true_api_docs_fake.h"
#include "fake/true_api_fake.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The smallest PDF a viewer opens: one empty A4 page.
QByteArray StandPdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeService fake;
    TrueApiDocsFake::CertificateFolder store;
    const QString thumbprint = store.Add(QStringLiteral("signer"), {{"CN", "ООО Ромашка"}});

    // The program signs in with the store's signer.
    TrueApiFake::AnswerSignIn(fake, QStringLiteral("stand-token"), QStringLiteral("stand-token"));

    EdoLiteFake::OutgoingDocs outgoing(fake);
    outgoing.ScriptUpload(EdoLiteFake::UploadReply::Created);
    outgoing.ScriptSignature(EdoLiteFake::SignatureReply::Created);
    outgoing.SetPdf(StandPdf());

    fake.Answer(QStringLiteral("POST"), EdoPartyFake::kPartyPath, EdoPartyFake::Suggestion(EdoPartyFake::Company()));
    fake.Handle(QStringLiteral("GET"), EdoPartyFake::EdoIdPath(QString()) + QLatin1Char('*'),
                [](const FakeService::Request &request) {
                    const QString inn = request.path.section(QLatin1Char('/'), -1);
                    return EdoPartyFake::EdoId(QStringLiteral("2LT-") + inn);
                });

    QTextStream out(stdout);
    out << QStringLiteral("[Hosts]\nTrueApi=%1\nSuggestion=%1\nEdoLite=%1\nSuz=%1\nCatalogue=%1\nRegistry=%1\n"
                          "ExtraCA=%2\n[Crypto]\nCertStore=%3\n[CRPT]\nThumbPrint=%4\n")
               .arg(fake.Host(), TestCaPemPath(), store.Path(), thumbprint);
    out.flush();

    return app.exec();
}
