// Writes the Al-data file from the core table's CSV files:
//   yelt_table DATA_FOLDER OUTPUT_FILE
// On a fault in the rows it tells which on standard error, leaves the output untouched and
// ends with status 1.

#include <fstream>
#include <iostream>

#include "tools/core_table/core_table.h"
#include "tools/core_table/table_pages.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: yelt_table DATA_FOLDER OUTPUT_FILE\n";
    return 1;
  }
  try {
    const std::string file = yelt::table::renderAlDataFile(yelt::table::readCoreTable(argv[1]));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
  } catch (const yelt::table::TableError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
