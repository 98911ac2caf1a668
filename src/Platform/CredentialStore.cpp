/*
 * Reads, writes and removes secrets by key, through QtKeychain jobs or in a hash in memory.
 * current() hands out the installed store, or a keychain one made at first use. A keychain call
 * builds a job with makeJob, connects the handler and starts it; the answer comes through the
 * callback when the job finishes, while the memory store answers before its call returns.
 */
#include "Platform/CredentialStore.h"

#include <qt6keychain/keychain.h>

namespace {

CredentialStore* g_installed = nullptr;

const QString kService = QStringLiteral("Marvino");

// Every job refuses QtKeychain's plain-file fallback: without a platform
// store the call fails rather than leave the secret readable on disk.
template <typename Job> Job* makeJob(const QString& key) {
    auto* job = new Job(kService);
    // The job deletes itself after finished, so the handlers may use the captured pointer but
    // nothing may keep it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

CredentialStore& CredentialStore::current() {
    if (g_installed)
        return *g_installed;
    static KeychainCredentialStore production;
    return production;
}

void CredentialStore::install(CredentialStore* store) {
    // Nothing resets this when a store is destroyed; install(nullptr) has to come before the store
    // goes.
    g_installed = store;
}

// ------------------------------------------------------------- Keychain

void KeychainCredentialStore::read(const QString& key, OnRead done) {
    auto* job = makeJob<QKeychain::ReadPasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [job, done = std::move(done)](QKeychain::Job*) {
                         if (!done)
                             return;
                         // A missing entry counts as an error too, so the caller cannot tell it
                         // from a failed store.
                         if (job->error() != QKeychain::NoError)
                             done(std::nullopt);
                         else
                             done(job->textData());
                     });
    job->start();
}

void KeychainCredentialStore::write(const QString& key, const QString& secret, OnDone done) {
    auto* job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [job, done = std::move(done)](QKeychain::Job*) {
                         if (done)
                             done(job->error() == QKeychain::NoError);
                     });
    job->start();
}

void KeychainCredentialStore::remove(const QString& key, OnDone done) {
    auto* job = makeJob<QKeychain::DeletePasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [job, done = std::move(done)](QKeychain::Job*) {
                         // Nothing to remove is as good as removed.
                         const bool ok = job->error() == QKeychain::NoError ||
                                         job->error() == QKeychain::EntryNotFound;
                         if (done)
                             done(ok);
                     });
    job->start();
}

// --------------------------------------------------------------- Memory

void MemoryCredentialStore::read(const QString& key, OnRead done) {
    if (!done)
        return;
    // contains tells a stored empty secret from none, since value gives an empty string for both.
    if (failing || !m_secrets.contains(key))
        done(std::nullopt);
    else
        done(m_secrets.value(key));
}

void MemoryCredentialStore::write(const QString& key, const QString& secret, OnDone done) {
    // While failing is set, an earlier secret stays untouched and the answer is false.
    if (!failing)
        m_secrets.insert(key, secret);
    if (done)
        done(!failing);
}

void MemoryCredentialStore::remove(const QString& key, OnDone done) {
    // Removing an absent key still answers true, as the keychain store does.
    if (!failing)
        m_secrets.remove(key);
    if (done)
        done(!failing);
}

// Ignores failing, so what is held can be checked even while the calls fail.
std::optional<QString> MemoryCredentialStore::secretFor(const QString& key) const {
    if (!m_secrets.contains(key))
        return std::nullopt;
    return m_secrets.value(key);
}
