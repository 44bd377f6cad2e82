/*
 * Keeps secrets in a memory table and, while it answers, in the system's credential store. Reads
 * look in the table first and fill it from the store, so a secret is fetched once a run. The first
 * failure of the store, other than a missing entry, switches the whole module to memory until one
 * of the test functions resets the state.
 */
#include "platform/secret_store.h"

#include <QEventLoop>
#include <QHash>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Korvana");
QHash<QString, QString> g_memory;
bool g_memoryOnly = false;
bool g_storeAnswers = true; // false once the credential store failed to answer
bool g_memoryKept = false;  // a secret was kept in this run's memory only
bool g_memoryNoticed = false;

// Runs a keychain job to its end on the calling thread.
bool Run(QKeychain::Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Blocks the caller while other events are still handled; user input waits, so no click can
    // start new work meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

bool UseStore()
{
    return !g_memoryOnly && g_storeAnswers;
}

} // namespace

bool StoreSecret(const QString &name, const QString &value)
{
    g_memory.insert(name, value);
    if (UseStore()) {
        QKeychain::WritePasswordJob job(kService);
        // The job lives on the stack and its error is read after it finishes, so it must not
        // delete itself.
        job.setAutoDelete(false);
        job.setKey(name);
        job.setTextData(value);
        if (!Run(job))
            g_storeAnswers = false;
    }
    // Stays set once true. In the tests' memory-only mode g_storeAnswers remains true, so nothing
    // is flagged and the secret counts as kept.
    g_memoryKept = g_memoryKept || !g_storeAnswers;
    return g_storeAnswers;
}

QString LoadSecret(const QString &name)
{
    if (g_memory.contains(name) || !UseStore())
        return g_memory.value(name);
    QKeychain::ReadPasswordJob job(kService);
    job.setAutoDelete(false);
    job.setKey(name);
    if (Run(job)) {
        g_memory.insert(name, job.textData());
        return job.textData();
    }
    if (job.error() != QKeychain::EntryNotFound)
        g_storeAnswers = false;
    return QString();
}

void DeleteSecret(const QString &name)
{
    g_memory.remove(name);
    if (!UseStore())
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setAutoDelete(false);
    job.setKey(name);
    if (!Run(job) && job.error() != QKeychain::EntryNotFound)
        g_storeAnswers = false;
}

bool TakeMemoryOnlyNotice()
{
    if (!g_memoryKept || g_memoryNoticed)
        return false;
    g_memoryNoticed = true;
    return true;
}

void UseMemoryOnlySecrets(bool memoryOnly)
{
    g_memoryOnly = memoryOnly;
    g_storeAnswers = true;
    g_memoryKept = false;
    g_memoryNoticed = false;
    g_memory.clear();
}

void UseNoSecretStore()
{
    UseMemoryOnlySecrets(true);
    // Must follow the call above, which sets the flag back to true.
    g_storeAnswers = false;
}
