#include "platform/MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

void PrefaultForWriting(void* begin, qsizetype bytes) {
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(begin) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(begin) + quintptr(bytes)) & ~(page - 1);
    if (bytes > 0 && end > first) {
        // Kernels before 5.14 refuse the call; the pages then come one fault at a time.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
}
