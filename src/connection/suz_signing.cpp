// Certificates of the national-system window and the three CAdES-BES signings.
#include "connection/suz_form.h"

#include "connection/core/certificate_subject.h"
#include "connection/core/document_signature.h"
#include "connection/national_system.h"
#include "connection/shell_links.h"
#include "connection/true_api_page.h"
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

namespace {

const QString kXSavedNotFound = QStringLiteral("Не найден сертификат сохраненный в настройках");

// Opens the settings on every call, so a thumbprint saved a moment ago by the sign-in is seen.
QString SavedThumbprint()
{
    TPlatformIniFile ini(SettingsFileName());
    return ReadSetting(ini, keys::ThumbPrint);
}

} // namespace

// Signs the UTF-8 bytes of text. A failure returns an empty string, and the user has been told by
// then: a missing certificate opens a message, any other failure goes to the error line.
QString TSUZ_Form::CreateSignTached(const QString &text, bool thumbprintFromSettings)
{
    const Signature s = SignAttached(
        thumbprintFromSettings ? SavedThumbprint() : TabSheet2->cmbThumbprint->currentText(), text.toUtf8());
    switch (s.result) {
    case CadesResult::Ok: return s.text;
    case CadesResult::CertificateNotFound: ShowMessage(s.error); return QString();
    case CadesResult::Failed: lbErr->setText(s.error); return QString();
    }
    return QString();
}

// The choice in the window wins, and the saved thumbprint stands in when nothing is chosen, for
// example while the list is empty.
QString ChosenThumbprintOf(const TSUZ_Form &form)
{
    const QString chosen = form.TabSheet2->cmbThumbprint->currentText();
    return chosen.isEmpty() ? SavedThumbprint() : chosen;
}

QString TSUZ_Form::CreateSign(const QString &text)
{
    return CreateSignOfBytes(*this, text.toUtf8());
}

// Takes raw bytes so that content which is not text is signed unchanged. CreateSign comes through
// here after its conversion to UTF-8.
QString CreateSignOfBytes(TSUZ_Form &form, const QByteArray &bytes)
{
    return DetachedSignatureOf(ChosenThumbprintOf(form), bytes, TimeStampAddress());
}

// Serves callers that have no window at hand: the thumbprint comes from ChosenThumbprint() instead
// of a form.
QString SignByChosenCertificate(const QByteArray &bytes)
{
    return DetachedSignatureOf(ChosenThumbprint(), bytes, TimeStampAddress());
}

// Makes a detached signature of SignData, with an empty time-stamp address and no fallback to the
// saved thumbprint. Callers should judge success by the returned text, since after a failure
// SignResult still holds the earlier signature.
QString TSUZ_Form::Create_X_Signature(const QString &text)
{
    Q_UNUSED(text); // callers put the text to sign into SignData
    const QString signature =
        DetachedSignatureOf(TabSheet2->cmbThumbprint->currentText(), SignData.toUtf8(), QString(), kXSavedNotFound);
    if (!signature.isEmpty()) // a missing certificate leaves the last signature as it was
        SignResult = signature;
    return signature;
}

// Fills four lists in parallel: the same index in each means the same certificate. An entry must
// be added to all four or to none, because the change handler copies the index from one list to
// the others.
void TSUZ_Form::ListCertificates()
{
    QList<StoreCertificate> store;
    if (!OpenCertificateStore(store, nullptr)) {
        // No store to list: the warning shows and the lists keep what they had.
        TabSheet2->Panel12->setMinimumHeight(50);
        TabSheet2->Panel12->show();
        TabSheet2->Panel13->hide();
        return;
    }
    TabSheet2->Panel12->hide();
    TabSheet2->Panel13->show();

    TPlatformIniFile ini(SettingsFileName());
    const QString saved = ReadSetting(ini, keys::ThumbPrint);
    tsSUZ->edFIO->setText(ReadSetting(ini, keys::OwnerPerson));

    QComboBox *const lists[] = {TabSheet2->cmbCertificates, TabSheet2->cmbThumbprint, TabSheet2->cmbINN,
                                TabSheet2->cmbPerson};
    for (QComboBox *list : lists)
        list->clear();

    // Read once, so all certificates are compared with the same moment.
    const QDateTime now = Now();
    int chosen = 0; // 1-based position of the saved certificate
    for (const StoreCertificate &c : store) {
        // A certificate that ends exactly now is left out as well.
        if (!(c.validTo > now))
            continue;
        const CertificateSubject subject = ReadCertificateSubject(c.subjectName);
        TabSheet2->cmbCertificates->addItem(
            subject.owner + QStringLiteral("   до ")
            + c.validTo.toLocalTime().date().toString(DateFormatSettings.ShortDateFormat));
        TabSheet2->cmbThumbprint->addItem(c.thumbprint);
        TabSheet2->cmbINN->addItem(subject.inn);
        TabSheet2->cmbPerson->addItem(subject.person);
        // The count is taken after the entry was added, so it is the entry's position from 1, and
        // 0 stays free to mean not found. Skipped certificates do not count.
        if (c.thumbprint == saved)
            chosen = TabSheet2->cmbThumbprint->count();
    }

    // If the saved certificate is the third one listed, chosen is 3 and the index 2. If it is not
    // listed, chosen is 0 and qMax turns -1 into 0, the first entry. Empty lists get -1, no
    // selection.
    const int index = TabSheet2->cmbCertificates->count() == 0 ? -1 : qMax(chosen - 1, 0);
    // Setting the index from code does not emit activated, so filling the lists does not run the
    // handlers that bring back the set-up button.
    for (QComboBox *list : lists)
        list->setCurrentIndex(index);
}

// Copies the index by position, which relies on ListCertificates having filled the lists in the
// same order.
void TSUZ_Form::cmbCertificatesChange()
{
    const int index = TabSheet2->cmbCertificates->currentIndex();
    TabSheet2->cmbThumbprint->setCurrentIndex(index);
    TabSheet2->cmbINN->setCurrentIndex(index);
    TabSheet2->cmbPerson->setCurrentIndex(index);
    // A new certificate needs the exchange set up again.
    TabSheet2->btnGetToken->show();
    TabSheet2->btnGetToken->setEnabled(true);
    TabSheet2->btnToken->hide();
    TabSheet2->cmbCertificates->setToolTip(TabSheet2->cmbCertificates->currentText());
}

void TSUZ_Form::cmbCertificatesClick()
{
    TabSheet2->cmbCertificates->setToolTip(TabSheet2->cmbCertificates->currentText());
}

void TSUZ_Form::cmbThumbprintChange()
{
    TabSheet2->cmbCertificates->setCurrentIndex(TabSheet2->cmbThumbprint->currentIndex());
}
