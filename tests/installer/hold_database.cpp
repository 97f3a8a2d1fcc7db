// Holds a database file, as another program of the family may do, until its standard
// input closes: exclusively, or with "write" as second argument only its write lock (others
// still read). Prints "ready" once the lock is taken.
#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <string>

int main(int argc, char* argv[]) {
    const bool writeOnly = argc == 3 && std::string(argv[2]) == "write";
    if (argc != 2 && !writeOnly) {
        std::cerr << "usage: hold_database FILE [write]\n";
        return 2;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(argv[1], &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cerr << sqlite3_errmsg(handle) << '\n';
        sqlite3_close(handle);
        return 1;
    }
    char* error = nullptr;
    const char* lock = writeOnly ? "BEGIN IMMEDIATE;" : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;";
    if (sqlite3_exec(handle, lock, nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << (error ? error : "lock refused") << '\n';
        sqlite3_free(error);
        sqlite3_close(handle);
        return 1;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return 0;
}
