// A PBN hand-record file as the program reads it for an event, with the problems it then shows
// the scorer: every deal taken is a whole deal, and every refused one says why.
#include "FuzzSupport.h"

#include "core/NumberLimits.h"
#include "web/PbnReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    const QString path = WriteFuzzInput(data, size, "hands.pbn");
    // the first byte chooses the order of the hands, as the two callers do
    const bool westFirst = size > 0 && (data[0] & 1) != 0;
    int boardCount = 999;
    const DealList deals = ReadPbnFileDeals(path, boardCount, westFirst);
    FuzzCheck(deals.empty() || boardCount != 999 || deals.size() >= 999,
              "a board count of 999 becomes the number of deals read");
    for (const DealRecord& deal : deals) {
        FuzzCheck(deal.pbnDeal.isEmpty() || DealProblem(deal.pbnDeal).isEmpty(),
                  "a deal taken holds four hands of thirteen distinct cards");
        FuzzCheck(deal.refused.isEmpty() || deal.deal.isEmpty(), "a refused deal is not kept");
        FuzzCheck(DoubleDummyFiguresRead(deal.ddTricks) <= 20, "at most twenty tricks figures");
    }
    DealFileProblems(path, deals, kMostBoards);
    return 0;
}
