// The protected store through QtKeychain (Keychain on phones, Secret Service
// on Linux): a module of its own (marvino_keychain), loaded with the first
// secret read or written, so that the app starts without QtKeychain mapped.
#include "Platform/CredentialStore.h"

#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Marvino");

// Every job refuses QtKeychain's plain-file fallback: without a platform
// store the call fails rather than leave the secret readable on disk.
template <typename Job> Job* makeJob(const QString& key) {
    auto* job = new Job(kService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

class KeychainCredentialStore final : public CredentialStore {
public:
    void read(const QString& key, OnRead done) override {
        auto* job = makeJob<QKeychain::ReadPasswordJob>(key);
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [job, done = std::move(done)](QKeychain::Job*) {
                             if (!done)
                                 return;
                             if (job->error() != QKeychain::NoError)
                                 done(std::nullopt);
                             else
                                 done(job->textData());
                         });
        job->start();
    }

    void write(const QString& key, const QString& secret, OnDone done) override {
        auto* job = makeJob<QKeychain::WritePasswordJob>(key);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, job,
                         [job, done = std::move(done)](QKeychain::Job*) {
                             if (done)
                                 done(job->error() == QKeychain::NoError);
                         });
        job->start();
    }

    void remove(const QString& key, OnDone done) override {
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
};

} // namespace

extern "C" Q_DECL_EXPORT CredentialStore* marvino_keychain_store() {
    return new KeychainCredentialStore;
}
