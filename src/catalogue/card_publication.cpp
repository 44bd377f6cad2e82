// Publishing the listed cards: every card waiting for a signature in batches, or the one
// card of the pop-up menu, signed with the participant's certificate.
#include "catalogue/card_form.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/publication_rules.h"
#include "connection/national_system.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "services/catalogue_request.h"
#include "services/service_texts.h"
#include "widgets/busy.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace {

// The catalogue needs a moment between the documents and their signatures, and between batches.
constexpr int kWaitBeforeSigning = 500;
constexpr int kWaitAfterBatch = 1000;

const QString kNoConnection = kTrueApiUnreachable + QStringLiteral("\r\nПовторите попытку позднее");
const QString kNotSigned = QStringLiteral("Не получилось подписать карточки");
const QString kUnreadableCardDocuments = QStringLiteral("Произошла ошибка при разборе ответа. Попробуйте позже.");

// A text for the error panel as its lines: each CR LF one line break.
void AppendSignLines(QPlainTextEdit *memo, const QString &text)
{
    memo->appendPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool AskToGoOn(const QString &problem)
{
    return CurrentDialogs().AskDialog(QStringLiteral("ВНИМАНИЕ!!!\r\n") + problem
                                          + QStringLiteral("\r\nПродолжаем подписание?"),
                                      MsgDlgType::Warning, mbOK | mbCancel)
           == mrOk;
}

// The chosen certificate's signature; a signing that fails leaves its text on the error
// panel and an empty signature, so the batch is not posted.
nk::SignBytes Signer(QPlainTextEdit *errors)
{
    return [errors](const QByteArray &bytes) {
        try {
            return SignByChosenCertificate(bytes);
        } catch (const std::exception &e) {
            errors->appendPlainText(QString::fromUtf8(e.what()));
            return QString();
        }
    };
}

// Why a batch's documents can't be posted; empty when the body is ready.
QString BodyProblem(const nk::SignBody &body, NkCall call)
{
    switch (body.outcome) {
    case nk::SignBody::Outcome::Ready: return QString();
    case nk::SignBody::Outcome::Unreadable: return nk::NkUnreadableReplyText(200, call);
    case nk::SignBody::Outcome::EmptySignature: return kNotSigned;
    case nk::SignBody::Outcome::NoDocuments:
        return QStringLiteral("Национальный каталог не прислал документов карточек")
               + (body.errors.isEmpty() ? QString() : QStringLiteral(": ") + body.errors.join(QStringLiteral("; ")));
    }
    return kNotSigned;
}

} // namespace

void CardForm::ConnectPublication()
{
    connect(sbSignAll, &QPushButton::clicked, this, &CardForm::sbSignAllClick);
    connect(N4, &QAction::triggered, this, &CardForm::N4Click);
    connect(sbOpenNK, &QToolButton::clicked, this, &CardForm::sbOpenXLSXClick);
    connect(sbSaveXlsx, &QToolButton::clicked, this, &CardForm::sbSaveXlsxClick);
}

