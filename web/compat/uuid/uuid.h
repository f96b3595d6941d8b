// The two calls of libuuid the base kit makes, for the browser build (libuuid does not build to
// WebAssembly): a random version 4 UUID from the browser's cryptographic random source, written in lower
// case.
#pragma once

#include <unistd.h>

#include <cstdio>

typedef unsigned char uuid_t[16];

inline void uuid_generate_random(uuid_t out) {
  if (getentropy(out, 16) != 0) {
    for (int i = 0; i < 16; ++i) {
      out[i] = 0;
    }
  }
  out[6] = static_cast<unsigned char>((out[6] & 0x0F) | 0x40);
  out[8] = static_cast<unsigned char>((out[8] & 0x3F) | 0x80);
}

inline void uuid_unparse_lower(const uuid_t in, char* out) {
  std::snprintf(out, 37, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", in[0], in[1],
                in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], in[12], in[13],
                in[14], in[15]);
}
