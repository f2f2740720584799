// The peer of a download into memory: curl's library receiving a URL into one block the program
// holds, grown geometrically as a program that keeps a body does, with the receive size of the
// curl command. It prints the length, so that the body is held to the end.
#include <curl/curl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct Body {
  char* data;
  size_t size, capacity;
};

static size_t keep(char* bytes, size_t size, size_t count, void* user) {
  struct Body* b = user;
  const size_t n = size * count;
  if (b->size + n > b->capacity) {
    size_t capacity = b->capacity ? b->capacity * 2 : 65536;
    while (capacity < b->size + n) capacity *= 2;
    char* grown = realloc(b->data, capacity);
    if (!grown) return 0;
    b->data = grown, b->capacity = capacity;
  }
  memcpy(b->data + b->size, bytes, n);
  b->size += n;
  return n;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: curl_into_memory URL\n");
    return 2;
  }
  struct Body body = {0};
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, argv[1]);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 102400L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  curl_global_cleanup();
  if (code != CURLE_OK) {
    fprintf(stderr, "curl_into_memory: %s\n", curl_easy_strerror(code));
    return 1;
  }
  printf("%zu\n", body.size);
  free(body.data);
  return 0;
}
