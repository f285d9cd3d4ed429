// A stand-in for a family's scorer server, copied by the tests under the server's file name
// into the folder the settings name. Beside its own file it writes what it was started with
// (.argv) and what it found of its sections (.sections), and it works through a script of
// table-terminal actions (.script) on the scorer file it was given:
//   lock <path>                     take this lock file around every write
//   hold                            take the lock and keep it until <self>.release exists
//   seat <section> <table> <dir> <number>
//   result <section> <table> <round> <board> <ns> <ew> <contract> <result> [<declarer> [<lead>]]
//   send <column>=<value> ...       one ReceivedData row of exactly these columns, each value
//                                   percent-encoded, so that it may be empty, hold blanks or
//                                   quotes, or run to any length; the columns not named keep
//                                   the table's defaults. Columns: id section table round board
//                                   ns ew declarer seat contract result lead remarks erased
//   busy                            keep the scorer file locked for writing until <self>.release
//                                   exists (it writes <self>.busy once it holds the file)
//   wait <name>                     write <name> into <self>.waiting, then go on only once
//                                   <self>.<name> exists: play that goes on as the test says
//   sections                        list every section: "<id> <letter> <tables> <table rows>
//                                   <round rows> <seat rows>"
// Then it writes <self>.done and runs until it is ended. Asked to end (SIGTERM), it writes
// <self>.asked and ends; while <self>.deaf exists it ignores the request, as a server that
// does not listen.
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
std::string selfPath() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, size_t(length)) : std::string();
}

void writeWhole(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << text;
    }
    std::rename(part.c_str(), path.c_str());
}

// "/f:"file"" or "/f:[file]" to the file.
std::string scorerFile(const std::string& argument) {
    std::string file = argument.rfind("/f:", 0) == 0 ? argument.substr(3) : argument;
    if (file.size() >= 2 && ((file.front() == '"' && file.back() == '"') ||
                             (file.front() == '[' && file.back() == ']'))) {
        file = file.substr(1, file.size() - 2);
    }
    return file;
}

bool fileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class Lock {
public:
    explicit Lock(const std::string& path) {
        if (!path.empty()) {
            m_fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
            if (m_fd >= 0) {
                flock(m_fd, LOCK_EX);
            }
        }
    }
    ~Lock() {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            close(m_fd);
        }
    }

private:
    int m_fd = -1;
};

