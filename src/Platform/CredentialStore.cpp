/*
 * Hands out the credential store in use: the installed one, or else a production store that
 * forwards to a platform module. A second store keeps secrets in memory and can be told to fail.
 * Where the module is not available, and in the memory store, the callback runs before the call
 * returns.
 */
#include "Platform/CredentialStore.h"

#include "Platform/Modulo.h"

#include <memory>

namespace {

// Not owned: whoever installs a store keeps it alive until another one, or nullptr, is installed.
CredentialStore* g_installed = nullptr;

// The platform store, from its module loaded on first use.
class ModuleCredentialStore final : public CredentialStore {
public:
    // Without a module the callback still runs, with no value, so a caller waiting for the answer
    // can go on.
    void read(const QString& key, OnRead done) override {
        if (CredentialStore* store = loaded())
            store->read(key, std::move(done));
        else if (done)
            done(std::nullopt);
    }
    void write(const QString& key, const QString& secret, OnDone done) override {
        if (CredentialStore* store = loaded())
            store->write(key, secret, std::move(done));
        else if (done)
            done(false);
    }
    void remove(const QString& key, OnDone done) override {
        if (CredentialStore* store = loaded())
            store->remove(key, std::move(done));
        else if (done)
            done(false);
    }

private:
    // Tries the module once: m_tried is set before the attempt, so a failure is logged a single
    // time and later calls get null at once.
    CredentialStore* loaded() {
        if (m_tried)
            return m_store.get();
        m_tried = true;
        QString why;
        if (const auto factory = reinterpret_cast<MarvinoKeychainFactory>(
                Modulo::entrata(QStringLiteral("marvino_keychain"), kKeychainFactory, &why)))
            m_store.reset(factory());
        else
            qWarning("CredentialStore: %s", qPrintable(why));
        return m_store.get();
    }

    bool m_tried = false;
    std::unique_ptr<CredentialStore> m_store;
};

} // namespace

CredentialStore& CredentialStore::current() {
    if (g_installed)
        return *g_installed;
    // Creating this store loads nothing; the module waits for the first read, write or remove.
    static ModuleCredentialStore production;
    return production;
}

void CredentialStore::install(CredentialStore* store) {
    g_installed = store;
}

// --------------------------------------------------------------- Memory

void MemoryCredentialStore::read(const QString& key, OnRead done) {
    if (!done)
        return;
    // A failing store and an unknown key give the same answer.
    if (failing || !m_secrets.contains(key))
        done(std::nullopt);
    else
        done(m_secrets.value(key));
}

void MemoryCredentialStore::write(const QString& key, const QString& secret, OnDone done) {
    // When failing, an earlier secret under the key stays as it was.
    if (!failing)
        m_secrets.insert(key, secret);
    if (done)
        done(!failing);
}

// Removing a key that is not there also reports success.
void MemoryCredentialStore::remove(const QString& key, OnDone done) {
    if (!failing)
        m_secrets.remove(key);
    if (done)
        done(!failing);
}

// Looks past failing, so it shows what is really held.
std::optional<QString> MemoryCredentialStore::secretFor(const QString& key) const {
    if (!m_secrets.contains(key))
        return std::nullopt;
    return m_secrets.value(key);
}
