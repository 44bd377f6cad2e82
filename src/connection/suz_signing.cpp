// Certificates of the national-system window and the three CAdES-BES signings.
#include "connection/suz_form.h"

#include "connection/certificate_subject.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "orders/order_station_page.h"
#include "platform/cert_store.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/detached_sign.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace {

const QString kXSavedNotFound = QStringLiteral("Не найден сертификат сохраненный в настройках");

QString SavedThumbprint()
{
    TPlatformIniFile ini(SettingsFileName());
    return ReadSetting(ini, keys::ThumbPrint);
}

// A failure of the signing layer itself reaches the caller, whose operation
// stops with the error box.
[[noreturn]] void RaiseSignError(const QString &error)
{
    throw std::runtime_error(error.toStdString());
}

// A detached signature, or empty after the message for a missing certificate
// (the signing's own text unless the caller has one); a failed signature
// raises its error.
QString DetachedSignature(const QString &thumbprint, const QByteArray &bytes, const QString &timeStamp,
                          const QString &notFoundMessage = QString())
{
    const Signature s = SignDetached(thumbprint, bytes, timeStamp);
    switch (s.result) {
    case CadesResult::Ok:
        return s.text;
    case CadesResult::CertificateNotFound:
        ShowMessage(notFoundMessage.isEmpty() ? s.error : notFoundMessage);
        return QString();
    case CadesResult::Failed:
        RaiseSignError(s.error);
    }
    return QString();
}

} // namespace

QString TSUZ_Form::CreateSignTached(const QString &text, bool thumbprintFromSettings)
{
    const Signature s =
        SignAttached(thumbprintFromSettings ? SavedThumbprint() : cmbThumbprint->currentText(), text.toUtf8());
    switch (s.result) {
    case CadesResult::Ok:
        return s.text;
    case CadesResult::CertificateNotFound:
        ShowMessage(s.error);
        return QString();
    case CadesResult::Failed:
        lbErr->setText(s.error);
        return QString();
    }
    return QString();
}

QString TSUZ_Form::CreateSign(const QString &text)
{
    return CreateSignOfBytes(*this, text.toUtf8());
}

QString CreateSignOfBytes(TSUZ_Form &form, const QByteArray &bytes)
{
    QString thumbprint = form.cmbThumbprint->currentText();
    if (thumbprint.isEmpty())
        thumbprint = SavedThumbprint();
    return DetachedSignature(thumbprint, bytes, TimeStampAddress());
}

QString TSUZ_Form::Create_X_Signature(const QString &text)
{
    Q_UNUSED(text); // callers put the text to sign into SignData
    const QString signature =
        DetachedSignature(cmbThumbprint->currentText(), SignData.toUtf8(), QString(), kXSavedNotFound);
    if (!signature.isEmpty()) // a missing certificate leaves the last signature as it was
        SignResult = signature;
    return signature;
}

void TSUZ_Form::ListCertificates()
{
    QList<StoreCertificate> store;
    if (!OpenCertificateStore(store, nullptr)) {
        // No store to list: the warning shows and the lists keep what they had.
        Panel12->setMinimumHeight(50);
        Panel12->show();
        Panel13->hide();
        return;
    }
    Panel12->hide();
    Panel13->show();

    TPlatformIniFile ini(SettingsFileName());
    const QString saved = ReadSetting(ini, keys::ThumbPrint);
    tsSUZ->edFIO->setText(ReadSetting(ini, keys::OwnerPerson));

    QComboBox *const lists[] = {cmbCertificates, cmbThumbprint, cmbINN, cmbPerson};
    for (QComboBox *list : lists)
        list->clear();

    const QDateTime now = Now();
    int chosen = 0; // 1-based position of the saved certificate
    for (const StoreCertificate &c : store) {
        if (!(c.validTo > now))
            continue;
        const CertificateSubject subject = ReadCertificateSubject(c.subjectName);
        cmbCertificates->addItem(subject.owner + QStringLiteral("   до ")
                                 + c.validTo.toLocalTime().date().toString(DateFormatSettings.ShortDateFormat));
        cmbThumbprint->addItem(c.thumbprint);
        cmbINN->addItem(subject.inn);
        cmbPerson->addItem(subject.person);
        if (c.thumbprint == saved)
            chosen = cmbThumbprint->count();
    }

    const int index = cmbCertificates->count() == 0 ? -1 : qMax(chosen - 1, 0);
    for (QComboBox *list : lists)
        list->setCurrentIndex(index);
}

void TSUZ_Form::cmbCertificatesChange()
{
    const int index = cmbCertificates->currentIndex();
    cmbThumbprint->setCurrentIndex(index);
    cmbINN->setCurrentIndex(index);
    cmbPerson->setCurrentIndex(index);
    // A new certificate needs the exchange set up again.
    btnGetToken->show();
    btnGetToken->setEnabled(true);
    btnToken->hide();
    cmbCertificates->setToolTip(cmbCertificates->currentText());
}

void TSUZ_Form::cmbCertificatesClick()
{
    cmbCertificates->setToolTip(cmbCertificates->currentText());
}

void TSUZ_Form::cmbThumbprintChange()
{
    cmbCertificates->setCurrentIndex(cmbThumbprint->currentIndex());
}