// True when the statement ran to its end. A statement the file's lock held up is run again
// until it gets its turn, as play at the tables goes on whatever the program is reading: on a
// loaded machine a reading may keep the file longer than one busy wait lasts, and a row dropped
// then would leave a test waiting for it.
bool run(sqlite3* db, const std::string& sql, const std::vector<std::string>& values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        sqlite3_bind_text(stmt, int(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
    }
    int step = SQLITE_ROW;
    while (step == SQLITE_ROW || step == SQLITE_BUSY) {
        if (step == SQLITE_BUSY) {
            sqlite3_reset(stmt);
        }
        step = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    return step == SQLITE_DONE;
}

// "%27" and the like back to their bytes; a "%" not followed by two hex digits stays as it is.
std::string percentDecoded(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(uint8_t(text[i + 1])) &&
            std::isxdigit(uint8_t(text[i + 2]))) {
            decoded += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The words "<column>=<value>" of a send line as an insert into ReceivedData.
void sendRow(sqlite3* db, const std::vector<std::string>& words) {
    static const std::pair<const char*, const char*> columns[] = {
        {"id", "ID"},           {"section", "[Section]"},
        {"table", "[Table]"},   {"round", "[Round]"},
        {"board", "Board"},     {"ns", "PairNS"},
        {"ew", "PairEW"},       {"declarer", "Declarer"},
        {"seat", "[NS/EW]"},    {"contract", "Contract"},
        {"result", "Result"},   {"lead", "LeadCard"},
        {"remarks", "Remarks"}, {"erased", "Erased"}};
    std::string names;
    std::string marks;
    std::vector<std::string> values;
    for (const std::string& word : words) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        for (const auto& [key, column] : columns) {
            if (word.compare(0, equals, key) == 0 && std::string(key).size() == equals) {
                names += (names.empty() ? "" : ",") + std::string(column);
                marks += marks.empty() ? "?" : ",?";
                values.push_back(percentDecoded(word.substr(equals + 1)));
            }
        }
    }
    run(db, "insert into ReceivedData (" + names + ") values (" + marks + ")", values);
}

long long count(sqlite3* db, const std::string& table, const std::string& section) {
    sqlite3_stmt* stmt = nullptr;
    long long n = 0;
    const std::string sql = "select count(*) from " + table + " where [Section]=?";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, section.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            n = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    return n;
}

std::string listSections(sqlite3* db) {
    std::ostringstream out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select ID, Letter, Tables from [Section] order by ID", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        return std::string();
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out << id << ' ' << sqlite3_column_text(stmt, 1) << ' ' << sqlite3_column_int(stmt, 2)
            << ' ' << count(db, "Tables", id) << ' ' << count(db, "RoundData", id) << ' '
            << count(db, "PlayerNumbers", id) << '\n';
    }
    sqlite3_finalize(stmt);
    return out.str();
}

// Where the handler writes its mark: made before the handler is set, since it may only call
// what a signal allows.
char askedPath[4096];

void onAskedToEnd(int) {
    const int fd = open(askedPath, O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) {
        close(fd);
    }
    _exit(0);
}

void answerRequestsToEnd(const std::string& self) {
    if (fileExists(self + ".deaf")) {
        std::signal(SIGTERM, SIG_IGN);
        return;
    }
    std::snprintf(askedPath, sizeof askedPath, "%s.asked", self.c_str());
    std::signal(SIGTERM, onAskedToEnd);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string self = selfPath();
    answerRequestsToEnd(self);
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += std::string(argv[i]) + '\n';
    }
    writeWhole(self + ".argv", arguments);
    sqlite3* db = nullptr;
    if (argc < 2 || sqlite3_open_v2(scorerFile(argv[1]).c_str(), &db, SQLITE_OPEN_READWRITE,
                                    nullptr) != SQLITE_OK) {
        writeWhole(self + ".done", "no scorer file\n");
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    sqlite3_busy_timeout(db, 5000);
    std::string lockPath;
    std::ifstream script(self + ".script");
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::vector<std::string> values;
        for (std::string word; words >> word;) {
            values.push_back(word);
        }
        if (command == "lock" && values.size() == 1) {
            lockPath = values[0];
        } else if (command == "hold") {
            Lock lock(lockPath);
            writeWhole(self + ".holding", "1\n");
            while (!fileExists(self + ".release")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else if (command == "seat" && values.size() == 4) {
            Lock lock(lockPath);
            run(db,
                "update PlayerNumbers set [Number]=?4 where [Section]=?1 and [Table]=?2 and "
                "[Direction]=?3",
                values);
        } else if (command == "result" && values.size() >= 8 && values.size() <= 10) {
            values.resize(10);
            Lock lock(lockPath);
            run(db,
                "insert into ReceivedData "
                "([Section],[Table],[Round],Board,PairNS,PairEW,Contract,Result,[NS/EW],LeadCard) "
                "values (?,?,?,?,?,?,?,?,?,?)",
                values);
        } else if (command == "send") {
            Lock lock(lockPath);
            sendRow(db, values);
        } else if (command == "busy") {
            // Said only once the lock is held.
            run(db, "begin exclusive", {});
            writeWhole(self + ".busy", "1\n");
            while (!fileExists(self + ".release")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            run(db, "commit", {});
        } else if (command == "wait" && values.size() == 1) {
            writeWhole(self + ".waiting", values[0] + "\n");
            while (!fileExists(self + "." + values[0])) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else if (command == "sections") {
            writeWhole(self + ".sections", listSections(db));
        }
    }
    sqlite3_close(db);
    writeWhole(self + ".done", "done\n");
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}
