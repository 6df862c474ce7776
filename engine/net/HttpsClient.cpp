/*
 * Runs one blocking HTTPS request per call on a fresh curl handle and returns the outcome as a
 * value. Send checks the URL, sets up the transfer and performs it; meanwhile curl calls back into
 * OnData, which collects the body up to a cap, and into UseTrust, which installs the certificate
 * store. The store is shared between calls and guarded by a mutex, while the handle, headers and
 * body belong to a single call.
 */
#include "engine/net/HttpsClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

#include "engine/log/Log.h"

namespace engine::net {

namespace {

struct UrlParts {
  std::string scheme;
  std::string host;
  std::string path;
};

// Lets curl's own parser split the URL, so the scheme check judges it much as the transfer will.
// User name, password, port and query are not taken, which keeps them out of log lines made from
// these parts.
bool ParseUrl(const std::string& url, UrlParts& parts) {
  CURLU* handle = curl_url();
  if (handle == nullptr) return false;
  bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  auto take = [&](CURLUPart part, std::string& out) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, 0) == CURLUE_OK && value != nullptr) {
      out = value;
      // curl allocates each part it returns, so the copy is made first and the original then
      // freed.
      curl_free(value);
      return true;
    }
    return false;
  };
  ok = ok && take(CURLUPART_SCHEME, parts.scheme) && take(CURLUPART_HOST, parts.host);
  if (ok && !take(CURLUPART_PATH, parts.path)) parts.path = "/";
  curl_url_cleanup(handle);
  return ok;
}

struct Transfer {
  std::string body;
  size_t cap = 0;
  bool overCap = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A chunk that would pass the cap is refused whole. With a cap of 65536 and 65000 bytes held,
  // 536 more fit and 537 abort the transfer.
  if (transfer->body.size() + bytes > transfer->cap) {
    transfer->overCap = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// The system's authorities (plus the extra file) as one store, built once and shared by every
// transfer: reading the whole system bundle for each request would cost more than the request.
struct TrustCache {
  std::mutex mutex;
  std::string extraCaFile;
  X509_STORE* store = nullptr;
};

TrustCache& Trust() {
  static TrustCache cache;
  return cache;
}

// A new reference to the shared store for `extraCaFile`, or null when it cannot be built.
X509_STORE* TrustStore(const std::string& extraCaFile) {
  TrustCache& cache = Trust();
  std::lock_guard lock(cache.mutex);
  // Only the store for the latest extra file is kept, so callers that alternate between two files
  // cause a rebuild each time.
  if (cache.store == nullptr || cache.extraCaFile != extraCaFile) {
    // The new store is finished before it replaces the cached one, so a file that fails to load
    // leaves the cache as it was.
    X509_STORE* store = X509_STORE_new();
    if (store == nullptr || X509_STORE_set_default_paths(store) != 1 ||
        (!extraCaFile.empty() && X509_STORE_load_file(store, extraCaFile.c_str()) != 1)) {
      X509_STORE_free(store);
      return nullptr;
    }
    // This gives up the cache's reference only. A transfer still using the old store holds its
    // own, which keeps that store alive.
    X509_STORE_free(cache.store);
    cache.store = store;
    cache.extraCaFile = extraCaFile;
  }
  // Counted while the lock is held; otherwise another thread could replace and free the store
  // before the caller owns a reference.
  X509_STORE_up_ref(cache.store);
  return cache.store;
}

// curl calls this during the transfer, once it has an SSL context. The user pointer is the
// request's extraCaFile, so the request must stay alive until the transfer ends.
CURLcode UseTrust(CURL*, void* sslContext, void* user) {
  const auto* extraCaFile = static_cast<const std::string*>(user);
  X509_STORE* store = TrustStore(*extraCaFile);
  // Any code other than CURLE_OK ends the transfer, and Classify reports this one as Tls.
  if (store == nullptr) return CURLE_SSL_CACERT_BADFILE;
  // The context takes over our reference.
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslContext), store);
  return CURLE_OK;
}

