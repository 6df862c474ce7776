/*
 * Builds a throwaway certificate authority and four server certificates in memory with OpenSSL,
 * then writes them as PEM files. MakeTestCertificates drives it: Make assembles and signs each
 * certificate, using AddExtension for the extensions, and WritePem stores certificates and keys in
 * separate files. The authority has to exist first because it signs three of the four. Its private
 * key is never written, while one leaf key is shared by all four and saved beside each. The first
 * failure ends the run with a message and may leave earlier files in the folder.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace peers {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long DAY = 24 * 3600;

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context gives OpenSSL the two certificates from which values such as "hash" and
  // "keyid:always" are computed.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked.
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A certificate for `key`, signed by `issuerKey` under `issuer` (itself when null).
Cert Make(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
          const char* subjectAltName, long fromSeconds, long toSeconds, bool authority) {
  Cert cert(X509_new(), &X509_free);
  X509* x = cert.get();
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(x, 2);
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the serial non-negative within its eight bytes.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
  BN_free(bn);
  // Both offsets count from now, so a negative one lies in the past.
  X509_gmtime_adj(X509_getm_notBefore(x), fromSeconds);
  X509_gmtime_adj(X509_getm_notAfter(x), toSeconds);
  X509_set_pubkey(x, key);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // A self-signed certificate names itself as issuer, so its subject must be filled in before this
  // point.
  X509* signer = issuer != nullptr ? issuer : x;
  X509_set_issuer_name(x, X509_get_subject_name(signer));
  // The order matters: the key must be set before it can be hashed, and a self-signed certificate
  // takes its authority identifier from the subject identifier just added.
  bool ok = AddExtension(x, signer, NID_subject_key_identifier, "hash") &&
            AddExtension(x, signer, NID_authority_key_identifier, "keyid:always");
  // Only the other branch reads subjectAltName, so the authority may pass null for it.
  if (authority) {
    ok = ok && AddExtension(x, signer, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && AddExtension(x, signer, NID_basic_constraints, "critical,CA:FALSE") &&
         AddExtension(x, signer, NID_key_usage, "critical,digitalSignature") &&
         AddExtension(x, signer, NID_ext_key_usage, "serverAuth") &&
         AddExtension(x, signer, NID_subject_alt_name, subjectAltName);
  }
  // Signing comes last because the signature covers all the fields and extensions set above.
  if (!ok || X509_sign(x, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0)
    return Cert(nullptr, &X509_free);
  return cert;
}

bool WritePem(const std::filesystem::path& file, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(file.c_str(), "w");
  if (f == nullptr) return false;
  // With a certificate the key is ignored; with a null certificate the key is written,
  // unencrypted.
  const bool ok = cert != nullptr
                      ? PEM_write_X509(f, cert) == 1
                      : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // fclose runs first so that the file is closed even after a failed write, and an error while
  // flushing counts as failure.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool MakeTestCertificates(const std::filesystem::path& dir, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = "test certificates: " + what;
    return false;
  };
  Key caKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  Key leafKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  if (!caKey || !leafKey) return fail("no key");
  Cert ca = Make(caKey.get(), "Fuel Hub Test CA", nullptr, nullptr, nullptr, -DAY, 2 * DAY, true);
  if (!ca) return fail("no authority");
  struct Leaf {
    const char* name;
    const char* altName;
    bool selfSigned;
    long from;
    long to;
  };
  // Each bad leaf differs from "server" in one respect, so a client's refusal points to one check.
  // "expired", for instance, has the right address and issuer but runs from 48 to 24 hours ago.
  const Leaf leaves[] = {
      {"server", "IP:127.0.0.1", false, -DAY, DAY},
      {"wrong-host", "DNS:wrong-host.invalid", false, -DAY, DAY},
      {"untrusted", "IP:127.0.0.1", true, -DAY, DAY},
      {"expired", "IP:127.0.0.1", false, -2 * DAY, -DAY},
  };
  if (!WritePem(dir / "ca.pem", ca.get(), nullptr)) return fail("cannot write ca.pem");
  for (const Leaf& leaf : leaves) {
    Cert cert = leaf.selfSigned ? Make(leafKey.get(), leaf.name, nullptr, nullptr, leaf.altName,
                                       leaf.from, leaf.to, false)
                                : Make(leafKey.get(), leaf.name, ca.get(), caKey.get(),
                                       leaf.altName, leaf.from, leaf.to, false);
    if (!cert) return fail(std::string("cannot make ") + leaf.name);
    if (!WritePem(dir / (std::string(leaf.name) + ".pem"), cert.get(), nullptr) ||
        !WritePem(dir / (std::string(leaf.name) + "-key.pem"), nullptr, leafKey.get()))
      return fail(std::string("cannot write ") + leaf.name);
  }
  return true;
}

}  // namespace peers
