// Runs one SQL text on a database file, as another program on the player's machine might:
//   store_sql FILE "SQL"
// The save-safety test uses it to make the store refuse writes behind the game's back.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_sql FILE SQL\n");
    return 2;
  }
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "store_sql: %s\n", sqlite3_errmsg(database));
    sqlite3_close(database);
    return 1;
  }
  char* error = nullptr;
  const int code = sqlite3_exec(database, argv[2], nullptr, nullptr, &error);
  if (code != SQLITE_OK) std::fprintf(stderr, "store_sql: %s\n", error ? error : "?");
  sqlite3_free(error);
  sqlite3_close(database);
  return code == SQLITE_OK ? 0 : 1;
}
