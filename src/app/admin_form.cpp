/*
 * Hashes and checks the administrator password and runs the modal dialog that first sets it and
 * later asks for it before the print-journal path can change. HashAdminPassword and
 * AdminPasswordMatches share Pbkdf2 and one text form, so what the first writes the second can
 * read. A single OK button steps through the panels, guided by the AdminPassword global, the click
 * count and the filled fields; FormActivate resets the count and the password fields at each
 * showing. Accepted values go to the system settings and to the shared globals, so the next
 * opening sees them without a restart.
 */
#include "app/admin_form.h"

#include "core/shared_state.h"
#include "platform/dialogs.h"
#include "platform/system_settings.h"
#include "widgets/form_builder.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

// New hashes; a stored form names its own count, so the 100 000 of older
// hashes are still read.
constexpr int kIterations = 600000;
constexpr int kSaltBytes = 16;
// The full SHA-256 output, for new hashes; a stored hash may have another length, within the
// limits in AdminPasswordMatches.
constexpr int kHashBytes = 32;
// A stored form asking for more is damaged, not a reason to hang the window.
constexpr int kMaxIterations = 10000000;

// The main window's FormShow reads these two values back under the same names, so a rename here
// needs one there.
const QString kPasswordValue = QStringLiteral("ID_v");
const QString kJournalValue = QStringLiteral("ID_Path");

// Throws on failure, so no caller can take the zero-filled buffer for a hash.
QByteArray Pbkdf2(const QString &password, const QByteArray &salt, int iterations, int length)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

// Needed before QByteArray::fromHex, which skips characters that aren't hex instead of failing.
// "0a1f" passes as two bytes, "0a1" is refused for its odd length.
bool IsHex(const QString &text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// Reparents field and extra, so controls made without a parent belong to the panel from here on.
// The field takes the spare width; extra may be null.
QWidget *Panel(const char *name, const QString &caption, QWidget *field, QWidget *extra, QWidget *parent)
{
    auto *panel = ui::Make<QWidget>(name, parent);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(caption, panel));
    field->setParent(panel);
    layout->addWidget(field, 1);
    if (extra) {
        extra->setParent(panel);
        layout->addWidget(extra);
    }
    return panel;
}

} // namespace

QString HashAdminPassword(const QString &password)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for the password salt");
    const QByteArray hash = Pbkdf2(password, salt, kIterations, kHashBytes);
    // No part can contain "$", so splitting on it gives back exactly four: "pbkdf2", "600000", 32
    // hex digits of salt and 64 of hash.
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool AdminPasswordMatches(const QString &typed, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2") || !IsHex(parts[2]) || !IsHex(parts[3]))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // toInt clears ok for text and for a number too big for int, so just 1 to 10 000 000 goes on.
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // Counted in bytes, so 32 to 128 hex digits. The lower limit matters because the comparison
    // covers only the stored length: a one-byte hash would match about one password in 256.
    if (expected.size() < 16 || expected.size() > 64)
        return false;
    // Derives as many bytes as the stored hash has, so CRYPTO_memcmp reads within both buffers.
    const QByteArray actual = Pbkdf2(typed, salt, iterations, int(expected.size()));
    return CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(expected.size())) == 0;
}

TAdminForm::TAdminForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ввод пароля администратора"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    ui::Make(edParol, "edParol");
    edParol->setEchoMode(QLineEdit::Password);
    Panel1 = Panel("Panel1", QStringLiteral("Введите пароль администратора: "), edParol, nullptr, this);
    ui::Make(edParolDuble, "edParolDuble");
    edParolDuble->setEchoMode(QLineEdit::Password);
    Panel3 = Panel("Panel3", QStringLiteral("Повторите пароль администратора: "), edParolDuble, nullptr, this);
    ui::Make(Edit1, "Edit1");
    ui::Make(Button1, "Button1", QStringLiteral("<>"));
    Panel4 = Panel("Panel4", QStringLiteral("Введите путь для сохранения истории печати кодов маркировки:"), Edit1,
                   Button1, this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel3);
    layout->addWidget(Panel4);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::Make(BitBtn1, "BitBtn1", QStringLiteral("ОК"), this);
    BitBtn1->setDefault(true);
    ui::Make(SpeedButton1, "SpeedButton1", QStringLiteral("Отмена"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(SpeedButton1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TAdminForm::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TAdminForm::Button1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TAdminForm::SpeedButton1Click);
    Panel3->hide();
    Panel4->hide();
    resize(520, 120);
}

void TAdminForm::SetHeight(int h)
{
    resize(width(), h);
}

void TAdminForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TAdminForm::FormActivate()
{
    SetHeight(120);
    Panel1->show();
    Panel3->hide();
    Panel4->hide();
    edParol->clear();
    // A repeat left from an abandoned first use would stand in for the next one.
    edParolDuble->clear();
    edParol->setFocus();
    m_clicks = 0;
}

// With a password set, the first click checks it and shows the journal path, the second saves a
// changed path and accepts. On first use the clicks lead from the password to its repeat, then to
// the path, and the hash is stored once a path is filled in.
void TAdminForm::BitBtn1Click()
{
    if (!AdminPassword.isEmpty()) {
        // Checked again on the second click, when Panel1 is hidden, so edParol must keep its text
        // until then.
        if (!AdminPasswordMatches(edParol->text(), AdminPassword)) {
            reject();
            return;
        }
        ++m_clicks;
        Panel1->hide();
        Panel4->show();
        // Filled on the first click only: a refill on the second would overwrite the path the user
        // has just chosen.
        if (m_clicks == 1)
            Edit1->setText(PrintJournalFile);
        SetHeight(140);
        if (!Edit1->text().isEmpty() && Edit1->text() != PrintJournalFile) {
            WriteSystemValue(kJournalValue, Edit1->text());
            PrintJournalFile = Edit1->text();
        }
        if (m_clicks == 2)
            accept();
        return;
    }

    // First use: password, the same again, then the journal file.
    ++m_clicks;
    if (!edParol->text().isEmpty() && edParolDuble->text().isEmpty()) {
        Panel1->hide();
        Panel3->show();
        edParolDuble->setFocus();
    }
    if (!edParolDuble->text().isEmpty() && edParolDuble->text() == edParol->text()) {
        Panel4->show();
        Panel3->hide();
        SetHeight(height() + 10);
        // Returns before the m_clicks test below, so a second click with equal passwords waits for
        // a path instead of reporting a mismatch.
        if (Edit1->text().isEmpty())
            return;
        // Hashed before the first write: if this throws, neither the settings nor the globals have
        // changed.
        const QString stored = HashAdminPassword(edParol->text());
        WriteSystemValue(kPasswordValue, stored);
        WriteSystemValue(kJournalValue, Edit1->text());
        AdminPassword = stored;
        PrintJournalFile = Edit1->text();
        edParol->clear();
        edParolDuble->clear();
        accept();
        return;
    }
    if (m_clicks == 2) {
        ShowMessage(QStringLiteral("Введенные пароли не совпадают!"));
        edParol->clear();
        edParolDuble->clear();
        reject();
    }
}

void TAdminForm::Button1Click()
{
    QString name =
        CurrentDialogs().SaveFile(QStringLiteral("Выбор файла для ведения лога печати"), QString(),
                                  QStringLiteral("Файлы сохранения истории печати кодов (*.log)|*.log"), QString());
    if (name.isEmpty())
        return;
    // "print" becomes "print.log", while "print.txt" keeps its own suffix.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".log");
    Edit1->setText(name);
}

void TAdminForm::SpeedButton1Click()
{
    reject();
}
