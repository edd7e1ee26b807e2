#pragma once

// pxlib's header has no C++ linkage of its own.
#include <cstdio>
#include <iconv.h>
extern "C" {
#include <paradox.h>

// pxlib's block ciphers. The library exports them but leaves them out of
// paradox.h. We read the .DB blocks and the .MB blob file of an encrypted table
// (and, for our own fixtures, write the blob file) ourselves.
void px_decrypt_db_block(unsigned char *src, unsigned char *dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
void px_decrypt_mb_block(unsigned char *src, unsigned char *dest, unsigned long encryption,
                         unsigned long blocksize);
void px_encrypt_mb_block(unsigned char *src, unsigned char *dest, unsigned long encryption,
                         unsigned long blocksize);
}
