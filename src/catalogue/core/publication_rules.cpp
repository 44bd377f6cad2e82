#include "catalogue/core/publication_rules.h"

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/catalogue_texts.h"
#include "core/string_table.h"
#include "services/catalogue_request.h"

namespace nk {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct ListedColumns {
    int gtin = -1;
    int detail = -1;
};

ListedColumns ListedColumnsOf(const CardDescriptor &d)
{
    return {int(d.listColumns.indexOf(QStringLiteral("GTIN"))),
            int(d.listColumns.indexOf(QStringLiteral("Подробный статус")))};
}

} // namespace

QStringList CardsAwaitingSignature(const CardDescriptor &d, const StringTable &table)
{
    const ListedColumns c = ListedColumnsOf(d);
    QStringList gtins;
    if (c.gtin < 0 || c.detail < 0)
        return gtins;
    const QString awaits = QString::fromUtf8(kAwaitsSigning);
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cells(c.detail, row).contains(awaits))
            gtins << table.Cells(c.gtin, row);
    return gtins;
}

int CountAwaitingSignature(const CardDescriptor &d, const StringTable &table)
{
    const ListedColumns c = ListedColumnsOf(d);
    if (c.detail < 0)
        return 0;
    const QString awaits = QString::fromUtf8(kAwaitsSigning);
    int count = 0;
    for (int row = 1; row < table.RowCount(); ++row)
        count += table.Cells(c.detail, row) == awaits ? 1 : 0;
    return count;
}

QList<QStringList> SignBatches(const QStringList &gtins, int size)
{
    QList<QStringList> batches;
    for (qsizetype i = 0; i < gtins.size(); i += size)
        batches << gtins.mid(i, size);
    return batches;
}

SignBody BuildSignedXmls(const QByteArray &reply, const SignBytes &sign)
{
    const NkDocuments read = NkReadDocuments(reply);
    SignBody body;
    body.errors = read.errors;
    if (!read.read)
        return body;
    if (read.xmls.isEmpty()) {
        body.outcome = SignBody::Outcome::NoDocuments;
        return body;
    }
    for (const NkDocumentXml &xml : read.xmls) {
        const QString signature = sign(xml.xml);
        if (signature.isEmpty()) {
            body.outcome = SignBody::Outcome::EmptySignature;
            body.unsignedGoodId = xml.goodId;
            body.documents.clear();
            return body;
        }
        body.documents.append({xml.goodId, QString::fromLatin1(xml.xml.toBase64()), signature});
    }
    body.outcome = SignBody::Outcome::Ready;
    return body;
}

SignRun::SignRun(int cards, const QString &status0Text) : m_cards(cards), m_status0Text(status0Text) { }

QString SignRun::BatchName(const QStringList &gtins) const
{
    return QStringLiteral("Пакет %1 (%2 карт.)").arg(m_batch).arg(gtins.size());
}

QString SignRun::Dropped(const QStringList &gtins, const QString &reason)
{
    ++m_batch;
    m_errors += int(gtins.size());
    const QString line = BatchName(gtins) + QStringLiteral(" не подписан: ") + reason;
    m_problems << line;
    return line;
}

QString SignRun::Posted(const QStringList &gtins, int status, const QString &reply)
{
    ++m_batch;
    const QString name = BatchName(gtins);
    if (status != 200) {
        m_errors += int(gtins.size());
        const QString line =
            name + QStringLiteral(": ошибка (%1) ").arg(status) + NkHttpStatusText(status, m_status0Text);
        m_problems << line;
        return line;
    }
    const NkPublication publication = NkReadPublication(reply);
    if (!publication.read) {
        // Whether anything was published can't be told: none is counted as signed.
        m_errors += int(gtins.size());
        const QString line = name + QStringLiteral(": ") + NkUnreadableReplyText(status, NkCall::PublishSigned);
        m_problems << line;
        return line;
    }
    m_signed += publication.signedCount;
    m_errors += int(publication.errors.size());
    QString line = name + QStringLiteral(": подписано %1").arg(publication.signedCount);
    if (!publication.errors.isEmpty()) {
        line += QStringLiteral(", ошибки: ") + publication.errors.join(QStringLiteral("; "));
        m_problems << name + QStringLiteral(": ") + publication.errors.join(QStringLiteral("; "));
    }
    return line;
}

QString SignRun::Summary() const
{
    QString text = QStringLiteral("Подписано карточек: %1 из %2").arg(m_signed).arg(m_cards);
    if (m_errors > 0)
        text += kCrLf + QStringLiteral("Ошибок: %1").arg(m_errors) + kCrLf + m_problems.join(kCrLf);
    return text;
}

} // namespace nk