HttpsError Classify(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return HttpsError::Dns;
    case CURLE_COULDNT_CONNECT:
      return HttpsError::Connect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpsError::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return HttpsError::Tls;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpsError::TooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpsError::RefusedUrl;
    default:
      return HttpsError::Other;
  }
}

void InitOnce() {
  static std::once_flag once;
  // Threads that send their first request at the same moment wait here until the global set-up is
  // done.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string HttpsResponse::Describe() const {
  // An error can come with a status, as a refused redirect does with 302; the error text then
  // takes precedence.
  if (error != HttpsError::None) return errorText;
  return "HTTP " + std::to_string(status);
}

std::string HttpsClient::LogTarget(const std::string& url) {
  UrlParts parts;
  if (!ParseUrl(url, parts)) return {};
  return parts.host + parts.path;
}

HttpsResponse HttpsClient::Send(const HttpsRequest& request) {
  InitOnce();
  HttpsResponse response;
  UrlParts parts;
  if (!ParseUrl(request.url, parts)) {
    response.error = HttpsError::RefusedUrl;
    response.errorText = "refused: not a valid URL";
    Log::Warning("HTTPS " + request.method + " " + response.errorText);
    return response;
  }
  const std::string target = request.method + " " + parts.host + parts.path;
  if (parts.scheme != "https") {
    response.error = HttpsError::RefusedUrl;
    response.errorText = "refused: only https is allowed, not " + parts.scheme;
    Log::Warning("HTTPS " + target + " " + response.errorText);
    return response;
  }
  Log::Info("HTTPS " + target);

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    response.error = HttpsError::Other;
    response.errorText = "could not create a transfer";
    Log::Warning("HTTPS " + target + " failed: " + response.errorText);
    return response;
  }
  CURL* h = curl.get();
  Transfer transfer;
  transfer.cap = request.maxResponseBytes;
  struct curl_slist* headerList = nullptr;
  for (const auto& [name, value] : request.headers)
    headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
  // An empty Expect keeps curl from waiting for "100 Continue" on small posts.
  headerList = curl_slist_append(headerList, "Expect:");
  // curl keeps a pointer to this list instead of copying it, so it must live until the transfer is
  // over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList,
                                                                      &curl_slist_free_all);

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // The asterisk matches every host, so proxies named in environment variables are not used
  // either.
  curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
  // Ends the transfer early when the server announces a larger size; OnData catches answers that
  // announce none.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  if (request.method == "POST") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // curl reads the body straight from the request without copying it. The explicit size below
    // lets it contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  // curl would read the system bundle again for every transfer; the shared store replaces it.
  curl_easy_setopt(h, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &UseTrust);
  curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &request.extraCaFile);

  const CURLcode code = curl_easy_perform(h);
  // Read after a failure too: the status stays 0 if no answer came, but may be set when the
  // transfer broke off midway.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  if (code != CURLE_OK) {
    // An abort by OnData arrives as a write error, which Classify would call Other, so overCap is
    // looked at first.
    response.error = transfer.overCap ? HttpsError::TooLarge : Classify(code);
    if (response.error == HttpsError::TooLarge)
      response.errorText = "answer larger than " + std::to_string(request.maxResponseBytes) +
                           " bytes, transfer aborted";
    else
      response.errorText = curl_easy_strerror(code);
    Log::Warning("HTTPS " + target + " failed: " + response.errorText);
    return response;
  }
  // With following turned off, curl treats a 302 as a finished transfer, so it has to be made an
  // error here. Its body is not passed on.
  if (response.status >= 300 && response.status < 400) {
    response.error = HttpsError::Redirect;
    response.errorText = "redirect (HTTP " + std::to_string(response.status) + ") not followed";
    Log::Warning("HTTPS " + target + " " + response.errorText);
    return response;
  }
  // The body is handed over for 4xx and 5xx answers as well, so a caller can read the server's
  // explanation; error stays None and Ok() is false.
  response.body = std::move(transfer.body);
  if (!response.Ok())
    Log::Warning("HTTPS " + target + " answered HTTP " + std::to_string(response.status));
  return response;
}

}  // namespace engine::net
