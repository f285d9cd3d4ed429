// The double-dummy solver the program starts as a separate process, so that a deal that takes
// too long can be stopped and a fault in the solving library never takes the program down.
// One request a line on standard input: the request's number, dealer (N, E, S or W),
// vulnerability (None, NS, EW or All) and the PBN deal ("N:..."). One answer a line on standard
// output, in the order the deals are done: the request's number, the twenty trick counts as
// hexadecimal digits (declarers N, S, E, W, each by NT, S, H, D, C), the par score from
// North-South's side, then the par contracts separated by ";" ("NS 4S+1;EW 5DX-2"); or the
// number, "error" and why.
//
// The library spends most of a second setting up its memory whenever it is loaded, so the program
// starts one such process for a whole run; its threads (the one argument says how many) each
// solve one deal at a time, and the program sends no more deals than there are threads, so that
// every deal is being solved from the moment it is sent.
#include <dds/dll.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
        text.append("X-").append(std::to_string(c.underTricks));
    } else if (c.overTricks > 0) {
        text.append("+").append(std::to_string(c.overTricks));
    }
    return text;
}

std::string errorText(int code) {
    char message[80] = {};
    ErrorMessage(code, message);
    return std::string("error ") + message;
}

// The table of one deal on one of the library's threads: in each strain each of the four hands
// on lead in turn, the library keeping what it learnt of the deal from one lead to the next.
int solveTable(const std::string& deal, int thread, ddTableResults& table) {
    for (int strain = 0; strain < DDS_STRAINS; ++strain) {
        for (int leader = 0; leader < DDS_HANDS; ++leader) {
            dealPBN position{};
            position.trump = strain;
            position.first = leader;
            deal.copy(position.remainCards, sizeof position.remainCards - 1);
            futureTricks future{};
            const int code = SolveBoardPBN(position, -1, 1, 1, &future, thread);
            if (code != RETURN_NO_FAULT) {
                return code;
            }
            // The leader's side takes score[0] tricks; declarer sits on the leader's right.
            table.resTable[strain][(leader + 3) % 4] = 13 - future.score[0];
        }
    }
    return RETURN_NO_FAULT;
}

std::string answer(const std::string& request, int thread) {
    std::istringstream in(request);
    std::string dealer;
    std::string vulnerable;
    std::string deal;
    in >> dealer >> vulnerable;
    std::getline(in >> std::ws, deal);
    const int dealerSeat = indexOf(dealer, std::array<const char*, 4>{"N", "E", "S", "W"});
    const int vulnerability = indexOf(vulnerable, kVulnerabilities);
    if (dealerSeat < 0 || vulnerability < 0 || deal.size() >= sizeof(dealPBN::remainCards)) {
        return "error the request is not a dealer, a vulnerability and a deal";
    }
    ddTableResults table{};
    int code = solveTable(deal, thread, table);
    if (code != RETURN_NO_FAULT) {
        return errorText(code);
    }
    parResultsMaster par{};
    code = DealerParBin(&table, &par, dealerSeat, vulnerability);
    if (code != RETURN_NO_FAULT) {
        return errorText(code);
    }
    std::string out;
    static const char* const digits = "0123456789abcdef";
    for (int hand : {0, 2, 1, 3}) {           // the library's hands are N, E, S, W
        for (int strain : {4, 0, 1, 2, 3}) {  // and its strains S, H, D, C, NT
            out += digits[table.resTable[strain][hand] & 15];
        }
    }
    out.append(" ").append(std::to_string(par.score)).append(" ");
    for (int k = 0; k < par.number && k < 10; ++k) {
        out.append(k > 0 ? ";" : "").append(contractText(par.contracts[k]));
    }
    if (par.number == 0) {
        out += "Pass";
    }
    return out;
}

// The requests read and not yet taken by a thread; the threads end once input has ended and the
// queue is empty.
class Requests {
public:
    void add(std::string line) {
        {
            const std::lock_guard lock(m_mutex);
            m_lines.push_back(std::move(line));
        }
        m_ready.notify_one();
    }
    void close() {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_all();
    }
    bool take(std::string& line) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_lines.empty(); });
        if (m_lines.empty()) {
            return false;
        }
        line = std::move(m_lines.front());
        m_lines.pop_front();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::string> m_lines;
    bool m_closed = false;
};

void serve(Requests& requests, int thread, std::mutex& output) {
    std::string line;
    while (requests.take(line)) {
        std::istringstream in(line);
        std::string number;
        in >> number;
        std::string rest;
        std::getline(in >> std::ws, rest);
        std::string out = number;
        out += ' ';
        out += answer(rest, thread);
        const std::lock_guard lock(output);
        std::cout << out << std::endl;  // flushed: the program waits for each line
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int wanted = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 64) : 1;
    SetMaxThreads(wanted);
    DDSInfo info{};
    GetDDSInfo(&info);  // the library may give fewer threads than asked, for want of memory
    const int threads = std::clamp(info.noOfThreads, 1, wanted);
    Requests requests;
    std::mutex output;
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread) {
        workers.emplace_back(serve, std::ref(requests), thread, std::ref(output));
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        requests.add(line);
    }
    requests.close();
    for (std::thread& worker : workers) {
        worker.join();
    }
    return 0;
}
