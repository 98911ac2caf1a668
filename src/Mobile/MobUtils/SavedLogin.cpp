/*
 * Splits the saved login between a record, for the e-mail and account choice, and the credential
 * store, for the password. Loading takes one of two paths: a password found in the record is
 * removed, handed to the store and passed on directly; otherwise the store is asked and the
 * callback runs when it answers. Failed store writes are reported through trackError() and do not
 * reach the caller.
 */
#include "Mobile/MobUtils/SavedLogin.h"

#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"

#include <QPointer>

namespace {
const QString kEmail = QStringLiteral("email");
const QString kAccount = QStringLiteral("account");
const QString kPassword = QStringLiteral("password");
} // namespace

void SavedLogin::load(QObject* context, OnLoaded done) {
    QVariantMap record = Records::store().read(recordName);
    Data data;
    data.email = record.value(kEmail).toString();
    data.account = record.value(kAccount).toString();

    if (record.contains(kPassword)) {
        const QString clear = record.value(kPassword).toString();
        // The clear copy goes first, whatever the store then says: a password
        // must not stay readable in the record for another run.
        record.remove(kPassword);
        Records::store().write(recordName, record);
        // An empty password is wiped from the record but not moved, and data.password stays unset.
        if (!clear.isEmpty()) {
            CredentialStore::current().write(passwordKey, clear, [](bool ok) {
                if (!ok) {
                    MobUtils::trackError(QStringLiteral("SavedLogin"),
                                         QStringLiteral("password not moved to the store"));
                }
            });
            data.password = clear;
        }
        done(data);
        return;
    }

    // The store may answer after context is gone, so a QPointer watches it. The lambda is mutable
    // because it adds the secret to its own copy of data.
    QPointer<QObject> guard(context);
    CredentialStore::current().read(passwordKey,
                                    [guard, data, done](std::optional<QString> secret) mutable {
                                        if (!guard) {
                                            return;
                                        }
                                        data.password = std::move(secret);
                                        done(data);
                                    });
}

void SavedLogin::save(const QString& email, const QString& account, const QString& password) {
    // The map names just these two keys, which keeps the password out of the record.
    Records::store().write(recordName, QVariantMap{{kEmail, email}, {kAccount, account}});
    CredentialStore::current().write(passwordKey, password, [](bool ok) {
        if (!ok) {
            MobUtils::trackError(QStringLiteral("SavedLogin"),
                                 QStringLiteral("password not saved in the store"));
        }
    });
}

QString SavedLogin::otherEmail() {
    return Records::store().read(otherRecordName).value(kEmail).toString();
}
