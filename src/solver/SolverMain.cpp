// The double-dummy solver the program starts as a separate process, so that a deal that takes
// too long can be stopped and a fault in the solving library never takes the program down.
// One request a line on standard input: dealer (N, E, S or W), vulnerability (None, NS, EW or
// All) and the PBN deal ("N:..."). One answer a line on standard output: the twenty trick
// counts as hexadecimal digits (declarers N, S, E, W, each by NT, S, H, D, C), the par score
// from North-South's side, then the par contracts separated by ";" ("NS 4S+1;EW 5DX-2"); or
// "error" and why.
#include <dds/dll.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::array<const char*, 4> kVulnerabilities = {"None", "All", "NS", "EW"};
constexpr std::array<const char*, 6> kSeats = {"N", "E", "S", "W", "NS", "EW"};
constexpr std::array<const char*, 5> kDenominations = {"NT", "S", "H", "D", "C"};

int indexOf(const std::string& value, const auto& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (value == names[i]) {
            return int(i);
        }
    }
    return -1;
}

std::string contractText(const contractType& c) {
    std::string text = std::string(kSeats.at(size_t(c.seats))) + " " + std::to_string(c.level) +
                       kDenominations.at(size_t(c.denom));
    if (c.underTricks > 0) {
        text += "X-" + std::to_string(c.underTricks);
    } else if (c.overTricks > 0) {
        text += "+" + std::to_string(c.overTricks);
    }
    return text;
}

std::string answer(const std::string& line) {
    std::istringstream in(line);
    std::string dealer;
    std::string vulnerable;
    std::string deal;
    in >> dealer >> vulnerable;
    std::getline(in >> std::ws, deal);
    const int dealerSeat = indexOf(dealer, std::array<const char*, 4>{"N", "E", "S", "W"});
    const int vulnerability = indexOf(vulnerable, kVulnerabilities);
    if (dealerSeat < 0 || vulnerability < 0 || deal.size() >= sizeof(ddTableDealPBN::cards)) {
        return "error the request is not a dealer, a vulnerability and a deal";
    }
    ddTableDealPBN tableDeal{};
    deal.copy(tableDeal.cards, deal.size());
    ddTableResults table{};
    int code = CalcDDtablePBN(tableDeal, &table);
    if (code != RETURN_NO_FAULT) {
        char message[80] = {};
        ErrorMessage(code, message);
        return std::string("error ") + message;
    }
    parResultsMaster par{};
    code = DealerParBin(&table, &par, dealerSeat, vulnerability);
    if (code != RETURN_NO_FAULT) {
        char message[80] = {};
        ErrorMessage(code, message);
        return std::string("error ") + message;
    }
    std::string out;
    static const char* const digits = "0123456789abcdef";
    for (int hand : {0, 2, 1, 3}) {           // the library's hands are N, E, S, W
        for (int strain : {4, 0, 1, 2, 3}) {  // and its strains S, H, D, C, NT
            out += digits[table.resTable[strain][hand] & 15];
        }
    }
    out += " " + std::to_string(par.score) + " ";
    for (int k = 0; k < par.number && k < 10; ++k) {
        out += (k > 0 ? ";" : "") + contractText(par.contracts[k]);
    }
    if (par.number == 0) {
        out += "Pass";
    }
    return out;
}

}  // namespace

int main() {
    SetMaxThreads(1);  // the program runs one solver per core itself
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << answer(line) << std::endl;  // flushed: the program waits for each line
    }
    return 0;
}
