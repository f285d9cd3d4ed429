// Fresh memory for a buffer about to be filled. Every fresh page costs the process a fault the
// first time it is written, and on some machines (virtual ones above all) a fault costs as much
// as copying the page several times over; asking for a buffer's pages in one call costs a tenth.
#pragma once

#include <QtGlobal>

// The whole pages within [begin, begin + bytes) made ready for writing now, rather than one
// fault at a time as they are first written. Nothing changes in what the buffer holds; on a
// system that cannot do this, the pages simply come as they are written.
void PrefaultForWriting(void* begin, qsizetype bytes);
