#include "engine/net/TrustStore.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>
#include <string_view>

namespace Engine::Net {

namespace {

X509_STORE*& Store() {
  static X509_STORE* store = nullptr;
  return store;
}

// curl's default bundle and directory, as a handle starts with them.
X509_STORE* ReadCurlDefaults() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info->ssl_version == nullptr || !std::string_view(info->ssl_version).starts_with("OpenSSL")) {
    return nullptr;
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    return nullptr;
  }
  char* file = nullptr;
  char* directory = nullptr;
  curl_easy_getinfo(easy, CURLINFO_CAINFO, &file);
  curl_easy_getinfo(easy, CURLINFO_CAPATH, &directory);
  X509_STORE* store = X509_STORE_new();
  bool read = store != nullptr;
  if (read && file != nullptr) {
    read = X509_STORE_load_file(store, file) == 1;
  }
  if (read && directory != nullptr) {
    // Looked up by hash when a connection asks, not read now.
    read = X509_STORE_load_path(store, directory) == 1;
  }
  curl_easy_cleanup(easy);
  if (!read) {
    X509_STORE_free(store);
    return nullptr;
  }
  return store;
}

CURLcode OnSslContext(CURL* easy, void* context, void* store) {
  (void)easy;
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), static_cast<X509_STORE*>(store));
  return CURLE_OK;
}

}  // namespace

void TrustStore::Preload() {
  static std::once_flag once;
  std::call_once(once, [] { Store() = ReadCurlDefaults(); });
}

std::size_t TrustStore::Certificates() {
  X509_STORE* store = Store();
  if (store == nullptr) {
    return 0;
  }
  std::size_t count = 0;
  const STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(store);
  for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i) {
    count += X509_OBJECT_get_type(sk_X509_OBJECT_value(objects, i)) == X509_LU_X509 ? 1 : 0;
  }
  return count;
}

void TrustStore::Use(void* easy) {
  X509_STORE* store = Store();
  if (store == nullptr) {
    return;
  }
  // curl reads no files of its own; the connection takes the store when its TLS context is made.
  curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &OnSslContext);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, store);
}

}  // namespace Engine::Net
