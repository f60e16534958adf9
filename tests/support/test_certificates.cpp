/*
 * Makes a certificate authority and a server certificate signed by it, and writes both with their
 * keys as PEM files. The CA comes first and signs itself; the server certificate then takes its
 * issuer name, key identifier and signature from it. Each file is built in a memory BIO and copied
 * to disk. OpenSSL objects sit in unique_ptrs, so every early return frees them, and a failure
 * travels up as null or false until writeInto turns it into a text.
 */
#include "support/test_certificates.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// One deleter for all three handle types: the overload is picked by the pointer's type.
struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;
using Bio = std::unique_ptr<BIO, Free>;

QString opensslError(const char* step) {
    char text[256] = {};
    // ERR_get_error takes the oldest entry off this thread's queue, so the text names the first
    // error recorded, not the last.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QStringLiteral("%1 failed: %2").arg(QLatin1String(step), QLatin1String(text));
}

bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context must name both certificates: "hash" is worked out from the subject's public key
    // and "keyid:always" from the issuer's key identifier. The subject's key therefore has to be
    // set before its extensions are added.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) {
        return false;
    }
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` under `issuer` (itself
// when null).
Certificate makeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                            EVP_PKEY* issuerKey,
                            std::initializer_list<std::pair<int, const char*>> extensions) {
    Certificate certificate(X509_new());
    // Versions count from zero, so 2 means X.509 v3, which extensions require. The validity starts
    // an hour back, which tolerates a clock slightly behind, and ends 30 * 24 * 60 * 60 =
    // 2,592,000 seconds from now.
    if (!certificate || X509_set_version(certificate.get(), 2) != 1 ||
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial) != 1 ||
        !X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60 * 60) ||
        !X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 60 * 60) ||
        X509_set_pubkey(certificate.get(), key) != 1) {
        return nullptr;
    }
    X509_NAME* name = X509_get_subject_name(certificate.get());
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                   0) != 1) {
        return nullptr;
    }
    // With no issuer the certificate names itself. Its subject must already be filled in, because
    // the issuer name is copied from it next.
    X509* signer = issuer ? issuer : certificate.get();
    if (X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer)) != 1) {
        return nullptr;
    }
    for (const auto& [nid, value] : extensions) {
        if (!addExtension(certificate.get(), signer, nid, value)) {
            return nullptr;
        }
    }
    // Signing comes last, since the signature covers the names, dates, key and extensions set
    // above. Success answers the signature's size, hence the test for <= 0.
    if (X509_sign(certificate.get(), issuerKey, EVP_sha256()) <= 0) {
        return nullptr;
    }
    return certificate;
}

// `write` fills a memory BIO and answers whether it could. `data` points into that BIO, which must
// stay alive until the file is written; a short write counts as a failure.
template <typename Write>
bool writePem(const QString& path, Write write) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || !write(bio.get())) {
        return false;
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data, size) == size;
}

}  // namespace

QString TestCertificates::writeInto(const QString& folder) {
    const Key caKey(EVP_EC_gen("P-256"));
    const Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) {
        return opensslError("making a P-256 key");
    }
    const Certificate ca =
        makeCertificate(caKey.get(), "Kolora development CA", 1, nullptr, caKey.get(),
                        {{NID_basic_constraints, "critical,CA:TRUE"},
                         {NID_key_usage, "critical,keyCertSign,cRLSign"},
                         {NID_subject_key_identifier, "hash"}});
    if (!ca) {
        return opensslError("making the CA certificate");
    }
    // Serial 2 keeps it apart from the CA's 1, as issuer and serial together identify a
    // certificate. Clients match the address they connect to against the alternative names, so a
    // new host has to be added there.
    const Certificate server =
        makeCertificate(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get(),
                        {{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                         {NID_basic_constraints, "CA:FALSE"},
                         {NID_key_usage, "digitalSignature,keyEncipherment"},
                         {NID_ext_key_usage, "serverAuth"},
                         {NID_authority_key_identifier, "keyid:always"}});
    if (!server) {
        return opensslError("making the server certificate");
    }
    const QDir dir(folder);
    // Each helper turns an object into a writer for writePem. The writers hold raw pointers, so
    // they may only run while the owners above are alive. The keys are written without a cipher
    // and need no passphrase to load.
    auto key = [](EVP_PKEY* k) {
        return [k](BIO* bio) {
            return PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        };
    };
    auto certificate = [](X509* c) {
        return [c](BIO* bio) { return PEM_write_bio_X509(bio, c) == 1; };
    };
    // Stops at the first failure; files written before it stay in the folder.
    if (!writePem(dir.filePath("ca.pem"), certificate(ca.get())) ||
        !writePem(dir.filePath("ca.key"), key(caKey.get())) ||
        !writePem(dir.filePath("server.pem"), certificate(server.get())) ||
        !writePem(dir.filePath("server.key"), key(serverKey.get()))) {
        return QStringLiteral("cannot write the certificates into %1").arg(folder);
    }
    return {};
}
