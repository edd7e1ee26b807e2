#pragma once

// pxlib's header has no C++ linkage of its own.
#include <cstdio>
#include <iconv.h>
extern "C" {
#include <paradox.h>

// pxlib's block ciphers. The library exports them but leaves them out of
// paradox.h; it applies them to .DB blocks itself, while the .MB blob file of an
// encrypted table we read (and, for our own fixtures, write) ourselves.
void px_decrypt_mb_block(unsigned char *src, unsigned char *dest, unsigned long encryption,
                         unsigned long blocksize);
void px_encrypt_mb_block(unsigned char *src, unsigned char *dest, unsigned long encryption,
                         unsigned long blocksize);
}
