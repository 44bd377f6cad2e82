#pragma once
#include <openssl/bio.h>

#include <memory>

// An OpenSSL memory or file stream freed when it leaves scope.
struct BioFree {
    void operator()(BIO *b) const { BIO_free(b); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
