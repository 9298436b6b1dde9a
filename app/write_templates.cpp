// Writes the empty template tables and the default configuration tables
// into the folder given (a data folder's "FORMAT"), so that a fresh data
// folder starts with every table the program opens.

#include <exception>
#include <iostream>

#include "database/tables_template_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "użycie: " << argv[0] << " <folder FORMAT>\n";
    return 2;
  }
  try {
    database::writeTemplateFolder(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "Nie zapisano tabel wzorcowych: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