void CardForm::sbSignAllClick()
{
    const int entry = cbStatOtbor->findText(QString::fromUtf8(nk::kAwaitsSigning));
    if (entry >= 0) {
        cbStatOtbor->setCurrentIndex(entry);
        cbStatOtborSelect();
    }
    const QStringList gtins = nk::CardsAwaitingSignature(m_d, sgNK->Table());
    if (gtins.isEmpty()) {
        ShowMessage(QString::fromUtf8(nk::kNothingToPublish));
        return;
    }
    pb1->setRange(0, std::max(nk::CountAwaitingSignature(m_d, sgNK->Table()), 1));
    pb1->setValue(0);
    pb1->show();
    pErr->show();
    // A run the user or the network stops keeps the error panel up with what the batches
    // before came to; one the signing stops hides it.
    const auto endRun = [this](bool hideErrors) {
        pb1->reset();
        pb1->hide();
        if (hideErrors)
            pErr->hide();
    };

    const nk::PublicationRules &rules = m_d.publication;
    nk::SignRun run(int(gtins.size()), m_d.status0Text, rules.wording, rules.status504Text, rules.signNoReplyText);
    const nk::SignBytes sign = Signer(mmErr);
    const QList<QStringList> batches = nk::SignBatches(gtins);
    {
        HourglassScope busy;
        for (int i = 0; i < batches.size(); ++i) {
            const QStringList &batch = batches[i];
            // After the last batch there is nothing to go on with: nothing is asked.
            const bool last = i + 1 == batches.size();
            const WebReply documents = GetProductDocuments(batch, ProducerApiKey, m_d.calls);
            if (documents.status == 0) {
                endRun(false);
                ShowMessage(kNoConnection);
                return;
            }
            if (documents.status != 200) {
                const QString problem =
                    QStringLiteral("Ошибка %1 (%2) при получении xml карточек товаров")
                        .arg(QString::number(documents.status),
                             nk::NkHttpStatusText(documents.status, m_d.status0Text, m_d.publication.status504Text));
                AppendSignLines(mmErr, run.Dropped(batch, problem));
                if (!last && !AskToGoOn(problem)) {
                    endRun(false);
                    return;
                }
                continue;
            }
            pb1->setValue(std::min(pb1->value() + int(batch.size()), pb1->maximum()));
            QCoreApplication::processEvents();
            Wait(kWaitBeforeSigning);
            const nk::SignBody body = nk::BuildSignedXmls(documents.body, sign);
            if (body.outcome == nk::SignBody::Outcome::Ready) {
                QCoreApplication::processEvents();
                const WebReply posted = SendSignedProducts(body.documents, m_d.calls);
                AppendSignLines(mmErr, run.Posted(batch, posted.status, posted.text));
            } else {
                // Nothing of the batch is posted; its line says why.
                AppendSignLines(mmErr, run.Dropped(batch, BodyProblem(body, NkCall::ProductDocuments)));
                // A batch without documents has nothing to sign: the run goes on unasked.
                if (!last && body.outcome != nk::SignBody::Outcome::NoDocuments && !AskToGoOn(kNotSigned)) {
                    endRun(true);
                    return;
                }
            }
            if (!last)
                Wait(kWaitAfterBatch);
        }
    }
    // Said while the error panel still shows every batch's line: all signed, or how many were not.
    ShowMessage(run.Closing());
    endRun(true);
    if (m_d.publication.detailsAfterRun)
        sbRekClick();
    QCoreApplication::processEvents();
}

void CardForm::N4Click()
{
    const int gtinColumn = int(m_d.listColumns.indexOf(QStringLiteral("GTIN")));
    const QString gtin = sgNK->Cells(gtinColumn, sgNK->Row());
    nk::SignBody body;
    QString answer;
    {
        HourglassScope busy;
        const nk::PublicationRules &rules = m_d.publication;
        const WebReply documents = NkGetCardDocuments(gtin, m_d.calls);
        if (documents.status == 0 && !rules.oneCardNoReplyText.isEmpty()) {
            ShowMessage(rules.oneCardNoReplyText);
            return;
        }
        if (documents.status != 200) {
            ShowMessage(QStringLiteral("Ошибка (%1) ").arg(documents.status)
                        + nk::NkHttpStatusText(documents.status, m_d.status0Text, rules.status504Text));
            return;
        }
        body = nk::BuildSignedXmls(documents.body, Signer(mmErr));
        if (body.outcome == nk::SignBody::Outcome::Ready) {
            const WebReply posted = SendSignedProducts(body.documents, m_d.calls);
            answer = nk::SignAnswerText(rules.wording, posted.status, posted.text, m_d.status0Text, rules.status504Text,
                                        rules.signNoReplyText);
        }
    }
    switch (body.outcome) {
    case nk::SignBody::Outcome::Ready: ShowMessage(answer); break;
    case nk::SignBody::Outcome::Unreadable: ShowMessage(kUnreadableCardDocuments); return;
    case nk::SignBody::Outcome::EmptySignature: ShowMessage(kNotSigned); break;
    case nk::SignBody::Outcome::NoDocuments:
        // The catalogue's errors below say why; without them the user is told there was nothing to sign.
        if (body.errors.isEmpty())
            ShowMessage(BodyProblem(body, NkCall::CardDocuments));
        break;
    }
    if (!body.errors.isEmpty())
        ShowMessage(QStringLiteral("Ошибки при подписании карточек: \r\n") + body.errors.join(QStringLiteral("\r\n"))
                    + QStringLiteral("\r\n"));
}
