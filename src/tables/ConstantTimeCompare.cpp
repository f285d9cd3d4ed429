/*
 * Compares two byte strings by gathering every byte pair's difference into one value, so an early
 * mismatch saves no time.
 */
#include "tables/ConstantTimeCompare.h"

bool SameSecretBytes(const QByteArray& stored, const QByteArray& given) {
    if (stored.isEmpty() || stored.size() != given.size()) {
        return false;
    }
    unsigned difference = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        difference |= unsigned(uchar(stored[i]) ^ uchar(given[i]));
    }
    return difference == 0;
}
