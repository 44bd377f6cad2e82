#pragma once
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
struct WebRequest;

// The program keeps itself current from the maker's site: the update check
// (TMarkirovka::N12Click) offers TNewVers, which downloads the new program
// file and its detached signature on a worker thread, installs the file only
// when it is a later version than the running one and the signature of that
// version and those bytes verifies against the key built into the program,
// swaps it for the running one and ends the program.

// The program's own version, "major.minor.release.build".
QString ProgramVersionText();

// The new program file on the maker's site: "/files/Korvana.exe" on Windows,
// "/files/Korvana" elsewhere; its detached signature is that path + ".sig".
QString UpdateDownloadPath();
// The update's requests: the published version from the maker's site, the
// program file and its signature from the site's "www." host.
WebRequest UpdateVersionRequest();
WebRequest UpdateFileRequest();
WebRequest UpdateSignatureRequest();

// The file the update replaces: "Korvana.exe" beside the executable on
// Windows (the swap script renames that name), the executable itself
// elsewhere. KorvanaNew and KorvanaOld lie beside it, not in the settings
// folder.
QString UpdateProgramFile();
// The downloaded file's name until the swap: "KorvanaNew.exe" on Windows,
// "KorvanaNew" elsewhere.
QString UpdateNewFileName();

// The failure message of the download and the swap.
QString UpdateFailedText();

// True when published (surrounding white space aside) is a version
// "major.minor.release.build" later than local, compared number by number.
bool IsNewerVersion(const QString &published, const QString &local);

// True when signature is a valid Ed25519 signature of data by the update key.
bool VerifyUpdateSignature(const QByteArray &data, const QByteArray &signature);

// True when file may be installed as the release of the published version:
// the version is later than the running program's and the signature covers
// the file's name on the site, the version and the bytes (see the .cpp).
bool VerifyRelease(const QString &published, const QByteArray &file, const QByteArray &signature);

// Writes the swap and starts it (Windows: "Rem.bat" run by the console;
// elsewhere the files are renamed in place, which the running file allows),
// closes the new-version window and ends the process. False when writing or
// running fails; the program then goes on.
bool WriteSwapScript();

// Test seams: the public key the signatures are checked against (empty: the
// built-in one), and what ends the process (nullptr: the real exit).
void SetUpdateKeyForTest(const QByteArray &publicKeyPem);
void SetProcessExitForTest(std::function<void(int)> exitProcess);

// The new-version window: not modal, on top, freed when closed.
class TNewVers : public QDialog
{
    Q_OBJECT
public:
    explicit TNewVers(QWidget *parent = nullptr);
    ~TNewVers() override;

    void FormActivate();
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void Label2Click();
    void Label2MouseMove();

    QLabel *lbNewVers = nullptr;
    QLabel *lbMyVers = nullptr;
    QLabel *Label2 = nullptr; // the list of changes on the maker's site
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // The version offered, as published; the download installs only it.
    QString NewVersion;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The window while one is offered.
extern TNewVers *NewVers;
