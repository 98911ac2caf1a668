#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// The protected store for secrets (the saved login's password). Keychain on
// phones, Secret Service on Linux, through QtKeychain. There is no insecure
// fallback: when the platform store is not available the calls fail.
// Callbacks may run later (QtKeychain jobs are asynchronous) or at once. The
// platform store lives in a module loaded with the first call; when it cannot
// be loaded every call fails.
class CredentialStore {
public:
    using OnRead = std::function<void(std::optional<QString> secret)>; // nullopt: none or error
    using OnDone = std::function<void(bool ok)>;

    virtual ~CredentialStore() = default;
    virtual void read(const QString& key, OnRead done) = 0;
    virtual void write(const QString& key, const QString& secret, OnDone done) = 0;
    virtual void remove(const QString& key, OnDone done) = 0;

    static CredentialStore& current();
    static void install(CredentialStore* store); // not owned; nullptr restores the default
};

// The module's entry point (marvino_keychain, the QtKeychain store): a new
// store, owned by the caller.
extern "C" {
using MarvinoKeychainFactory = CredentialStore* (*)();
}
inline constexpr const char* kKeychainFactory = "marvino_keychain_store";

// For tests: secrets in memory, answered at once; can be set to fail.
class MemoryCredentialStore final : public CredentialStore {
public:
    void read(const QString& key, OnRead done) override;
    void write(const QString& key, const QString& secret, OnDone done) override;
    void remove(const QString& key, OnDone done) override;
    bool failing = false;
    std::optional<QString> secretFor(const QString& key) const;

private:
    QHash<QString, QString> m_secrets;
};
