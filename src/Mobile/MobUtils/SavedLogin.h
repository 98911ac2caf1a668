#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The saved login: the record "galmoro" holds the e-mail and the account
// choice; the password lives only in the protected credential store. A
// password that an older version left in the record in the clear is moved to
// the store and wiped from the record the first time the record is read.
class SavedLogin {
public:
    static inline const QString recordName = QStringLiteral("galmoro");
    static inline const QString otherRecordName = QStringLiteral("myGalmoro");
    static inline const QString passwordKey = QStringLiteral("galmoro/password");

    struct Data {
        QString email;
        QString account;                 // "primo", "secondo" or "" when none was stored
        std::optional<QString> password; // none: not in the store (or the store failed)
    };
    using OnLoaded = std::function<void(const Data& data)>;

    // Reads the record and then the store. done runs once, at once or later
    // (the store may answer asynchronously), and only while context lives.
    static void load(QObject* context, OnLoaded done);

    // Writes the e-mail and the account choice through at once, and the
    // password into the store.
    static void save(const QString& email, const QString& account, const QString& password);

    // The e-mail of the record "myGalmoro", which the app only reads.
    static QString otherEmail();
};
