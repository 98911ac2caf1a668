#pragma once

// A certificate authority made at test time, and a server certificate it
// signs for 127.0.0.1, written as PEM files into a folder of the caller:
//
//   QTemporaryDir dir;
//   const TestCa ca = TestCa::make(dir.path());  // ca.pem, server.pem, server.key
//   ASSERT_TRUE(ca.ok());
//
// Keys are P-256; the certificates last a day from an hour ago.

#include <QString>

struct TestCa {
    QString caFile;          // the authority's certificate
    QString certificateFile; // the server's certificate (IP 127.0.0.1, DNS localhost)
    QString keyFile;         // the server's private key

    bool ok() const { return !caFile.isEmpty(); }
    // Empty paths when anything failed. `name` sets the authority's common name,
    // so two authorities made in one test differ.
    static TestCa make(const QString& folder,
                       const QString& name = QStringLiteral("Marvino test CA"));
};
