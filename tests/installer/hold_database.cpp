// Holds a database file exclusively, as another program of the family may do, until
// its standard input closes. Prints "ready" once the lock is taken.
#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: hold_database FILE\n";
        return 2;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(argv[1], &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cerr << sqlite3_errmsg(handle) << '\n';
        sqlite3_close(handle);
        return 1;
    }
    char* error = nullptr;
    if (sqlite3_exec(handle, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, &error) !=
        SQLITE_OK) {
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
