/*
 * Generates two key pairs, a self-signed authority and a server certificate signed by it, then
 * writes both certificates and the server's key as PEM. OpenSSL objects sit in unique_ptrs, so an
 * early return frees them. The authority's key is never written and is gone once make returns, so
 * no further certificate can be signed with it later.
 */
#include "support/TestCa.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace {

template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

Key newKey() {
    return Key(EVP_EC_gen("P-256"));
}

bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context gives the extension code both certificates: "hash" is computed from the
    // subject's public key, and "keyid" is copied from the issuer's key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding worked.
    X509_EXTENSION_free(ext);
    return added;
}

// A certificate for `subjectKey` named `commonName`, signed by issuerKey as
// issuer (itself when issuer is null).
Cert newCertificate(EVP_PKEY* subjectKey, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                    long serial, bool authority) {
    Cert cert(X509_new());
    // Version numbers start at zero: 2 means X.509 v3, the version that allows extensions.
    if (!cert || X509_set_version(cert.get(), 2) != 1)
        return nullptr;
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    // The key must be set before the extensions, because the authority's key identifier is a hash
    // of it.
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject name has to be filled in before
    // it is copied as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    const bool extended =
        authority
            ? addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                  addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                  addExtension(cert.get(), signer, NID_subject_key_identifier, "hash")
            : addExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE") &&
                  addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
                  addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
                  addExtension(cert.get(), signer, NID_subject_alt_name,
                               "IP:127.0.0.1,DNS:localhost") &&
                  addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's length, so zero or less means failure.
    if (!extended || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0)
        return nullptr;
    return cert;
}

// Writes the certificate when cert is set, otherwise the key, unencrypted since no cipher is
// passed.
bool writePem(const QString& path, X509* cert, EVP_PKEY* key) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written =
        cert ? PEM_write_X509(file, cert) == 1
             : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose runs first so the file is closed even after a failed write, and its result counts
    // because buffered data may only fail to reach the disk here.
    return std::fclose(file) == 0 && written;
}

} // namespace

TestCa TestCa::make(const QString& folder, const QString& name) {
    const Key caKey = newKey();
    const Key serverKey = newKey();
    if (!caKey || !serverKey)
        return {};
    const QByteArray caName = name.toUtf8();
    // The authority has to exist first, as the server certificate takes its issuer name and key
    // identifier from it. Serials 1 and 2 keep the two distinct under one issuer.
    const Cert ca = newCertificate(caKey.get(), caName.constData(), nullptr, caKey.get(), 1, true);
    if (!ca)
        return {};
    const Cert server =
        newCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
    if (!server)
        return {};
    const QDir dir(folder);
    TestCa out;
    out.caFile = dir.filePath(QStringLiteral("ca.pem"));
    out.certificateFile = dir.filePath(QStringLiteral("server.pem"));
    out.keyFile = dir.filePath(QStringLiteral("server.key"));
    // Stops at the first failed write, for example when the folder does not exist. Files already
    // written stay there, but the empty result makes ok() false.
    if (!writePem(out.caFile, ca.get(), nullptr) ||
        !writePem(out.certificateFile, server.get(), nullptr) ||
        !writePem(out.keyFile, nullptr, serverKey.get()))
        return {};
    return out;
}
